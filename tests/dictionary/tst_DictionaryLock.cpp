#include "dictionary/DictionaryLock.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/Prompter.h"
#include "platform/RuntimeError.h"
#include "platform/UrlOpener.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>
#include <utime.h>
#include <vector>

namespace {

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

QSet<QByteArray> linesOf(const QByteArray &text)
{
    QSet<QByteArray> lines;
    for (const QByteArray &line : text.split('\n'))
        lines.insert(line.trimmed());
    lines.remove(QByteArray());
    return lines;
}

} // namespace

class tst_DictionaryLock : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void concurrentAddsKeepEveryWord();
    void lockHeldByARunningProgramIsReportedAfterTheWait_data();
    void lockHeldByARunningProgramIsReportedAfterTheWait();
    void lockLeftByAnEndedProgramIsTakenOver();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dictionary;
};

void tst_DictionaryLock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dictionary = defaultDictionaryPath(m_dir->path());
    QVERIFY(writeFile(m_dictionary, encoded(someWords())));
}

void tst_DictionaryLock::concurrentAddsKeepEveryWord()
{
    constexpr int adds = 20;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < adds; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(PENWICK_SPELL),
                                {"dict", "add", m_dictionary, QStringLiteral("added%1").arg(i)});
    }
    for (const auto &process : processes) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    QSet<QByteArray> expected = linesOf(someWords());
    for (int i = 0; i < adds; ++i)
        expected.insert("added" + QByteArray::number(i));
    const QByteArray text = decoded(readFile(m_dictionary));
    QCOMPARE(linesOf(text), expected);
    QCOMPARE(text.count('\n'), expected.size());
    QVERIFY(!QFile::exists(DictionaryLock::lockPath(m_dictionary)));
}

void tst_DictionaryLock::lockHeldByARunningProgramIsReportedAfterTheWait_data()
{
    QTest::addColumn<bool>("tool");
    QTest::addColumn<bool>("open");
    QTest::newRow("penwick-spell dict add") << true << true;
    QTest::newRow("dictionary Add") << false << true;
    // However long a large dictionary takes, a lock file that names a running
    // program is its lock, also where the system keeps no lock on the open
    // file (a network file system): an hour-old one, as a file alone.
    QTest::newRow("penwick-spell dict add, lock file an hour old") << true << false;
    QTest::newRow("dictionary Add, lock file an hour old") << false << false;
}

void tst_DictionaryLock::lockHeldByARunningProgramIsReportedAfterTheWait()
{
    QFETCH(bool, tool);
    QFETCH(bool, open);
    const QByteArray before = readFile(m_dictionary);
    const QString lockPath = DictionaryLock::lockPath(m_dictionary);
    // This process is running, so its lock is never taken over.
    QLockFile held(lockPath);
    QVERIFY(held.tryLock(0));
    if (!open) {
        const QByteArray contents = readFile(lockPath);
        held.unlock();
        QVERIFY(writeFile(lockPath, contents));
        const time_t anHourAgo = ::time(nullptr) - 3600;
        const struct utimbuf times = {anHourAgo, anHourAgo};
        QCOMPARE(::utime(QFile::encodeName(lockPath).constData(), &times), 0);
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
        QVERIFY(prompter.asked.isEmpty());
    }
    QVERIFY2(message.contains(heldText), message.constData());
    QVERIFY2(message.contains(QFile::encodeName(DictionaryLock::lockPath(m_dictionary))),
             message.constData());
    QVERIFY(waited.elapsed() >= DictionaryLock::waitMilliseconds);
    QCOMPARE(readFile(m_dictionary), before);
}

void tst_DictionaryLock::lockLeftByAnEndedProgramIsTakenOver()
{
    // A lock file as a killed program leaves it, naming a process that is
    // gone: no process id is above the system's largest.
    const qint64 gone = readFile(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed().toLongLong() + 1;
    QVERIFY(gone > 1);
    const QString lockPath = DictionaryLock::lockPath(m_dictionary);
    QByteArray contents;
    {
        QLockFile mine(lockPath);
        QVERIFY(mine.tryLock(0));
        contents = readFile(lockPath);
    }
    QVERIFY(contents.contains('\n'));
    QVERIFY(writeFile(lockPath, QByteArray::number(gone) + contents.mid(contents.indexOf('\n'))));

    QElapsedTimer waited;
    waited.start();
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL), {"dict", "add", m_dictionary, "kiwi"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(waited.elapsed() < DictionaryLock::waitMilliseconds);
    QVERIFY(linesOf(decoded(readFile(m_dictionary))).contains("kiwi"));
    QVERIFY(!QFile::exists(lockPath));
}

QTEST_GUILESS_MAIN(tst_DictionaryLock)
#include "tst_DictionaryLock.moc"
