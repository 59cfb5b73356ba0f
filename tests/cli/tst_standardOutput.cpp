// SPDX-License-Identifier: GPL-3.0-or-later
// Output that the system refuses is an error: /dev/full takes no byte, as
// a full disk does, and a command that reported success would leave its
// caller an empty or cut file.

#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_standardOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void refusedOutputIsAnError_data();
    void refusedOutputIsAnError();

private:
    QTemporaryDir m_dir;
};

void tst_standardOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("words.db")), encoded(wordFile({"hello", "help", "world"}))));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("text.txt")), "hello wrld\r\n"));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("clean.txt")), "hello world\r\n"));
}

void tst_standardOutput::refusedOutputIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("statusWithRoom");
    // "@name" stands for a file of the test's folder.
    QTest::newRow("dict dump") << QStringList{"dict", "dump", "@words.db"} << 0;
    QTest::newRow("suggest") << QStringList{"suggest", "--dictionary", "@words.db", "helo"} << 1;
    QTest::newRow("suggest --near")
        << QStringList{"suggest", "--near", "--dictionary", "@words.db", "helo"} << 1;
    QTest::newRow("suggest --json")
        << QStringList{"suggest", "--json", "--dictionary", "@words.db", "helo"} << 1;
    // --report: the report goes to standard output as well.
    QTest::newRow("check with entries")
        << QStringList{"check", "--report", "--dictionary", "@words.db", "@text.txt"} << 1;
    QTest::newRow("check, clean")
        << QStringList{"check", "--report", "--dictionary", "@words.db", "@clean.txt"} << 0;
    QTest::newRow("check, two files")
        << QStringList{"check", "--dictionary", "@words.db", "@text.txt", "@clean.txt"} << 1;
    QTest::newRow("check --json")
        << QStringList{"check", "--json", "--dictionary", "@words.db", "@text.txt"} << 1;
    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("he3 --help") << QStringList{"he3", "--help"} << 0;
    QTest::newRow("--version") << QStringList{"--version"} << 0;
}

void tst_standardOutput::refusedOutputIsAnError()
{
    QFETCH(QStringList, args);
    QFETCH(int, statusWithRoom);
    for (QString &arg : args) {
        if (arg.startsWith(QLatin1Char('@')))
            arg = m_dir.filePath(arg.mid(1));
    }
    // With room for it the command prints something and exits as it does.
    const Run withRoom = runProgram(QStringLiteral(PENWICK_SPELL), args);
    QCOMPARE(withRoom.exitCode, statusWithRoom);
    QVERIFY(!withRoom.out.isEmpty());
    // Without --report check's reports go to standard error, and stay there.
    const bool reportsApart = args[0] == QLatin1String("check") && !args.contains(QLatin1String("--report"))
            && !args.contains(QLatin1String("--json"));
    if (reportsApart)
        QVERIFY(withRoom.err.contains(" words checked: "));
    else
        QCOMPARE(withRoom.err, QByteArray());

    const Run full = runProgram(QStringLiteral(PENWICK_SPELL), args, [](QProcess &process) {
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    });
    QCOMPARE(full.exitCode, 2);
    QCOMPARE(full.err, (reportsApart ? withRoom.err : QByteArray())
                               + "penwick-spell: standard output: No space left on device\n");
}

QTEST_GUILESS_MAIN(tst_standardOutput)
#include "tst_standardOutput.moc"
