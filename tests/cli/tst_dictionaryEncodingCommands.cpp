// penwick-spell on a dictionary written in Windows-1252 and on the same
// words in UTF-8.

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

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
};

void tst_dictionaryEncodingCommands::dumpPrintsTheWordsInTheSystemCodePage()
{
    const Run utf8 = spell({"dict", "dump", utf8Dictionary});
    QCOMPARE(utf8.exitCode, 0);
    QVERIFY(utf8.out.startsWith("caf\xc3\xa9\r\nna\xc3\xafve\r\nz\xc3\xbcrich\r\n"));
    const Run windows1252 = spell({"dict", "dump", windows1252Dictionary});
    QCOMPARE(windows1252.exitCode, 0);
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
    const QByteArray added = encoded(decoded(original) + "cr\xeape\r\n");
    QCOMPARE(readFile(path), added);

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
    QCOMPARE(decoded(readFile(built)), QByteArray("caf\xe9\r\n\x9cuvre\r\nz\xfcrich\r\n"));
    const Run dump = spell({"dict", "dump", built});
    QCOMPARE(dump.out, QByteArray("caf\xc3\xa9\r\n\xc5\x93uvre\r\nz\xc3\xbcrich\r\n"));
}

QTEST_GUILESS_MAIN(tst_dictionaryEncodingCommands)
#include "tst_dictionaryEncodingCommands.moc"
