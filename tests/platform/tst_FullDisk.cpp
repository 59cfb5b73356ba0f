// SPDX-License-Identifier: GPL-3.0-or-later
// Every path that replaces a file, on a file system that is really full:
// a small tmpfs mounted in a mount namespace of the test's own, so that
// nothing outside the test sees it and it goes away with the process.

#include "app/frmMain.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/RuntimeError.h"
#include "platform/UrlOpener.h"
#include "ScriptedMainWindow.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QByteArray noSpace = QByteArrayLiteral("No space left on device");

// Why no file system can be mounted here, or empty.
QString &mountProblem()
{
    static QString problem;
    return problem;
}

// Must run before the first thread: a process that shares its file system
// state with threads cannot leave the mount namespace.
void enterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        mountProblem() = QStringLiteral("no mount namespace of its own (unshare: %1); "
                                        "the test needs root")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Mounts made here must not reach the namespace the test came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        mountProblem() = QStringLiteral("mounts could not be made private (%1)")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

// A word list of about count * 9 bytes, varied enough not to compress away.
QByteArray wordList(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "word" + QByteArray::number(i * 7919 % 100003) + "\r\n";
    return text;
}

// Fills the file system holding path to its last byte, or to the last
// spare bytes (whole pages).
bool fill(const QString &path, qint64 spare = 0)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const QByteArray chunk(64 * 1024, 'x');
    for (qsizetype size = chunk.size(); size > 0;) {
        if (::write(fd, chunk.constData(), size_t(size)) < 0) {
            if (errno != ENOSPC)
                break;
            size /= 2;   // the last pages are filled by smaller writes
        }
    }
    const bool left = spare == 0 || ::ftruncate(fd, ::lseek(fd, 0, SEEK_END) - spare) == 0;
    ::close(fd);
    return left;
}

} // namespace

class tst_FullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void failedWriteKeepsTheOldFileAndSaysWhy_data();
    void failedWriteKeepsTheOldFileAndSaysWhy();
    void dumpOntoAFullDiskIsAnError_data();
    void dumpOntoAFullDiskIsAnError();

private:
    QString onDisk(const char *name) const { return m_disk + QLatin1Char('/') + QLatin1String(name); }
    QString outside(const char *name) const { return m_main.path(QLatin1String(name)); }

    ScriptedMainWindow<> m_main{Answer::OK};
    QString m_disk;
    bool m_mounted = false;
};

void tst_FullDisk::initTestCase()
{
    QVERIFY(m_main.newFolder());
    if (!mountProblem().isEmpty())
        QSKIP(qPrintable(QStringLiteral("Cannot mount a small file system: ") + mountProblem()));
    m_disk = outside("disk");
    QVERIFY(QDir().mkpath(m_disk));
    if (::mount("tmpfs", QFile::encodeName(m_disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=512k")
        != 0)
        QSKIP(qPrintable(QStringLiteral("Cannot mount a small file system: mount: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    m_mounted = true;
    qInfo("A 512 KiB tmpfs is mounted at %s", qPrintable(m_disk));
}

void tst_FullDisk::cleanupTestCase()
{
    if (m_mounted)
        QCOMPARE(::umount2(QFile::encodeName(m_disk).constData(), MNT_DETACH), 0);
}

void tst_FullDisk::init()
{
    m_main.recreate();
    QVERIFY(m_main.window->Load(QString()));
    m_main.prompter->asked.clear();
}

void tst_FullDisk::cleanup()
{
    m_main.window.reset();
    for (const QString &name : QDir(m_disk).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(m_disk + QLatin1Char('/') + name);
}

void tst_FullDisk::failedWriteKeepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("large");
    QTest::addColumn<qint64>("spare");
    // Small: the whole write fits Qt's 16 KiB buffer and fails only when
    // it is flushed. Large: it fails at its first write, or, with a few
    // pages left, part way through (where Qt alone says "Unknown error").
    for (const char *path : {"penwick-spell dict add", "penwick-spell he3 encode",
                             "penwick-spell he3 decode in place", "penwick-spell dict build",
                             "editor Save", "dictionary Add"}) {
        const QString name = QString::fromLatin1(path);
        QTest::addRow("%s, small", path) << name << false << qint64(0);
        QTest::addRow("%s, large", path) << name << true << qint64(0);
        QTest::addRow("%s, large, part written", path) << name << true << qint64(8192);
    }
}

void tst_FullDisk::failedWriteKeepsTheOldFileAndSaysWhy()
{
    QFETCH(QString, path);
    QFETCH(bool, large);
    QFETCH(qint64, spare);
    const QByteArray text = large ? wordList(4000) : QByteArray("apple\r\npear\r\n");
    QVERIFY(large == (text.size() > 16 * 1024));
    const QString target = onDisk("target");
    const QString spell = QStringLiteral(PENWICK_SPELL);

    // What each path would replace the target with, and the target before.
    const bool adds = path.contains(QLatin1String("dict add")) || path == QLatin1String("dictionary Add");
    const QByteArray old = adds || path.contains(QLatin1String("decode"))
                               ? encoded(text)
                               : QByteArrayLiteral("old contents\r\n");
    QVERIFY(writeFile(target, old));
    QVERIFY(writeFile(outside("input"), text));
    // An add first takes the lock file beside the dictionary: one page is
    // left for it, so that the write itself is what finds the disk full.
    QVERIFY(fill(onDisk("filler"), spare + (adds ? 4096 : 0)));

    QByteArray reason;
    if (path.startsWith(QLatin1String("penwick-spell"))) {
        QStringList args;
        if (path.endsWith(QLatin1String("dict add")))
            args = {"dict", "add", target, "kiwi"};
        else if (path.endsWith(QLatin1String("encode")))
            args = {"he3", "encode", outside("input"), target};
        else if (path.contains(QLatin1String("decode")))
            args = {"he3", "decode", target, target};
        else
            args = {"dict", "build", outside("input"), target};
        const Run run = runProgram(spell, args);
        QCOMPARE(run.exitCode, 2);
        reason = run.err;
    } else if (path == QLatin1String("editor Save")) {
        m_main.window->visibleEditor().setText(QString::fromLatin1(text));
        QVERIFY(!m_main.window->SaveFile(target));
        QCOMPARE(m_main.prompter->asked.size(), 1);
        QCOMPARE(m_main.prompter->asked[0].title, QStringLiteral("Error"));
        QCOMPARE(m_main.prompter->asked[0].icon, Icon::Critical);
        reason = m_main.prompter->asked[0].text.toUtf8();
    } else {
        Dictionary dict;
        dict.codec = std::make_unique<clsHuffman>();
        dict.compressed = true;
        dict.path = target;
        dict.separator = "\r\n";
        try {
            AddWord(dict, QStringLiteral("kiwi"), DictionaryHost{*m_main.prompter, *m_main.urls, m_disk});
            QFAIL("AddWord reported no failure");
        } catch (const RuntimeError &error) {
            reason = error.Description.toUtf8();
        }
    }

    QVERIFY2(reason.contains(noSpace), reason.constData());
    QCOMPARE(readFile(target), old);
    // No temporary or lock file is left behind.
    QCOMPARE(QDir(m_disk).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"filler", "target"}));
}

void tst_FullDisk::dumpOntoAFullDiskIsAnError_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<qint64>("spare");
    // Small: the words wait in the output's buffer and meet the full disk at
    // the last flush. Large: the first write fails, or one part way through.
    QTest::newRow("small") << false << qint64(0);
    QTest::newRow("large") << true << qint64(0);
    QTest::newRow("large, part written") << true << qint64(8192);
}

// penwick-spell dict dump D > FILE, FILE on the full disk.
void tst_FullDisk::dumpOntoAFullDiskIsAnError()
{
    QFETCH(bool, large);
    QFETCH(qint64, spare);
    const QByteArray text = large ? wordList(4000) : QByteArray("apple\r\npear\r\n");
    QVERIFY(writeFile(outside("words.db"), encoded(text)));
    QVERIFY(fill(onDisk("filler"), spare));
    const QString dumped = onDisk("dumped.txt");
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL), {"dict", "dump", outside("words.db")},
                               [&](QProcess &process) { process.setStandardOutputFile(dumped); });
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, "penwick-spell: standard output: " + noSpace + "\n");
    const Run withRoom = runProgram(QStringLiteral(PENWICK_SPELL), {"dict", "dump", outside("words.db")});
    QCOMPARE(withRoom.exitCode, 0);
    QVERIFY(QFileInfo(dumped).size() < withRoom.out.size());
}

int main(int argc, char *argv[])
{
    enterOwnMountNamespace();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_FullDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FullDisk.moc"
