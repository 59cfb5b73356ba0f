// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionaries too large for the memory or the 32-bit counts: each ends in
// an error with its message, never in an abort.

#include "TestFiles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

namespace {

// Room for the program and a decoded dictionary of some tens of megabytes,
// not for an index of millions of words (16 bytes each).
constexpr rlim_t memoryLimit = 300 * 1024 * 1024;

// Runs the program under the memory limit.
Run runLimited(const QString &program, const QStringList &args)
{
    return runProgram(program, args, [](QProcess &process) {
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer reserves terabytes of address space, so no limit
        // can be set on it; its own limit on one allocation stands in.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS"))
                               + QStringLiteral(":max_allocation_size_mb=%1:allocator_may_return_null=1")
                                     .arg(memoryLimit / 3 >> 20));
        process.setProcessEnvironment(environment);
#else
        process.setChildProcessModifier([] {
            const rlimit limit{memoryLimit, memoryLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        });
#endif
    });
}

} // namespace

class tst_LargeDictionaries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dictionaryBeyondTheMemoryIsAnError_data();
    void dictionaryBeyondTheMemoryIsAnError();
    void dictionaryOver2GiBIsRefusedWithItsLength_data();
    void dictionaryOver2GiBIsRefusedWithItsLength();

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
};

void tst_LargeDictionaries::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(path("doc.txt"), "hello world\r\n"));
    // Thirty-two million empty words in an 8 MiB container: before the load
    // refused them up front it took 22 bytes of memory a word.
    QVERIFY(writeFile(path("empty-words.db"), encoded(QByteArray("\r\n").repeated(32 << 20))));
    // Sixteen million real words, whose index needs 256 MiB.
    QVERIFY(writeFile(path("many-words.db"), encoded(QByteArray("a\r\n").repeated(16 << 20))));
}

void tst_LargeDictionaries::dictionaryBeyondTheMemoryIsAnError_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QByteArray>("message");
    const QString spell = QStringLiteral(PENWICK_SPELL);
    const QString probe = QStringLiteral(PENWICK_LOAD_PROBE);
    // The tool prints SOURCE: DESCRIPTION; the editor's message ends with
    // the description, and the probe then tells it is still running.
    const QByteArray emptyWord = "Index out of range: the word at position 0 is empty and cannot be "
                                 "indexed\n";
    const QByteArray outOfMemory = "Out of memory\n";
    const QByteArray running = "still running\n";
    QTest::newRow("penwick-spell, empty words") << spell << "empty-words.db" << "Penwick: " + emptyWord;
    QTest::newRow("penwick-spell, too many words") << spell << "many-words.db" << "Penwick: " + outOfMemory;
    QTest::newRow("editor's load, empty words")
        << probe << "empty-words.db" << "The error message was: " + emptyWord + running;
    QTest::newRow("editor's load, too many words")
        << probe << "many-words.db" << "The error message was: " + outOfMemory + running;
}

void tst_LargeDictionaries::dictionaryBeyondTheMemoryIsAnError()
{
    QFETCH(QString, program);
    QFETCH(QString, dictionary);
    QFETCH(QByteArray, message);
#if defined(__SANITIZE_ADDRESS__)
    if (message.contains("Out of memory"))
        QSKIP("AddressSanitizer ends the program when new fails instead of throwing "
              "std::bad_alloc, so a failed allocation cannot be caught in this build");
#endif
    const bool tool = program == QStringLiteral(PENWICK_SPELL);
    const QStringList args = tool ? QStringList{"check", "--dictionary", path(qPrintable(dictionary)),
                                                path("doc.txt")}
                                  : QStringList{path(qPrintable(dictionary))};
    const Run run = runLimited(program, args);
    QCOMPARE(run.exitCode, tool ? 2 : 0);
    const QByteArray told = tool ? run.err : run.out;
    QVERIFY2(told.endsWith(message), told.constData());
}

void tst_LargeDictionaries::dictionaryOver2GiBIsRefusedWithItsLength_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("check") << QStringList{"check", "--dictionary", "huge.db", "doc.txt"};
    QTest::newRow("dict add") << QStringList{"dict", "add", "huge.db", "kiwi"};
}

void tst_LargeDictionaries::dictionaryOver2GiBIsRefusedWithItsLength()
{
    QFETCH(QStringList, args);
    // A sparse file: its length is all that is ever looked at.
    QFile huge(path("huge.db"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(2147483656));
    huge.close();
    for (QString &arg : args) {
        if (arg.contains(QLatin1Char('.')))
            arg = path(qPrintable(arg));
    }
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL), args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("2147483656 bytes, more than 2147483647"), run.err.constData());
    QCOMPARE(QFileInfo(huge).size(), 2147483656);
}

QTEST_GUILESS_MAIN(tst_LargeDictionaries)
#include "tst_LargeDictionaries.moc"
