// SPDX-License-Identifier: GPL-3.0-or-later
// Documents and dictionaries are regular files: a folder, a named pipe or a
// device is refused with a message that says what it is, before anything
// opens it (a pipe would wait for a writer, /dev/zero never ends), and
// before anything is written in its place.

#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"
#include "platform/WholeFile.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The exact wording expected for each kind of path. Reading, opening, writing and the command line
// tool are all held to these same three strings.
const QString folderKind = QStringLiteral("It is a folder, not a file.");
const QString pipeKind = QStringLiteral("It is a named pipe, not a regular file.");
const QString deviceKind = QStringLiteral("It is a device, not a regular file.");

} // namespace

// Runs one set of paths through the read function, the editor window, the command line tool and
// five ways of writing. In the read and write tests an empty reason in a row means that the path
// must be accepted.
class tst_NotRegularFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before all rows. The files it makes are shared, so a test has to leave them as it
    // found them or make its own again.
    void initTestCase();

    void readRefusesWhatIsNoRegularFile_data();
    void readRefusesWhatIsNoRegularFile();
    void editorOpenReportsWhatThePathIs_data();
    void editorOpenReportsWhatThePathIs();
    void toolSaysWhatThePathIs_data();
    void toolSaysWhatThePathIs();
    void writeRefusesWhatIsNoRegularFile_data();
    void writeRefusesWhatIsNoRegularFile();

private:
    QString path(const QString &name) const
    {
        // An absolute name such as /dev/zero passes through unchanged; "pipe" becomes a path in
        // the test's folder.
        return name.startsWith(QLatin1Char('/')) ? name : m_dir.filePath(name);
    }
    void addKinds();
    // Writes bytes to target as writer does; its message when it refuses.
    bool write(const QString &writer, const QString &target, QString &message);

    QTemporaryDir m_dir;
    // A node of the null device of the test's own where the test may make
    // one (as root), so that a writer that replaces it harms nothing; else
    // /dev/null itself, which no other user can replace.
    QString m_device = QStringLiteral("/dev/null");
};

void tst_NotRegularFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    // Only the node is made and nothing opens it for writing, so code that opened it to read in
    // the usual blocking way would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
    QVERIFY(writeFile(path(QStringLiteral("doc.txt")), "hello world\r\n"));
    QVERIFY(writeFile(path(QStringLiteral("words.db")), encoded("hello\r\nworld\r\n")));
    QVERIFY(QFile::link(path(QStringLiteral("pipe")), path(QStringLiteral("link-to-pipe"))));
    QVERIFY(QFile::link(path(QStringLiteral("doc.txt")), path(QStringLiteral("link-to-doc"))));
    const QString device = path(QStringLiteral("device"));
    // A failure here is expected without the needed rights and is no test failure: m_device simply
    // keeps /dev/null.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
        m_device = device;
    // Must come after the choice above, so that the link leads to the device that is really used.
    QVERIFY(QFile::link(m_device, path(QStringLiteral("link-to-device"))));
    QVERIFY(writeFile(path(QStringLiteral("list.txt")), "hello\r\nworld\r\n"));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("config")));
    // setPath affects only QSettings objects made afterwards, so it is done before any window
    // exists. User settings in INI format then stay inside the test's folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("config")));
}

// Adds the columns as well as the rows, so a data function calls it first and may then append rows
// with the same two columns.
void tst_NotRegularFiles::addKinds()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << folderKind;
    QTest::newRow("named pipe") << "pipe" << pipeKind;
    QTest::newRow("link to a named pipe") << "link-to-pipe" << pipeKind;
    QTest::newRow("/dev/zero") << "/dev/zero" << deviceKind;
    // Reading this device would end at once with no bytes, unlike /dev/zero. It has to be refused
    // for what it is, not because a read goes wrong.
    QTest::newRow("/dev/null") << "/dev/null" << deviceKind;
}

void tst_NotRegularFiles::readRefusesWhatIsNoRegularFile_data()
{
    addKinds();
    // With no reason given, the test expects the read to succeed and the file's bytes to come
    // back.
    QTest::newRow("regular file") << "doc.txt" << QString();
    QTest::newRow("link to a regular file") << "link-to-doc" << QString();
}

void tst_NotRegularFiles::readRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // A marker value: after a refusal it must still be there, which shows that the caller's buffer
    // is left alone.
    QByteArray bytes = "untouched";
    QString told;
    const bool read = readWholeFile(path(name), bytes, told);
    QCOMPARE(told, reason);
    QCOMPARE(read, reason.isEmpty());
    QCOMPARE(bytes, reason.isEmpty() ? QByteArray("hello world\r\n") : QByteArray("untouched"));
    // The check is also called on its own, and must give the same reason as the read, or an empty
    // string for a regular file.
    QCOMPARE(notRegularFile(path(name)), reason);
}

void tst_NotRegularFiles::editorOpenReportsWhatThePathIs_data()
{
    addKinds();
}

void tst_NotRegularFiles::editorOpenReportsWhatThePathIs()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    ScriptedPrompter prompter;
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    frmMain window(Platform{prompter, dialog, urls, printer});
    QVERIFY(window.Load(QString()));
    window.visibleEditor().setText(QStringLiteral("kept"));
    // Drops whatever was asked during start-up, so that the count below covers OpenFile alone.
    prompter.asked.clear();

    QVERIFY(!window.OpenFile(path(name)));
    // Checked before the first element is used; it also rules out a second message about the same
    // failure.
    QCOMPARE(prompter.asked.size(), 1);
    // The extra brackets keep the commas inside the braces from being taken as further macro
    // arguments.
    QCOMPARE(prompter.asked[0],
             (Question{QStringLiteral("The file \"%1\" could not be opened.\n%2")
                           .arg(QDir::toNativeSeparators(path(name)), reason),
                       QStringLiteral("Error"), Buttons::OK, Icon::Critical}));
    // A refused open must not have cleared or replaced the text that was being edited.
    QCOMPARE(window.visibleEditor().Text(), QStringLiteral("kept"));
}

void tst_NotRegularFiles::toolSaysWhatThePathIs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // "@name" stands for a file of the test's folder, in the arguments and
    // in the message alike.
    const auto at = [](const char *name) {
        // Absolute names get no "@", so the test body leaves them as they are in both arguments
        // and message.
        return name[0] == '/' ? QString::fromLatin1(name) : QLatin1Char('@') + QLatin1String(name);
    };
    // Here the dictionary is good and the document is not; dict below turns that round.
    const auto doc = [&](const char *name, const QString &kind) {
        QTest::addRow("check, document is %s", name)
            << QStringList{"check", "--dictionary", "@words.db", at(name)}
            << QStringLiteral("penwick-spell: %1: %2").arg(at(name), kind);
    };
    doc("folder", folderKind);
    doc("pipe", pipeKind);
    doc("/dev/zero", deviceKind);
    // The loader's and the codec's own messages stay; what the path is
    // follows them.
    const auto note = [&](const char *name, const QString &kind) {
        // For "folder" this gives " (@folder: It is a folder, not a file.)", which is added to the
        // end of the message it explains.
        return QStringLiteral(" (%1: %2)").arg(at(name), kind);
    };
    const QString missing = QStringLiteral("penwick-spell: Dictionary file does not exist: ");
    const auto dict = [&](const char *name, const QString &kind) {
        QTest::addRow("check, dictionary is %s", name)
            << QStringList{"check", "--dictionary", at(name), "@doc.txt"}
            << missing + at(name) + note(name, kind);
    };
    dict("folder", folderKind);
    dict("pipe", pipeKind);
    dict("/dev/zero", deviceKind);
    // Unlike the loader's message this one names no path, so in these rows the path appears only
    // in the note.
    const QString decodeMissing = QStringLiteral("clsHuffman.DecodeFile(): Source file does not exist");
    QTest::newRow("dict add to a folder")
        << QStringList{"dict", "add", "@folder", "kiwi"} << decodeMissing + note("folder", folderKind);
    QTest::newRow("dict add to a pipe")
        << QStringList{"dict", "add", "@pipe", "kiwi"} << decodeMissing + note("pipe", pipeKind);
    // The path appears twice in this message: once in the loader's own words and once in the note.
    QTest::newRow("dict dump of a folder")
        << QStringList{"dict", "dump", "@folder"} << missing + at("folder") + note("folder", folderKind);
    // The word list is read as a plain file, so the message has the short form used for documents,
    // without a note.
    QTest::newRow("dict build from a pipe")
        << QStringList{"dict", "build", "@pipe", "@out.db"}
        << QStringLiteral("penwick-spell: @pipe: ") + pipeKind;
    QTest::newRow("he3 encode of a folder")
        << QStringList{"he3", "encode", "@folder", "@out.db"}
        << QStringLiteral("clsHuffman.EncodeFile(): Source file does not exist") + note("folder", folderKind);
    QTest::newRow("he3 decode of /dev/zero")
        << QStringList{"he3", "decode", "/dev/zero", "@out.db"}
        << decodeMissing + note("/dev/zero", deviceKind);
}

void tst_NotRegularFiles::toolSaysWhatThePathIs()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    for (QString &arg : args) {
        // Only a leading "@" marks a file, and mid(1) drops it; words such as "check" or "kiwi"
        // pass unchanged.
        if (arg.startsWith(QLatin1Char('@')))
            arg = path(arg.mid(1));
    }
    // The pattern stops at a colon, space or bracket, so "@folder:" becomes the full path followed
    // by its colon. The result has to equal what path() gave the arguments.
    message.replace(QRegularExpression(QStringLiteral("@([\\w.-]+)")), m_dir.path() + QStringLiteral("/\\1"));
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL), args);
    QCOMPARE(run.exitCode, 2);
    // Standard error must hold this one line and nothing else.
    QCOMPARE(QString::fromUtf8(run.err), message + QLatin1Char('\n'));
    // Holds for every row: a command that was refused may not leave even an empty output file
    // behind.
    QVERIFY(!QFile::exists(path(QStringLiteral("out.db"))));
}

// Crosses five writers with six targets, which makes 30 rows: five targets to refuse and one link
// to follow for each writer.
void tst_NotRegularFiles::writeRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message"); // %1 the target, %2 the reason
    QTest::addColumn<QByteArray>("written");
    // One way of writing, the message it gives when it refuses, and the bytes kept.txt must hold
    // when it succeeds.
    struct Writer
    {
        const char *name;
        QString message;
        QByteArray written;
    };
    const QString codecMessage = QStringLiteral("Penwick: Path/File access error: %1: %2\n");
    const QList<Writer> writers = {
        {"replaceWholeFile", QStringLiteral("%2"), "new"},
        {"Save As", QStringLiteral("The file \"%1\" could not be saved.\n%2"), "new text\r\n"},
        {"he3 encode", codecMessage, encoded("hello world\r\n")},
        {"he3 decode", codecMessage, "hello\r\nworld\r\n"},
        {"dict build", QStringLiteral("penwick-spell: %1: %2\n"), encoded("hello\r\nworld\r\n")},
    };
    const QList<std::tuple<const char *, const char *, QString>> targets = {
        {"a named pipe", "pipe", pipeKind},
        {"a link to a named pipe", "link-to-pipe", pipeKind},
        {"a device", "device", deviceKind},
        {"a link to a device", "link-to-device", deviceKind},
        {"a folder", "folder", folderKind},
    };
    for (const Writer &w : writers) {
        // The last column stays empty because written bytes are compared only where the write is
        // expected to succeed.
        for (const auto &[what, name, reason] : targets)
            QTest::addRow("%s onto %s", w.name, what) << w.name << name << reason << w.message << QByteArray();
        // The file a symlink leads to is replaced; the link stays.
        QTest::addRow("%s onto a link to a regular file", w.name)
            << w.name << "link-to-kept" << QString() << QString() << w.written;
    }
}

bool tst_NotRegularFiles::write(const QString &writer, const QString &target, QString &message)
{
    // Called directly, so the message is the bare reason; the other writers wrap it in their own
    // wording.
    if (writer == QLatin1String("replaceWholeFile"))
        return replaceWholeFile(target, "new", message);
    if (writer == QLatin1String("Save As")) {
        ScriptedPrompter prompter;
        ScriptedCommonDialog dialog;
        ScriptedUrlOpener urls;
        ScriptedPrinter printer;
        frmMain window(Platform{prompter, dialog, urls, printer});
        if (!window.Load(QString()))
            return false;
        window.visibleEditor().setText(QStringLiteral("new text"));
        prompter.asked.clear();
        ScriptedCommonDialog::Outcome chosen;
        chosen.accepted = true;
        chosen.FileName = target;
        // The answer is prepared before the menu handler runs, as no user is there to choose a
        // file.
        dialog.outcomes = {chosen};
        window.mnuFileOpt_Click(40);
        if (!prompter.asked.isEmpty())
            message = prompter.asked[0].text;
        // Success needs both: the window has taken the path exactly as chosen, even when it is a
        // link, and nothing was asked or reported.
        return window.currentPath == target && prompter.asked.isEmpty();
    }
    // The writer's name is also its command: "he3 encode" splits into two arguments, followed by
    // the source and the target.
    QStringList args = writer.split(QLatin1Char(' '));
    // Each command gets a source it can work on, so a failure can only come from the target. "dict
    // build" takes the last branch, list.txt.
    args << path(writer == QLatin1String("he3 encode")   ? QStringLiteral("doc.txt")
                 : writer == QLatin1String("he3 decode") ? QStringLiteral("words.db")
                                                         : QStringLiteral("list.txt"))
         << target;
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL), args);
    message = QString::fromUtf8(run.err);
    // Any output on standard error counts as a failure, even with exit code 0.
    return run.exitCode == 0 && run.err.isEmpty();
}

void tst_NotRegularFiles::writeRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, writer);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QFETCH(QByteArray, written);
    // Written again for each row, because an earlier successful row has replaced its contents.
    QVERIFY(writeFile(path(QStringLiteral("kept.txt")), "old\r\n"));
    // Removes the link itself and not the file it leads to. It has to go first, since QFile::link
    // does not overwrite an existing name.
    QFile::remove(path(QStringLiteral("link-to-kept")));
    QVERIFY(QFile::link(path(QStringLiteral("kept.txt")), path(QStringLiteral("link-to-kept"))));
    // "device" is the one name that may lie outside the folder, when no node could be made there.
    const QString target = name == QLatin1String("device") ? m_device : path(name);
    struct stat before;
    // lstat looks at a link itself and not at its target, so a link replaced by a file would be
    // noticed.
    QCOMPARE(::lstat(QFile::encodeName(target).constData(), &before), 0);
    // QDir::System is needed for pipes and devices to be listed. The listing is taken after the
    // link is made, so the two lists differ only by what the writer does.
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System);

    QString told;
    const bool wrote = write(writer, target, told);

    // Replaced by name and not with arg(), which fills the lowest marker first: a message of just
    // "%2" would get the target instead of the reason.
    message.replace(QLatin1String("%1"), target).replace(QLatin1String("%2"), reason);
    QCOMPARE(told, message);
    QCOMPARE(wrote, reason.isEmpty());
    // Read through the file's own name, so this shows that the bytes went to where the link leads;
    // the inode check below shows that the link itself stayed.
    if (reason.isEmpty())
        QCOMPARE(readFile(path(QStringLiteral("kept.txt"))), written);
    // The node is the one that was there: same kind, same inode, and no
    // temporary file is left beside it.
    struct stat after;
    QCOMPARE(::lstat(QFile::encodeName(target).constData(), &after), 0);
    // S_IFMT leaves only the kind of the node, so permission bits play no part in the comparison.
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System), filesBefore);
}

QTEST_MAIN(tst_NotRegularFiles)
#include "tst_NotRegularFiles.moc"
