// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryLock.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/Prompter.h"
#include "platform/RuntimeError.h"
#include "platform/UrlOpener.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

namespace {

// Checks how adding a word treats the dictionary's lock file, both through penwick-spell as a
// separate process and through AddWord called in the test process. Most tests first put the lock
// path into some state: held, left behind, naming no one, or no regular file. They then add "kiwi"
// and look at the outcome, at the time taken against DictionaryLock::waitMilliseconds, and at the
// dictionary afterwards. One more test starts many adds at once and checks that no word is lost.
const QByteArray heldText = "is being changed by another program";

// A list of some thousand words, so that each add takes a while and the
// adds started together overlap.
QByteArray someWords()
{
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "known" + QByteArray::number(i) + "\r\n";
    return text;
}

// Trimming takes off the carriage return left by splitting at the line feed. A set hides order and
// duplicates, so a caller that cares about duplicates must count the lines as well.
QSet<QByteArray> linesOf(const QByteArray &text)
{
    QSet<QByteArray> lines;
    for (const QByteArray &line : text.split('\n'))
        lines.insert(line.trimmed());
    // Text that ends in a line break yields an empty last piece, which is no word.
    lines.remove(QByteArray());
    return lines;
}

} // namespace

class tst_DictionaryLock : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void concurrentAddsKeepEveryWord_data();
    void concurrentAddsKeepEveryWord();
    void lockHeldByARunningProgramIsReportedAfterTheWait_data();
    void lockHeldByARunningProgramIsReportedAfterTheWait();
    void lockLeftByAnEndedProgramIsTakenOver();
    void lockFileNamingNoHolderIsTakenOver_data();
    void lockFileNamingNoHolderIsTakenOver();
    void lockPathThatIsNoRegularFileIsReported_data();
    void lockPathThatIsNoRegularFileIsReported();

private:
    // Owns the folder: replacing it in init deletes the previous one, with any lock file, link or
    // pipe a test left there.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dictionary;
};

// Qt Test runs this before each test function and again for each data row, so no row sees the
// words or lock files of another.
void tst_DictionaryLock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dictionary = defaultDictionaryPath(m_dir->path());
    QVERIFY(writeFile(m_dictionary, encoded(someWords())));
}

void tst_DictionaryLock::concurrentAddsKeepEveryWord_data()
{
    QTest::addColumn<int>("adds");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("one name") << 20 << false;
    // Half of them through a symlink: one lock for the one file.
    QTest::newRow("the file and a symlink to it") << 16 << true;
}

void tst_DictionaryLock::concurrentAddsKeepEveryWord()
{
    QFETCH(int, adds);
    QFETCH(bool, throughLink);
    const QString link = m_dir->filePath(QStringLiteral("link.db"));
    QVERIFY(QFile::link(m_dictionary, link));
    std::vector<std::unique_ptr<QProcess>> processes;
    // All processes are started before the first is waited for; waiting inside this loop would run
    // the adds one after another and test nothing about the lock.
    for (int i = 0; i < adds; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        // With throughLink set, odd numbers use the symlink: of 16 adds, 8 go through the link and
        // 8 through the file's own name.
        processes.back()->start(QStringLiteral(PENWICK_SPELL),
                                {"dict", "add", throughLink && i % 2 ? link : m_dictionary,
                                 QStringLiteral("added%1").arg(i)});
    }
    for (const auto &process : processes) {
        QVERIFY(process->waitForFinished(60000));
        // Checked before the exit code, which means nothing for a process that crashed.
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    // The list must hold the 3000 words it began with plus one for each add, so 3020 in the first
    // row and 3016 in the second. An add that wrote back a list read before another add finished
    // would drop that word.
    QSet<QByteArray> expected = linesOf(someWords());
    for (int i = 0; i < adds; ++i)
        expected.insert("added" + QByteArray::number(i));
    const QByteArray text = decoded(readFile(m_dictionary));
    QCOMPARE(linesOf(text), expected);
    // The set comparison cannot see a word written twice or a blank line; as many line breaks as
    // distinct words rules out both.
    QCOMPARE(text.count('\n'), expected.size());
    // The link must still be a link: saving through it may not put a regular file in its place.
    QCOMPARE(QFileInfo(link).symLinkTarget(), m_dictionary);
    QVERIFY(!QFile::exists(DictionaryLock::lockPath(m_dictionary)));
    // A lock named after the link would not shut out adds that use the file's own name, so none
    // may be left here either.
    QVERIFY(!QFile::exists(link + QStringLiteral(".lock")));
}

void tst_DictionaryLock::lockHeldByARunningProgramIsReportedAfterTheWait_data()
{
    // True runs penwick-spell as its own process, false calls AddWord in this one, so both ways to
    // add a word meet the same lock.
    QTest::addColumn<bool>("tool");
    QTest::addColumn<QString>("holder");
    QTest::newRow("penwick-spell dict add") << true << "held";
    QTest::newRow("dictionary Add") << false << "held";
    // However long a large dictionary takes, a lock file that names a running
    // program is its lock, also where the system keeps no lock on the open
    // file (a network file system): an hour-old one, as a file alone.
    QTest::newRow("penwick-spell dict add, lock file an hour old") << true << "named";
    QTest::newRow("dictionary Add, lock file an hour old") << false << "named";
    // A holder between making its lock file and writing it: the file names
    // no one yet, but the holder keeps it locked.
    QTest::newRow("penwick-spell dict add, empty lock file kept locked") << true << "empty";
}

void tst_DictionaryLock::lockHeldByARunningProgramIsReportedAfterTheWait()
{
    QFETCH(bool, tool);
    QFETCH(QString, holder);
    const QByteArray before = readFile(m_dictionary);
    const QString lockPath = DictionaryLock::lockPath(m_dictionary);
    // This process is running, so its lock is never taken over.
    QLockFile held(lockPath);
    QVERIFY(held.tryLock(0));
    // Declared out here so that the file stays open, and the flock below held, until the test
    // ends; closing it would release the lock.
    QFile empty(lockPath);
    if (holder != QLatin1String("held")) {
        // Taken before unlock, which deletes the file. Writing these bytes back gives a file that
        // names this running process but has no system lock on it.
        const QByteArray contents = readFile(lockPath);
        held.unlock();
        QVERIFY(writeFile(lockPath, holder == QLatin1String("named") ? contents : QByteArray()));
        // The age is set for the empty file too, so that row shows that age does not outweigh a
        // lock the system still reports.
        const time_t anHourAgo = ::time(nullptr) - 3600;
        const struct utimbuf times = {anHourAgo, anHourAgo};
        QCOMPARE(::utime(QFile::encodeName(lockPath).constData(), &times), 0);
    }
    if (holder == QLatin1String("empty")) {
        QVERIFY(empty.open(QIODevice::ReadOnly));
        // A flock belongs to one opening of the file, so it also conflicts with another opening in
        // this same process. LOCK_NB makes the call fail at once instead of hanging.
        QCOMPARE(::flock(empty.handle(), LOCK_EX | LOCK_NB), 0);
    }

    QElapsedTimer waited;
    waited.start();
    QByteArray message;
    if (tool) {
        const Run run = runProgram(QStringLiteral(PENWICK_SPELL), {"dict", "add", m_dictionary, "kiwi"});
        QCOMPARE(run.exitCode, 2);
        message = run.err;
    } else {
        ScriptedPrompter prompter;
        ScriptedUrlOpener urls;
        Dictionary dict;
        dict.compressed = true;
        dict.path = m_dictionary;
        try {
            AddWord(dict, QStringLiteral("kiwi"), DictionaryHost{prompter, urls, m_dir->path()});
            QFAIL("AddWord reported no failure");
        } catch (const RuntimeError &error) {
            message = error.Description.toUtf8();
        }
        // The failure must arrive as the exception alone, without a question put to the user.
        QVERIFY(prompter.asked.isEmpty());
    }
    QVERIFY2(message.contains(heldText), message.constData());
    QVERIFY2(message.contains(QFile::encodeName(DictionaryLock::lockPath(m_dictionary))),
             message.constData());
    // Only a lower bound: giving up early would fail the test, while a slow machine does not.
    QVERIFY(waited.elapsed() >= DictionaryLock::waitMilliseconds);
    QCOMPARE(readFile(m_dictionary), before);
}

void tst_DictionaryLock::lockLeftByAnEndedProgramIsTakenOver()
{
    // A lock file as a killed program leaves it, naming a process that is
    // gone: no process id is above the system's largest.
    const qint64 gone = readFile(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed().toLongLong() + 1;
    // If pid_max could not be read, the conversion gives 0 and gone becomes 1, the id of a process
    // that is running. The test stops here instead.
    QVERIFY(gone > 1);
    const QString lockPath = DictionaryLock::lockPath(m_dictionary);
    // The block ends the lock's life, which removes the file, after its contents have been copied
    // out.
    QByteArray contents;
    {
        QLockFile mine(lockPath);
        QVERIFY(mine.tryLock(0));
        contents = readFile(lockPath);
    }
    QVERIFY(contents.contains('\n'));
    // Swaps only the first line, the process id, and keeps the rest from its line break on. With a
    // pid_max of 4194304 the file then starts with 4194305, and its other lines still match a lock
    // made on this machine.
    QVERIFY(writeFile(lockPath, QByteArray::number(gone) + contents.mid(contents.indexOf('\n'))));

    QElapsedTimer waited;
    waited.start();
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL), {"dict", "add", m_dictionary, "kiwi"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // A takeover must come before the wait runs out, otherwise each add after a crash would stall
    // for that long.
    QVERIFY(waited.elapsed() < DictionaryLock::waitMilliseconds);
    QVERIFY(linesOf(decoded(readFile(m_dictionary))).contains("kiwi"));
    QVERIFY(!QFile::exists(lockPath));
}

void tst_DictionaryLock::lockFileNamingNoHolderIsTakenOver_data()
{
    QTest::addColumn<bool>("tool");
    QTest::addColumn<QByteArray>("contents");
    // What a power cut can leave: a file made but never written, or written
    // in part.
    QTest::newRow("empty, penwick-spell dict add") << true << QByteArray();
    QTest::newRow("empty, dictionary Add") << false << QByteArray();
    QTest::newRow("damaged, penwick-spell dict add") << true << QByteArray("\0\0\0\0\0\0");
    QTest::newRow("damaged, dictionary Add") << false << QByteArray("\0\0\0\0\0\0");
    // Has a complete first line, but one that is no process id.
    QTest::newRow("not a lock file") << true << QByteArray("hello\n");
}

// Unlike the empty file in the held-lock test, nothing keeps this one locked, so the add must
// replace it and succeed.
void tst_DictionaryLock::lockFileNamingNoHolderIsTakenOver()
{
    QFETCH(bool, tool);
    QFETCH(QByteArray, contents);
    const QString lockPath = DictionaryLock::lockPath(m_dictionary);
    QVERIFY(writeFile(lockPath, contents));
    // Backdated a minute, so the file cannot pass for one just made by a holder that is about to
    // write its id.
    const time_t aMinuteAgo = ::time(nullptr) - 60;
    const struct utimbuf times = {aMinuteAgo, aMinuteAgo};
    QCOMPARE(::utime(QFile::encodeName(lockPath).constData(), &times), 0);

    QElapsedTimer waited;
    waited.start();
    if (tool) {
        const Run run = runProgram(QStringLiteral(PENWICK_SPELL), {"dict", "add", m_dictionary, "kiwi"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
    } else {
        ScriptedPrompter prompter;
        ScriptedUrlOpener urls;
        Dictionary dict;
        dict.compressed = true;
        dict.path = m_dictionary;
        // No try block is needed: an exception here means the lock was not taken over, and fails
        // the test.
        AddWord(dict, QStringLiteral("kiwi"), DictionaryHost{prompter, urls, m_dir->path()});
        QVERIFY(prompter.asked.isEmpty());
    }
    QVERIFY(waited.elapsed() < DictionaryLock::waitMilliseconds);
    QVERIFY(linesOf(decoded(readFile(m_dictionary))).contains("kiwi"));
    QVERIFY(!QFile::exists(lockPath));
}

void tst_DictionaryLock::lockPathThatIsNoRegularFileIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "pipe" << "It is a named pipe, not a regular file.";
    QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
    QTest::newRow("symlink") << "symlink" << "It is a symbolic link, not a regular file.";
}

// Puts something other than a regular file at the lock path and expects a prompt refusal that
// leaves both it and the dictionary alone. The symlink points to a name that does not exist, so
// following it finds nothing.
void tst_DictionaryLock::lockPathThatIsNoRegularFileIsReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString lockPath = DictionaryLock::lockPath(m_dictionary);
    const QByteArray name = QFile::encodeName(lockPath);
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(lockPath));
    else
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere")), lockPath));
    const QByteArray before = readFile(m_dictionary);

    // A lock that stays in the way is told at once, not after the wait.
    QElapsedTimer waited;
    waited.start();
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL), {"dict", "add", m_dictionary, "kiwi"});
    QCOMPARE(run.exitCode, 2);
    // Compares the whole error output, so the message must name the lock path, the dictionary and
    // the reason, with nothing printed besides.
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("AddWord: The lock file %1 of the dictionary %2 cannot be used. %3 "
                            "Remove it and try again.\n")
                 .arg(lockPath, m_dictionary, reason));
    QVERIFY(waited.elapsed() < DictionaryLock::waitMilliseconds);
    QCOMPARE(readFile(m_dictionary), before);
    // The add may not clear the obstacle itself. QFileInfo::exists follows links and is false for
    // the dangling one, hence the separate isSymLink check.
    QVERIFY(QFileInfo(lockPath).isSymLink() || QFileInfo::exists(lockPath));
}

QTEST_GUILESS_MAIN(tst_DictionaryLock)
#include "tst_DictionaryLock.moc"
