// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the he3 subcommand as a child process and checks its exit code, both output streams and the
// files it leaves. Qt Test calls each test function once per row of its _data() partner, and the
// tests that touch files make a new temporary folder for each row. A conversion that works exits
// with 0 and prints nothing; the failures tried here exit with 2 and explain themselves on
// standard error. The encoded sample serves as the expected result of encoding, as the input of
// decoding and, with one byte changed, as damaged input.
const QByteArray abracadabra =
    QByteArray::fromHex("48 45 33 0D 66 0B 00 00 00 05 00 61 01 62 03 63 03 64 03 72 03 BA 07 1A 73 0D");

Run runTool(const QStringList &args)
{
    return runProgram(QStringLiteral(PENWICK_SPELL), QStringList{QStringLiteral("he3")} + args);
}

} // namespace

class tst_he3Command : public QObject
{
    Q_OBJECT

private slots:
    void convertsFiles_data();
    void convertsFiles();
    void failuresNameTheErrorAndChangeNothing_data();
    void failuresNameTheErrorAndChangeNothing();
    void helpExplainsBothCommands();
    void wrongArgumentsAreRefused_data();
    void wrongArgumentsAreRefused();
};

void tst_he3Command::convertsFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("encode") << "encode" << QByteArray("abracadabra") << abracadabra << false;
    QTest::newRow("encode in place") << "encode" << QByteArray("abracadabra") << abracadabra << true;
    QTest::newRow("decode") << "decode" << abracadabra << QByteArray("abracadabra") << false;
    QTest::newRow("decode in place") << "decode" << abracadabra << QByteArray("abracadabra") << true;
    QTest::newRow("encode one value") << "encode" << QByteArray("aaaa") << QByteArray("HE0\raaaa") << true;
}

void tst_he3Command::convertsFiles()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    // In place, source and destination are one path, so the result is right only if the source was
    // read before it was overwritten.
    const QString out = inPlace ? in : dir.filePath(QStringLiteral("out"));
    QVERIFY(writeFile(in, input));
    // No expected output is near 4096 bytes long, so a tool that overwrote without truncating
    // would leave x bytes behind and fail the last comparison.
    if (!inPlace)
        QVERIFY(writeFile(out, QByteArray(4096, 'x'))); // older, longer contents
    const Run run = runTool({command, in, out});
    // QCOMPARE leaves the function at the first mismatch, so comparing standard error first makes
    // a failed run show the tool's own message.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile(out), output);
}

void tst_he3Command::failuresNameTheErrorAndChangeNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("input"); // null: no such file
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("decode, missing source")
        << "decode" << QByteArray() << QByteArray("clsHuffman.DecodeFile(): Source file does not exist\n");
    QTest::newRow("encode, missing source")
        << "encode" << QByteArray() << QByteArray("clsHuffman.EncodeFile(): Source file does not exist\n");
    QTest::newRow("decode, plain text")
        << "decode" << QByteArray("word\r\n")
        << QByteArray("HuffmanDecode(): The data either was not compressed with HE3 or is corrupt "
                      "(identification string not found)\n");
    QByteArray badChecksum = abracadabra;
    // Byte 4 is 0x66 in the good sample, so 0 is a real change. The bytes before it stay intact,
    // which lets the run get past the identification string to the checksum.
    badChecksum[4] = 0;
    QTest::newRow("decode, wrong checksum")
        << "decode" << badChecksum
        << QByteArray("clsHuffman.Decode(): The data might be corrupted (checksum did not match "
                      "expected value)\n");
}

void tst_he3Command::failuresNameTheErrorAndChangeNothing()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // Only a null array means no file; an empty one that is not null would be written as an empty
    // file.
    if (!input.isNull())
        QVERIFY(writeFile(in, input));
    QVERIFY(writeFile(out, "kept"));
    // The second pass names the source as its own destination, so a failed conversion in place
    // must neither change the input nor create a missing one.
    for (const QString &dest : {out, in}) {
        const Run run = runTool({command, in, dest});
        QCOMPARE(run.err, message);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.exitCode, 2);
    }
    QCOMPARE(readFile(out), QByteArray("kept"));
    QCOMPARE(readFile(in), input.isNull() ? QByteArray("<missing>") : input);
}

void tst_he3Command::helpExplainsBothCommands()
{
    const Run run = runTool({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("he3 encode IN OUT"));
    QVERIFY(run.out.contains("he3 decode IN OUT"));
    QVERIFY(run.out.contains("same path"));
}

void tst_he3Command::wrongArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    // runTool() still puts he3 in front, so this row runs the subcommand with nothing after it.
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"pack", "a", "b"};
    QTest::newRow("one path") << QStringList{"encode", "a"};
    QTest::newRow("three paths") << QStringList{"decode", "a", "b", "c"};
}

void tst_he3Command::wrongArgumentsAreRefused()
{
    QFETCH(QStringList, args);
    const Run run = runTool(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("Usage: penwick-spell he3"));
    QCOMPARE(run.out, QByteArray());
}

QTEST_GUILESS_MAIN(tst_he3Command)
#include "tst_he3Command.moc"
