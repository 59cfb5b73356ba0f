// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's commands when memory runs out: each ends in the
// out-of-memory message with the program running and the document as it
// was, never in an abort. The commands run in editorMemoryProbe under a
// memory limit a given number of MiB above what the probe has mapped once
// its document and dictionary are in place.

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class tst_EditorMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void commandOutOfMemoryLeavesTheDocument_data();
    void commandOutOfMemoryLeavesTheDocument();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void tst_EditorMemory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QByteArray line;
    while (line.size() < 20'000'000)
        line += "words without end ";
    QVERIFY(writeFile(path("line.txt"), line));
    QVERIFY(writeFile(path("lines.txt"), line.left(999).append("\r\n").repeated(5000)));
    // Three million words of five letters, beside the words of the probe's
    // document: "wrng" is wrong, and "wing" is its suggestion.
    QByteArray words = "a\r\nwing\r\nword\r\n";
    char word[] = "aaaaa\r\n";
    for (int n = 0; n < 3'000'000; ++n) {
        words.append(word, 7);
        for (int at = 4; at >= 0 && ++word[at] > 'z'; --at)
            word[at] = 'a';
    }
    QVERIFY(writeFile(path("words/Dictionary.db"), encoded(words)));
}

void tst_EditorMemory::commandOutOfMemoryLeavesTheDocument_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("begins");
    QTest::addColumn<QByteArray>("ends");
    const QString line = path(QStringLiteral("line.txt"));
    const QString saved = path(QStringLiteral("saved.txt"));
    const QString words = path(QStringLiteral("words"));
    const QByteArray notOpened = "Penwick: Save changes to Document?\nError: The file \""
                                 + line.toUtf8() + "\" could not be opened.\nOut of memory\n";
    const QByteArray notSaved =
        "Error: The file \"" + saved.toUtf8() + "\" could not be saved.\nOut of memory\n";
    const QByteArray unchanged = "still running\ndocument unchanged\n";
    const QByteArray outOfMemory = "Error: Out of memory\n";

    // Open fails while the file is read, decoded, or given to the editor.
    QTest::newRow("Open, reading") << QStringList{"8", "open", line} << notOpened << unchanged;
    QTest::newRow("Open, decoding") << QStringList{"64", "open", line} << notOpened << unchanged;
    QTest::newRow("Open, into the editor")
        << QStringList{"150", "open", line} << notOpened << unchanged;
    QTest::newRow("Save of a giant line")
        << QStringList{"40", "save", line, saved} << notSaved << unchanged;
    // The text stays in the editor it was in, which is shown again.
    QTest::newRow("Word Wrap") << QStringList{"8", "wrap", path(QStringLiteral("lines.txt"))}
                               << outOfMemory << unchanged + "wrap unchanged\n";
    // The dictionary is loaded; grouping it for the suggestions runs out.
    // With the memory back, the suggestions are whole.
    // (The suggestions themselves are compared with a run without the limit.)
    QTest::newRow("first Check Spelling")
        << QStringList{"160", "check", words} << outOfMemory
        << unchanged;
    QTest::newRow("Add, then the suggestions")
        << QStringList{"150", "add", words} << outOfMemory
        << "Penwick: wrng added to Database!\n" + unchanged;
}

void tst_EditorMemory::commandOutOfMemoryLeavesTheDocument()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, begins);
    QFETCH(QByteArray, ends);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves terabytes of address space, so no memory limit can be "
          "set on the probe");
#endif
    const Run run = runProgram(QStringLiteral(PENWICK_EDITOR_MEMORY_PROBE), args);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(begins), run.out.constData());
    if (args[1] == QLatin1String("check")) {
        // The suggestions after the failure are those of a run with room.
        QStringList roomy = args;
        roomy[0] = QStringLiteral("4000");
        const Run free = runProgram(QStringLiteral(PENWICK_EDITOR_MEMORY_PROBE), roomy);
        QCOMPARE(free.exitCode, 0);
        const qsizetype at = free.out.indexOf("suggestions for wrng: ");
        QVERIFY2(at >= 0 && free.out.contains("wing") && !free.out.contains("Out of memory"),
                 free.out.constData());
        QVERIFY2(run.out.endsWith(ends + free.out.mid(at)), run.out.constData());
    } else {
        QVERIFY2(run.out.endsWith(ends), run.out.constData());
    }
    if (args[1] == QLatin1String("save"))
        QVERIFY(!QFile::exists(path(QStringLiteral("saved.txt"))));
    if (args[1] == QLatin1String("add"))
        QVERIFY(decoded(readFile(path(QStringLiteral("words/Dictionary.db")))).endsWith("wrng\r\n"));
}

QTEST_GUILESS_MAIN(tst_EditorMemory)
#include "tst_EditorMemory.moc"
