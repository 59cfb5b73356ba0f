// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery store without a window: the copy's format, the folder and
// its permissions, the locks that tell a running editor's copy from one an
// ended editor left, damaged and foreign files, and the writer's thread.

#include "app/RecoveryStore.h"
#include "app/RecoveryWriter.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first argument that turns this program into the editor that ends early; main() looks for it
// before it runs any test.
const char *const leaveCopyOption = "--leave-copy";

// The permission bits of a file or folder, as the system reports them.
int modeOf(const QString &path)
{
    // Asks the system directly, so bits that QFile's permissions do not show are seen too. A
    // folder's mode 040700 masked with 07777 gives 0700. A failed call gives -1, which matches no
    // expected mode.
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

// Runs this test program as an editor that writes a copy of text into
// folder and then ends without letting go of its lock, as a killed one.
bool leaveCopyOfEndedEditor(const QString &folder, const QString &text)
{
    // It takes another process, because the lock has to belong to an editor that has ended without
    // its destructors running. The child gives 2 when it could not open the store or write, which
    // makes this return false.
    const Run run = runProgram(QCoreApplication::applicationFilePath(),
                               {QLatin1String(leaveCopyOption), folder, text});
    return run.exitCode == 0;
}

QStringList filesIn(const QString &folder)
{
    // Hidden files and special ones are listed too, so nothing a store leaves goes unseen. The
    // order by name lets tests compare the whole list.
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

RecoveryCopy sampleCopy(const QString &text = QStringLiteral("Dear reader,\r\nhello."))
{
    // The path is just part of the description; no test opens it. Encoding and line end are
    // spelled out because the damage rows look for them in the written bytes.
    return {{QStringLiteral("/home/u/letter.txt"), DocumentEncoding::Windows1252,
             QStringLiteral("\r\n")},
            text};
}

} // namespace

// Needed for the data column that holds a document's description.
Q_DECLARE_METATYPE(RecoveryDocument)

class tst_RecoveryStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyRoundTrips_data();
    void copyRoundTrips();
    void damagedBytesAreRefused_data();
    void damagedBytesAreRefused();

    void folderAndFilesAreTheUsersAlone();
    void folderMadeOpenBeforeIsClosed();
    void folderThatCannotBeMadeIsReported();
    void removeLeavesNoCopy();

    void runningEditorsKeepTheirOwnCopies();
    void copyOfEndedEditorIsOffered();
    void offeredCopyIsHeldUntilReleased();
    void keptCopyIsOfferedAgainLater();
    void lockOfEndedEditorWithoutCopyIsSwept();
    void damagedOrForeignCopyIsSetAsideWithMessage_data();
    void damagedOrForeignCopyIsSetAsideWithMessage();
    void lockThatIsNotAFileIsLeftAlone();

    void textBackToBaselineNeedsNoCopy_data();
    void textBackToBaselineNeedsNoCopy();
    void lastTextHandedOverIsWritten();
    void editsAreAppliedToTheLastWholeText();
    void editsThatDoNotFitAskForTheWholeText_data();
    void editsThatDoNotFitAskForTheWholeText();
    void failedWriteIsReported();

private:
    // Two levels below the temporary folder and not made by init(), so opening a store has to make
    // the parent as well.
    QString folder() const { return m_dir->filePath(QStringLiteral("state/Penwick")); }
    // Made anew for each case; its end deletes the folder with all copies and locks in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_RecoveryStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_RecoveryStore::cleanup()
{
    // The stores are local to the tests and have ended by now, so no lock is still in use when the
    // folder goes.
    m_dir.reset();
}

void tst_RecoveryStore::copyRoundTrips_data()
{
    QTest::addColumn<RecoveryDocument>("document");
    QTest::addColumn<QString>("text");
    const QString crlf = QStringLiteral("\r\n");
    // The smallest copy: no path and no text, which must still read back as a valid one.
    QTest::newRow("untitled, empty") << RecoveryDocument{} << QString();
    QTest::newRow("Windows-1252 file")
        << RecoveryDocument{QStringLiteral("/tmp/caf\u00e9.txt"), DocumentEncoding::Windows1252, crlf}
        << QStringLiteral("caf\u00e9\r\n\u20ac 5\u00a0kg");
    // A line break and quotes in the path have to be escaped to stay inside the description. The
    // text looks like a header itself, so the reader must not search for one beyond its place.
    QTest::newRow("path with a line break and quotes")
        << RecoveryDocument{QStringLiteral("/tmp/a\n\"b\".txt"), DocumentEncoding::System, crlf}
        << QStringLiteral("{\"not\": \"a header\"}\nPenwick recovery copy 1\n");
    // The last character lies outside the 16-bit range and takes two units in a QString, which
    // must come back as a pair.
    QTest::newRow("UTF-16, little end first")
        << RecoveryDocument{QStringLiteral("/x/le.txt"), DocumentEncoding::Utf16LE, crlf}
        << QStringLiteral("\u03b1\u03b2\r\n\U0001F600");
    // The document's line end is LF while the text has CR LF: the two are kept side by side, and
    // neither is changed to fit the other.
    QTest::newRow("UTF-16, big end first, LF")
        << RecoveryDocument{QStringLiteral("/x/be.txt"), DocumentEncoding::Utf16BE,
                            QStringLiteral("\n")}
        << QStringLiteral("one\r\ntwo");
    // A long text, far beyond the other rows, to show that length does not matter to the format.
    QTest::newRow("UTF-8 beside a Windows-1252 page")
        << RecoveryDocument{QStringLiteral("/x/u.txt"), DocumentEncoding::Utf8, crlf}
        << QString(200000, QLatin1Char('x'));
}

void tst_RecoveryStore::copyRoundTrips()
{
    QFETCH(RecoveryDocument, document);
    QFETCH(QString, text);
    RecoveryCopy read;
    QString reason;
    QVERIFY2(parseRecoveryCopy(serializeRecoveryCopy({document, text}), read, reason),
             qPrintable(reason));
    // Text and description are compared apart, so a failure tells which of them was lost.
    QCOMPARE(read.document, document);
    QCOMPARE(read.text, text);
}

void tst_RecoveryStore::damagedBytesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each damaged row but the foreign and the empty one starts from valid bytes, so it fails for
    // the one change made to it.
    const QByteArray good = serializeRecoveryCopy(sampleCopy());
    // Finds the second line feed: the inner search gives the first, and the outer one starts just
    // after it. In "A\nB\nC" these are at 1 and 3, so left(3) keeps "A\nB" and drops the break and
    // the rest.
    const qsizetype headerEnd = good.indexOf('\n', good.indexOf('\n') + 1);
    QByteArray changed = good;
    // Changes a byte but not the number of bytes, so comparing lengths alone would not find it.
    changed[changed.size() - 2] = 'X';
    QTest::newRow("cut short") << good.chopped(1);
    QTest::newRow("a byte of the text changed") << changed;
    QTest::newRow("bytes added") << good + "more";
    QTest::newRow("another program's file") << QByteArrayLiteral("Dear reader,\r\nhello.");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("description cut off") << good.left(headerEnd);
    // The replacement changes the array in place, so it works on a copy and leaves the good bytes
    // for the rows after it.
    QTest::newRow("description not JSON")
        << QByteArray(good).replace(good.indexOf('{'), 1, "[");
    // Depends on how the encoding is spelled in the file. If the name were not found, nothing
    // would be replaced, the bytes would parse and the row would fail.
    QTest::newRow("unknown encoding")
        << QByteArray(good).replace("\"windows-1252\"", "\"ebcdic\"");
    // The escapes are doubled because the file holds the JSON spelling: a backslash and a letter,
    // not the control characters themselves.
    QTest::newRow("unknown line end") << QByteArray(good).replace("\"\\r\\n\"", "\"\\r\"");
}

void tst_RecoveryStore::damagedBytesAreRefused()
{
    QFETCH(QByteArray, bytes);
    RecoveryCopy read;
    QString reason;
    QVERIFY(!parseRecoveryCopy(bytes, read, reason));
    // A refusal has to say why, since callers show the reason to the user.
    QVERIFY(!reason.isEmpty());
}

void tst_RecoveryStore::folderAndFilesAreTheUsersAlone()
{
    RecoveryStore store(folder());
    QString reason;
    QVERIFY2(store.open(reason), qPrintable(reason));
    QVERIFY2(store.write(sampleCopy(), reason), qPrintable(reason));
    // Checked against exact modes: a file made with the usual umask of 022 would show 0644 here,
    // which others could read.
    QCOMPARE(modeOf(folder()), 0700);
    QCOMPARE(modeOf(store.copyPath()), 0600);
    // The lock shares the store's id with the copy and differs in its suffix; that is how the two
    // are paired.
    QCOMPARE(modeOf(folder() + QLatin1Char('/') + store.id() + QStringLiteral(".lock")), 0600);
    // A copy written again stays the user's alone.
    QVERIFY(QFile::setPermissions(store.copyPath(), QFile::ReadOwner | QFile::WriteOwner
                                                        | QFile::ReadOther));
    // The file has just been opened to other users, so writing again must set the mode and not
    // merely keep the one it finds.
    QVERIFY2(store.write(sampleCopy(), reason), qPrintable(reason));
    QCOMPARE(modeOf(store.copyPath()), 0600);
    RecoveryCopy read;
    QVERIFY(parseRecoveryCopy(readFile(store.copyPath()), read, reason));
    QCOMPARE(read.text, sampleCopy().text);
}

void tst_RecoveryStore::folderMadeOpenBeforeIsClosed()
{
    QVERIFY(QDir().mkpath(folder()));
    // Set with chmod, because the mode mkpath() gives depends on the umask of the run.
    QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
    RecoveryStore store(folder());
    QString reason;
    QVERIFY2(store.open(reason), qPrintable(reason));
    QCOMPARE(modeOf(folder()), 0700);
}

void tst_RecoveryStore::folderThatCannotBeMadeIsReported()
{
    // The parent's name is taken by a file, so the folder below it cannot be made.
    const QString file = m_dir->filePath(QStringLiteral("state"));
    QVERIFY(writeFile(file, "a file where the folder should be"));
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(!store.open(reason));
    QVERIFY(!reason.isEmpty());
    // A store that did not open must refuse to write and say so, instead of putting a copy
    // somewhere without a lock.
    QVERIFY(!store.write(sampleCopy(), reason));
    // The file in the way belongs to someone else and must come through unchanged.
    QCOMPARE(readFile(file), QByteArray("a file where the folder should be"));
}

void tst_RecoveryStore::removeLeavesNoCopy()
{
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    QVERIFY(store.write(sampleCopy(), reason));
    QVERIFY(QFile::exists(store.copyPath()));
    QVERIFY(store.remove(reason));
    QVERIFY(!QFile::exists(store.copyPath()));
    // A second removal counts as success, so callers need not know whether a copy was written.
    QVERIFY(store.remove(reason));   // none left: nothing to do
}

void tst_RecoveryStore::runningEditorsKeepTheirOwnCopies()
{
    // All of them live in this one process, so the ids and locks have to tell editors apart by
    // store and not by process alone.
    RecoveryStore first(folder()), second(folder());
    QString reason;
    QVERIFY(first.open(reason));
    QVERIFY(second.open(reason));
    QVERIFY(first.id() != second.id());
    QVERIFY(first.write(sampleCopy(QStringLiteral("first")), reason));
    QVERIFY(second.write(sampleCopy(QStringLiteral("second")), reason));
    QStringList problems;
    // Each store finds the other's copy in the folder and must pass over it, since its lock is
    // held.
    QVERIFY(first.takeLeftCopies(problems).isEmpty());
    QVERIFY(second.takeLeftCopies(problems).isEmpty());
    // A newcomer without a copy of its own must leave both alone too.
    RecoveryStore third(folder());
    QVERIFY(third.open(reason));
    QVERIFY(third.takeLeftCopies(problems).isEmpty());
    QVERIFY(problems.isEmpty());
    // Shows as well that looking for left copies removed none of the files in use.
    QCOMPARE(filesIn(folder()).size(), 5);   // two copies, three locks
}

void tst_RecoveryStore::copyOfEndedEditorIsOffered()
{
    QVERIFY(leaveCopyOfEndedEditor(folder(), QStringLiteral("typed before the kill")));
    QCOMPARE(filesIn(folder()).size(), 2);   // its copy and its lock
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    QStringList problems;
    const auto left = store.takeLeftCopies(problems);
    QVERIFY(problems.isEmpty());
    // Exactly one copy: the ended editor's, and not also an entry for the store that asks.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].copy.text, QStringLiteral("typed before the kill"));
    QCOMPARE(left[0].copy.document, sampleCopy().document);
    // Ends the matter: the copy and the ended editor's lock are both gone, which leaves this
    // store's own lock.
    store.release(left[0]);
    QCOMPARE(filesIn(folder()), QStringList{store.id() + QStringLiteral(".lock")});
}

void tst_RecoveryStore::offeredCopyIsHeldUntilReleased()
{
    QVERIFY(leaveCopyOfEndedEditor(folder(), QStringLiteral("once")));
    // Both are open before either looks, like two editors started at nearly the same time.
    RecoveryStore first(folder()), second(folder());
    QString reason;
    QVERIFY(first.open(reason));
    QVERIFY(second.open(reason));
    QStringList problems;
    // The returned list is gone after this line, yet the copy stays taken: the hold does not end
    // with the list but with release() or keep().
    QCOMPARE(first.takeLeftCopies(problems).size(), 1);
    // Another editor starting meanwhile does not offer it too.
    QVERIFY(second.takeLeftCopies(problems).isEmpty());
    QVERIFY(problems.isEmpty());
}

// The path for a user who has not decided: keep() gives the copy back unharmed, where release()
// would delete it.
void tst_RecoveryStore::keptCopyIsOfferedAgainLater()
{
    QVERIFY(leaveCopyOfEndedEditor(folder(), QStringLiteral("later")));
    QString reason;
    QStringList problems;
    {
        // The inner scope ends this store before the next one opens, as when the first editor is
        // closed before the second starts.
        RecoveryStore first(folder());
        QVERIFY(first.open(reason));
        const auto left = first.takeLeftCopies(problems);
        QCOMPARE(left.size(), 1);
        first.keep(left[0]);
    }
    RecoveryStore next(folder());
    QVERIFY(next.open(reason));
    const auto left = next.takeLeftCopies(problems);
    QCOMPARE(left.size(), 1);
    // The text must be the one written at first, so taking and keeping a copy does not alter it.
    QCOMPARE(left[0].copy.text, QStringLiteral("later"));
}

void tst_RecoveryStore::lockOfEndedEditorWithoutCopyIsSwept()
{
    QVERIFY(leaveCopyOfEndedEditor(folder(), QStringLiteral("x")));
    // Deletes the copy and leaves the lock, as when an editor ended without unsaved text.
    for (const QString &name : filesIn(folder())) {
        if (name.endsWith(QStringLiteral(".recovery")))
            QVERIFY(QFile::remove(folder() + QLatin1Char('/') + name));
    }
    // Has a lock and no copy, just like the ended editor. What separates them is whether the
    // editor behind the lock still runs.
    RecoveryStore running(folder());
    QString reason;
    QVERIFY(running.open(reason));
    RecoveryStore store(folder());
    QVERIFY(store.open(reason));
    QStringList problems;
    QVERIFY(store.takeLeftCopies(problems).isEmpty());
    // The running editor's lock stays; the ended one's is gone.
    QStringList expected{running.id() + QStringLiteral(".lock"), store.id() + QStringLiteral(".lock")};
    // The ids decide which name comes first, so the expected names are put in the same order as
    // filesIn() gives.
    expected.sort();
    QCOMPARE(filesIn(folder()), expected);
}

void tst_RecoveryStore::damagedOrForeignCopyIsSetAsideWithMessage_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::newRow("cut short") << false;
    QTest::newRow("another program's file") << true;
}

void tst_RecoveryStore::damagedOrForeignCopyIsSetAsideWithMessage()
{
    QFETCH(bool, foreign);
    QString path;
    if (foreign) {
        // This file has no lock beside it and no copy's content; its suffix alone makes the store
        // look at it.
        path = folder() + QStringLiteral("/notes.recovery");
        QVERIFY(writeFile(path, "shopping: milk, eggs\n"));
    } else {
        QVERIFY(leaveCopyOfEndedEditor(folder(), QStringLiteral("cut")));
        const QStringList copies = QDir(folder()).entryList({QStringLiteral("*.recovery")});
        QCOMPARE(copies.size(), 1);
        path = folder() + QLatin1Char('/') + copies[0];
        // Shortens a copy that was really written, so the lock is in order and the content is the
        // sole problem.
        QVERIFY(writeFile(path, readFile(path).chopped(2)));
    }
    // Remembered before the store opens, to show later that setting the file aside keeps its
    // bytes.
    const QByteArray bytes = readFile(path);
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    QStringList problems;
    // A file that cannot be read is not offered; it is reported through the second list.
    QVERIFY(store.takeLeftCopies(problems).isEmpty());
    QCOMPARE(problems.size(), 1);
    // The message has to name the file, so the user can go and look at it.
    QVERIFY2(problems[0].contains(QDir::toNativeSeparators(path)), qPrintable(problems[0]));
    QVERIFY2(problems[0].contains(QStringLiteral("cannot be read")), qPrintable(problems[0]));
    // Kept, out of the way: the next start says nothing more.
    QVERIFY(!QFile::exists(path));
    // ".recovery" has nine characters, so "notes.recovery" becomes "notes.damaged". The content
    // must be the same to the byte, since it may be another program's only file.
    QCOMPARE(readFile(path.chopped(9) + QStringLiteral(".damaged")), bytes);
    problems.clear();
    RecoveryStore next(folder());
    QVERIFY(next.open(reason));
    QVERIFY(next.takeLeftCopies(problems).isEmpty());
    QVERIFY(problems.isEmpty());
}

void tst_RecoveryStore::lockThatIsNotAFileIsLeftAlone()
{
    QVERIFY(QDir().mkpath(folder()));
    // The copy itself is valid, so the odd lock is the one reason not to offer it.
    QVERIFY(writeFile(folder() + QStringLiteral("/odd.recovery"), serializeRecoveryCopy(sampleCopy())));
    const QString lock = folder() + QStringLiteral("/odd.lock");
    // A named pipe under the lock's name. Opening one for reading blocks until some process writes
    // to it.
    QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0);
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    QStringList problems;
    // Reading the pipe would wait for ever.
    QVERIFY(store.takeLeftCopies(problems).isEmpty());
    // Reported, but not set aside: without a readable lock the store cannot tell whether the
    // copy's editor still runs, so the copy keeps its name.
    QCOMPARE(problems.size(), 1);
    QVERIFY(QFile::exists(folder() + QStringLiteral("/odd.recovery")));
}

void tst_RecoveryStore::textBackToBaselineNeedsNoCopy_data()
{
    // The baseline is the text that needs no copy, as last opened or saved. The flag tells an
    // empty baseline, which a new document has, from none at all.
    QTest::addColumn<bool>("hasBaseline");
    QTest::addColumn<QString>("baseline");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copyKept");
    const QString saved = QStringLiteral("one\r\ntwo");
    QTest::newRow("the same text") << true << saved << saved << false;
    // QTextDocument separates paragraphs with U+2029, so this is the same text in the widget's
    // spelling.
    QTest::newRow("breaks as the widget holds them")
        << true << saved << QStringLiteral("one\u2029two") << false;
    // CR, LF and CR LF count as one break when texts are compared, so these rows need no copy.
    QTest::newRow("a file of LF breaks") << true << QStringLiteral("one\ntwo") << saved << false;
    QTest::newRow("a file of CR breaks") << true << QStringLiteral("one\rtwo") << saved << false;
    QTest::newRow("one character more") << true << saved << QStringLiteral("one\r\ntwo.") << true;
    // Spellings of a break are equal, but their number is not: a blank line more is a change.
    QTest::newRow("a break more") << true << saved << QStringLiteral("one\r\n\r\ntwo") << true;
    QTest::newRow("new document, text typed") << true << QString() << QStringLiteral("a") << true;
    QTest::newRow("new document, typed and deleted") << true << QString() << QString() << false;
    // The same two texts as in the first row, but without a baseline no text is stored elsewhere,
    // so the copy is kept.
    QTest::newRow("restored, saved nowhere") << false << saved << saved << true;
}

void tst_RecoveryStore::textBackToBaselineNeedsNoCopy()
{
    QFETCH(bool, hasBaseline);
    QFETCH(QString, baseline);
    QFETCH(QString, text);
    QFETCH(bool, copyKept);
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    // With a copy already there, the rows that keep none show that the writer removes it and does
    // not just skip writing.
    QVERIFY(store.write(sampleCopy(QStringLiteral("an older copy")), reason));
    // Declared after the store it refers to, so it ends first and its thread cannot use a store
    // that is gone.
    RecoveryWriter writer(store, {});
    // An empty string is a baseline of its own, so the missing one is passed as an empty optional.
    writer.setBaseline(hasBaseline ? std::optional(baseline) : std::nullopt);
    writer.write(text, sampleCopy().document);
    // The comparison and the file work happen on the writer's thread; the folder shows the outcome
    // only once it is idle.
    QVERIFY(writer.waitUntilIdle());
    QCOMPARE(QFile::exists(store.copyPath()), copyKept);
    if (copyKept) {
        RecoveryCopy read;
        QVERIFY(parseRecoveryCopy(readFile(store.copyPath()), read, reason));
        // The widget's breaks are written as the editor's Text() has them.
        QCOMPARE(read.text, QString(text).replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")));
    }
}

void tst_RecoveryStore::lastTextHandedOverIsWritten()
{
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    RecoveryWriter writer(store, {});
    QString text;
    // Hands over texts faster than they may be written. Those in between may be passed over, but
    // the last one must reach the file.
    for (int i = 0; i < 200; ++i) {
        text += QStringLiteral("word%1 ").arg(i);
        writer.write(text, sampleCopy().document);
    }
    QVERIFY(writer.waitUntilIdle());
    RecoveryCopy read;
    QVERIFY(parseRecoveryCopy(readFile(store.copyPath()), read, reason));
    QCOMPARE(read.text, text);
    // The removal is handed over like a text, so it too is waited for before the folder is looked
    // at.
    writer.remove();
    QVERIFY(writer.waitUntilIdle());
    QVERIFY(!QFile::exists(store.copyPath()));
}

void tst_RecoveryStore::editsAreAppliedToTheLastWholeText()
{
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    // Atomic, because the writer may call back from its own thread.
    std::atomic<int> asked = 0;
    RecoveryWriter writer(store, {}, [&] { ++asked; });
    // Seven characters, to which the edits apply in order: "!" at 7 makes eight, taking the break
    // at 3 leaves "onetwo!", and the last replaces all of it with "a", a break and "b". That gives
    // the three characters passed as the expected length.
    writer.write(QStringLiteral("one\u2029two"), sampleCopy().document);
    // Typed at the end, a break joined, a word replaced; the last one
    // reaches past the end with the document's final separator.
    writer.write({{7, 0, QStringLiteral("!")}, {3, 1, QString()}, {0, 9, QStringLiteral("a\u2029b")}},
                 3, sampleCopy().document);
    QVERIFY(writer.waitUntilIdle());
    RecoveryCopy read;
    QVERIFY(parseRecoveryCopy(readFile(store.copyPath()), read, reason));
    // The break inserted in the widget's spelling is written as CR LF, the same as in a text
    // handed over whole.
    QCOMPARE(read.text, QStringLiteral("a\r\nb"));
    // The edits fitted, so the writer had no reason to ask for the text again.
    QCOMPARE(asked.load(), 0);
}

void tst_RecoveryStore::editsThatDoNotFitAskForTheWholeText_data()
{
    // Each row makes the edits useless in its own way, and the writer must notice it without help
    // from the caller.
    QTest::addColumn<bool>("wholeTextFirst");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("no whole text yet") << false << qsizetype(0) << qsizetype(4);
    // One character put into "abc" makes four, and the caller says five: the two sides no longer
    // hold the same text.
    QTest::newRow("another length than the editor's") << true << qsizetype(0) << qsizetype(5);
    // The length of four would be right for "abc" and one more character, so the position past the
    // end is what must be noticed.
    QTest::newRow("a position past the end") << true << qsizetype(9) << qsizetype(4);
}

void tst_RecoveryStore::editsThatDoNotFitAskForTheWholeText()
{
    QFETCH(bool, wholeTextFirst);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, length);
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    std::atomic<int> asked = 0;
    RecoveryWriter writer(store, {}, [&] { ++asked; });
    if (wholeTextFirst) {
        writer.write(QStringLiteral("abc"), sampleCopy().document);
        // The first copy must be on disk before its bytes are remembered below, or a late write
        // would look like a change.
        QVERIFY(writer.waitUntilIdle());
    }
    const QByteArray before = readFile(store.copyPath());
    // Inserts one character without removing any; the second argument is the length the editor's
    // text should have afterwards.
    writer.write({{position, 0, QStringLiteral("x")}}, length, sampleCopy().document);
    writer.waitUntilIdle();
    // One request for the refused batch, so the editor is not asked again and again for the same
    // text.
    QCOMPARE(asked.load(), 1);
    QCOMPARE(readFile(store.copyPath()), before);   // a wrong text is never written
    // Edits wait for a whole text again.
    writer.write({{0, 0, QStringLiteral("y")}}, 4, sampleCopy().document);
    writer.waitUntilIdle();
    // With "y" before "abc" the length of four would be right, and still the writer asks. After a
    // refusal it gives up the text it held, since edits have been lost in between.
    QCOMPARE(asked.load(), 2);
}

void tst_RecoveryStore::failedWriteIsReported()
{
    RecoveryStore store(folder());
    QString reason;
    QVERIFY(store.open(reason));
    // A folder where the copy goes: it can neither be written nor removed.
    QVERIFY(QDir().mkpath(store.copyPath() + QStringLiteral("/inside")));
    std::atomic<int> failures = 0;
    // Plain strings filled in by the callback and read only after waitUntilIdle() has returned, so
    // the two threads do not use them at the same time.
    QString what, why;
    RecoveryWriter writer(store, [&](const QString &w, const QString &r) {
        what = w;
        why = r;
        // Counted so that a failure reported twice would show, not just one that is missing.
        ++failures;
    });
    writer.write(QStringLiteral("typed"), sampleCopy().document);
    // The wait also gives the outcome: false means the last work handed over did not succeed.
    QVERIFY(!writer.waitUntilIdle());
    QCOMPARE(failures.load(), 1);
    // Names the step that failed, which tells a failed write from a failed removal.
    QCOMPARE(what, QStringLiteral("written"));
    QVERIFY(!why.isEmpty());
}

// Written out in place of Qt Test's macro, because the program has two roles: it runs the tests,
// or it plays the editor that one of them needs to have ended.
int main(int argc, char **argv)
{
    // Four arguments are the program's name, the option, the folder and the text. Anything else
    // goes on to Qt Test, whose own options keep working.
    if (argc == 4 && qstrcmp(argv[1], leaveCopyOption) == 0) {
        QCoreApplication app(argc, argv);
        RecoveryStore store(QString::fromLocal8Bit(argv[2]));
        QString reason;
        // Leaves with 2 if there is no copy to find, so the calling test fails at once and not
        // later with an empty folder.
        if (!store.open(reason) || !store.write(sampleCopy(QString::fromLocal8Bit(argv[3])), reason))
            return 2;
        ::_exit(0);   // as a killed editor: the lock file stays
    }
    // No window is made in this program, so the core application is enough and no display is
    // needed.
    QCoreApplication app(argc, argv);
    tst_RecoveryStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_RecoveryStore.moc"
