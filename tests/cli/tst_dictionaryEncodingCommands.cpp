// SPDX-License-Identifier: GPL-3.0-or-later
// penwick-spell on a dictionary written in Windows-1252 and on the same
// words in UTF-8.

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks how dict dump, check, dict add and dict build handle word lists stored in UTF-8 and in
// Windows-1252, and that a list keeps its encoding when it is changed or built anew. The two
// fixture dictionaries are only read: a test that writes works on a copy or a new file in its own
// temporary directory. Stored lists are compared through decoded() and encoded(), or byte for byte
// where nothing may change.
QString fixture(const char *name)
{
    return QStringLiteral(PENWICK_FIXTURES "/dictionary/") + QLatin1String(name);
}

const QString utf8Dictionary = fixture("accents-utf8.db");
const QString windows1252Dictionary = fixture("accents-windows1252.db");

Run spell(const QStringList &args)
{
    return runProgram(QStringLiteral(PENWICK_SPELL), args);
}

// dict add with a word given byte for byte (printf's escapes), which a
// QString argument could not carry.
Run addRawWord(const QString &dictionary, const QString &printfWord)
{
    // bash sees the program as $0, the dictionary as $1 and the word as $2, and printf turns
    // caf\351 into c, a, f and the byte 0xE9. The word is printf's format, so a percent sign in it
    // would be taken as a directive, and the command substitution drops newlines at its end. exec
    // puts the program in the shell's place, so the exit code is its own.
    return runProgram(QStringLiteral("bash"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" dict add \"$1\" \"$(printf \"$2\")\""),
                       QStringLiteral(PENWICK_SPELL), dictionary, printfWord});
}

} // namespace

class tst_dictionaryEncodingCommands : public QObject
{
    Q_OBJECT

private slots:
    void dumpPrintsTheWordsInTheSystemCodePage();
    void checkFindsTheWordsOfAWindows1252List_data();
    void checkFindsTheWordsOfAWindows1252List();
    void addKeepsAWindows1252ListInItsEncoding();
    void buildLowerCasesAWindows1252ListInItsEncoding();
    void addRefusesAWordThatIsNotText_data();
    void addRefusesAWordThatIsNotText();
};

void tst_dictionaryEncodingCommands::dumpPrintsTheWordsInTheSystemCodePage()
{
    const Run utf8 = spell({"dict", "dump", utf8Dictionary});
    QCOMPARE(utf8.exitCode, 0);
    QVERIFY(utf8.out.startsWith("caf\xc3\xa9\r\nna\xc3\xafve\r\nz\xc3\xbcrich\r\n"));
    const Run windows1252 = spell({"dict", "dump", windows1252Dictionary});
    QCOMPARE(windows1252.exitCode, 0);
    // The stored bytes differ, but both lists must be printed as the same UTF-8.
    QCOMPARE(windows1252.out, utf8.out);
}

void tst_dictionaryEncodingCommands::checkFindsTheWordsOfAWindows1252List_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("UTF-8 text") << fixture("accents-document-utf8.txt");
    QTest::newRow("Windows-1252 text") << fixture("accents-document-windows1252.txt");
}

void tst_dictionaryEncodingCommands::checkFindsTheWordsOfAWindows1252List()
{
    QFETCH(QString, document);
    const Run run = spell({"check", "--json", "--dictionary", windows1252Dictionary, document});
    QCOMPARE(run.exitCode, 0);
    // Compared as raw bytes, so the order of the keys and the spacing count too.
    QCOMPARE(run.out, QByteArray("{\"entries\": [], \"tokens\": 11, \"entries_count\": 0, \"percent\": 0, "
                                 "\"dictionary_words\": 12}\n"));
}

void tst_dictionaryEncodingCommands::addKeepsAWindows1252ListInItsEncoding()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("words.db"));
    const QByteArray original = readFile(windows1252Dictionary);
    QVERIFY(writeFile(path, original));

    QCOMPARE(spell({"dict", "add", path, QStringLiteral("Crêpe")}).exitCode, 0);
    // The word is stored in lower case, at the end, with ê as the single byte 0xEA; in UTF-8 it
    // would take two.
    const QByteArray added = encoded(decoded(original) + "cr\xeape\r\n");
    QCOMPARE(readFile(path), added);

    // Windows-1252 has no Ω, so the word is refused and the file must stay as the first add left
    // it.
    const Run refused = spell({"dict", "add", path, QStringLiteral("Ωmega")});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("Windows-1252"), refused.err.constData());
    QCOMPARE(readFile(path), added);
}

void tst_dictionaryEncodingCommands::buildLowerCasesAWindows1252ListInItsEncoding()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString list = dir.filePath(QStringLiteral("list.txt"));
    const QString built = dir.filePath(QStringLiteral("words.db"));
    QVERIFY(writeFile(list, "CAF\xc9\n\x8cUVRE\ncaf\xe9\nZ\xfcrich\n"));
    QCOMPARE(spell({"dict", "build", "--lowercase", list, built}).exitCode, 0);
    // Four lines become three words: CAFÉ turns into café, which the third line repeats. Œ goes
    // from 0x8C to 0x9C, a pair that Latin-1 does not have, so lower-casing by Latin-1 rules would
    // miss it.
    QCOMPARE(decoded(readFile(built)), QByteArray("caf\xe9\r\n\x9cuvre\r\nz\xfcrich\r\n"));
    const Run dump = spell({"dict", "dump", built});
    QCOMPARE(dump.out, QByteArray("caf\xc3\xa9\r\n\xc5\x93uvre\r\nz\xc3\xbcrich\r\n"));
}

void tst_dictionaryEncodingCommands::addRefusesAWordThatIsNotText_data()
{
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("told");
    QTest::newRow("Latin-1 byte, UTF-8 list")
        << utf8Dictionary << QStringLiteral("caf\\351")
        << QByteArray("The word \"caf\\xE9\" cannot be added: its byte 0xE9 is not valid UTF-8");
    // 0xE9 is é in this list's encoding, yet the word is refused all the same: the argument must
    // be UTF-8 whatever the list is in.
    QTest::newRow("Latin-1 byte, Windows-1252 list")
        << windows1252Dictionary << QStringLiteral("caf\\351")
        << QByteArray("The word \"caf\\xE9\" cannot be added: its byte 0xE9 is not valid UTF-8");
    // The valid é is kept as it is; the first bad byte is the one named.
    QTest::newRow("sequence cut off at the end")
        << utf8Dictionary << QStringLiteral("\\303\\251t\\303")
        << QByteArray("The word \"\xc3\xa9t\\xC3\" cannot be added: its byte 0xC3 is not valid UTF-8");
    // Octal 377 and 200 are 0xFF and 0x80. Both are shown escaped in the word, but only the first
    // is named as the cause.
    QTest::newRow("two bad bytes")
        << utf8Dictionary << QStringLiteral("a\\377b\\200")
        << QByteArray("The word \"a\\xFFb\\x80\" cannot be added: its byte 0xFF is not valid UTF-8");
}

void tst_dictionaryEncodingCommands::addRefusesAWordThatIsNotText()
{
    QFETCH(QString, dictionary);
    QFETCH(QString, word);
    QFETCH(QByteArray, told);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("words.db"));
    const QByteArray original = readFile(dictionary);
    QVERIFY(writeFile(path, original));

    const Run run = addRawWord(path, word);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, "penwick-spell: " + told + "\n");
    QCOMPARE(readFile(path), original);
    // A valid word given the same way is added: the refusal is the byte's.
    QCOMPARE(addRawWord(path, QStringLiteral("caf\\303\\251")).exitCode, 0);
    // The same UTF-8 argument ends up as two bytes for é in one list and one byte in the other.
    QVERIFY(decoded(readFile(path)).endsWith(dictionary == utf8Dictionary ? "caf\xc3\xa9\r\n"
                                                                          : "caf\xe9\r\n"));
}

QTEST_GUILESS_MAIN(tst_dictionaryEncodingCommands)
#include "tst_dictionaryEncodingCommands.moc"
