// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionaries written in Windows-1252 beside those in the system code page
// (UTF-8 here): the fixtures hold the same words in both.

#include "dictionary/DictionaryText.h"
#include "dictionary/mdSpellcheck.h"
#include "TestFiles.h"

#include "app/DocumentCodec.h"
#include "platform/Prompter.h"
#include "platform/RuntimeError.h"
#include "platform/UrlOpener.h"
#include "spell/DocumentCheck.h"
#include "spell/SpellFixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// PENWICK_FIXTURES has to be a plain string literal, as it is joined to the one beside it at
// compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(PENWICK_FIXTURES "/dictionary/") + name;
}

const QString utf8Dictionary = fixture(QStringLiteral("accents-utf8.db"));
const QString windows1252Dictionary = fixture(QStringLiteral("accents-windows1252.db"));

// The fixtures' words, as the lookups see them.
const QList<QByteArray> fixtureWords{"caf\xc3\xa9",   "na\xc3\xafve",   "z\xc3\xbcrich", "cr\xc3\xa8me",
                                     "br\xc3\xbbl\xc3\xa9" "e", "\xc5\x93uvre", "fa\xc3\xa7" "ade",
                                     "serves",        "as",             "its",           "in",
                                     "the"};

} // namespace

// Every row works in a temporary folder of its own: start() puts a copy of a fixture there and
// loads it, so AddWord changes that copy and leaves the fixture as it was.
class tst_DictionaryText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just once for each test
    // function.
    void init();
    void cleanup();

    void encodingIsTheOneDocumentsGet_data();
    void encodingIsTheOneDocumentsGet();
    void bothEncodingsLoadTheSameWords_data();
    void bothEncodingsLoadTheSameWords();
    void documentsOfEitherEncodingAreCheckedAgainstEither_data();
    void documentsOfEitherEncodingAreCheckedAgainstEither();
    void addKeepsTheFileInItsEncoding_data();
    void addKeepsTheFileInItsEncoding();
    void wordWindows1252CannotHoldIsRefused_data();
    void wordWindows1252CannotHoldIsRefused();

private:
    // A copy of a fixture as the default dictionary, started.
    void start(Dictionary &dict, const QString &fixturePath);
    // Looks into m_dir, so it can be called only between init() and cleanup().
    QString defaultPath() const { return defaultDictionaryPath(m_dir->path()); }
    DictionaryHost host() { return {m_prompter, m_opener, m_dir->path()}; }

    // A pointer, so that each row can have a new folder; destroying the QTemporaryDir deletes the
    // old one with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompter m_prompter;
    ScriptedUrlOpener m_opener;
};

void tst_DictionaryText::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Fresh objects drop what an earlier row recorded; otherwise the checks that nothing was asked
    // could fail for a question of another row.
    m_prompter = ScriptedPrompter();
    m_opener = ScriptedUrlOpener();
}

void tst_DictionaryText::cleanup()
{
    m_dir.reset();
}

void tst_DictionaryText::start(Dictionary &dict, const QString &fixturePath)
{
    QVERIFY(writeFile(defaultPath(), readFile(fixturePath)));
    // No path is given, so the load must find the copy at defaultPath() by itself; the copy
    // therefore has to be written first.
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    QVERIFY(m_prompter.asked.isEmpty());
}

void tst_DictionaryText::encodingIsTheOneDocumentsGet_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("windows1252");
    // Empty and ASCII text reads the same in both encodings and counts as UTF-8. Windows-1252 is
    // the answer only for bytes that are not valid UTF-8.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("ASCII") << QByteArray("cat\r\n") << false;
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\r\n") << false;
    QTest::newRow("beyond the BMP") << QByteArray("\xf0\x9f\x98\x80\r\n") << false;
    // The literal is split because a hex escape takes in all hex digits that follow: \xbf would
    // swallow the "ca" of "cat".
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf" "cat\r\n") << false;
    // In UTF-8, E9 opens a three-byte sequence, but a CR follows instead of a continuation byte.
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n") << true;
    // 9C is a continuation byte with nothing before it to continue; in Windows-1252 it is œ, in
    // Latin-1 a control character.
    QTest::newRow("Windows-1252 beyond Latin-1") << QByteArray("\x9cuvre\r\n") << true;
    // C0 AF would give 2F, a slash, which fits in one byte; UTF-8 forbids the longer form.
    QTest::newRow("overlong") << QByteArray("\xc0\xaf\r\n") << true;
    // ED A0 80 would give U+D800, half of a UTF-16 pair and no character of its own.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80\r\n") << true;
    // F4 90 80 80 would give U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80\r\n") << true;
    // C3 announces one more byte, but the text ends there.
    QTest::newRow("cut off at the end") << QByteArray("cat\r\ncaf\xc3") << true;
}

void tst_DictionaryText::encodingIsTheOneDocumentsGet()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, windows1252);
    QCOMPARE(dictionaryEncodingOf(text) == DictionaryEncoding::Windows1252, windows1252);
    // Both functions are held to the same expected value, so a change to the detection in one of
    // them alone fails here.
    QCOMPARE(decodeDocument(text).encoding == DocumentEncoding::Windows1252, windows1252);
}

void tst_DictionaryText::bothEncodingsLoadTheSameWords_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("windows1252");
    QTest::newRow("UTF-8") << utf8Dictionary << false;
    QTest::newRow("Windows-1252") << windows1252Dictionary << true;
}

void tst_DictionaryText::bothEncodingsLoadTheSameWords()
{
    QFETCH(QString, path);
    QFETCH(bool, windows1252);
    // Guards the fixtures themselves: were both saved in one encoding, the two rows would test the
    // same thing. The container is decoded first, as the encoding is that of the text inside.
    QCOMPARE(dictionaryEncodingOf(decoded(readFile(path))) == DictionaryEncoding::Windows1252, windows1252);
    Dictionary dict;
    start(dict, path);
    // The words in memory are UTF-8 whichever file they came from: the byte E9 of the Windows-1252
    // list must arrive as C3 A9.
    QCOMPARE(*dict.words, WordList(fixtureWords));
    // Twelve words counted from 0.
    QCOMPARE(dict.lastIndex, 11);
    QCOMPARE(FindWord(dict.words, dict.index, "z\xc3\xbcrich"), 2);
    QCOMPARE(FindWord(dict.words, dict.index, "\xc5\x93uvre"), 5);
    // Accents are not folded: "zurich" must not find "zürich".
    QCOMPARE(FindWord(dict.words, dict.index, "zurich"), -1);
}

void tst_DictionaryText::documentsOfEitherEncodingAreCheckedAgainstEither_data()
{
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("document");
    const QString utf8Document = fixture(QStringLiteral("accents-document-utf8.txt"));
    const QString windows1252Document = fixture(QStringLiteral("accents-document-windows1252.txt"));
    QTest::newRow("UTF-8 text, UTF-8 list") << utf8Dictionary << utf8Document;
    QTest::newRow("UTF-8 text, Windows-1252 list") << windows1252Dictionary << utf8Document;
    QTest::newRow("Windows-1252 text, UTF-8 list") << utf8Dictionary << windows1252Document;
    QTest::newRow("Windows-1252 text, Windows-1252 list") << windows1252Dictionary << windows1252Document;
}

// A naïve café in Zürich serves crème brûlée as its œuvre.
void tst_DictionaryText::documentsOfEitherEncodingAreCheckedAgainstEither()
{
    QFETCH(QString, dictionary);
    QFETCH(QString, document);
    Dictionary dict;
    start(dict, dictionary);
    const CheckResult result = checkText(decodeDocumentWithCrLf(readFile(document)), dict, usLocale());
    // The count shows that the words were really seen; an empty result list alone would also come
    // from a check that found no words. "A" is counted and not reported, though the list lacks it,
    // and "Zürich" passes through the list's "zürich".
    QCOMPARE(result.tokens, 11);
    QCOMPARE(result.entries, QStringList());
    // The same words without their accents are not in the list.
    QCOMPARE(checkText(QStringLiteral("Zurich naive cafe"), dict, usLocale()).entries,
             QStringList({"Zurich", "naive", "cafe"}));
}

void tst_DictionaryText::addKeepsTheFileInItsEncoding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("Windows-1252, Latin-1 letter") << windows1252Dictionary << "Crêpe" << QByteArray("cr\xeape");
    // Lower case comes before the encoding: Œ becomes œ, which is 9C in Windows-1252.
    QTest::newRow("Windows-1252, letter beyond Latin-1") << windows1252Dictionary << "ŒIL" << QByteArray("\x9cil");
    QTest::newRow("Windows-1252, ASCII") << windows1252Dictionary << "Kiwi" << QByteArray("kiwi");
    QTest::newRow("UTF-8") << utf8Dictionary << "Crêpe" << QByteArray("cr\xc3\xaape");
    QTest::newRow("UTF-8, beyond Windows-1252") << utf8Dictionary << "Ωmega" << QByteArray("\xcf\x89mega");
}

void tst_DictionaryText::addKeepsTheFileInItsEncoding()
{
    QFETCH(QString, path);
    QFETCH(QString, word);
    QFETCH(QByteArray, stored);
    Dictionary dict;
    start(dict, path);
    AddWord(dict, word, host());
    // The old text must stay byte for byte, with only the new word and its separator behind it.
    // Whole containers are compared, so encoding the same text must give the same bytes each time.
    QCOMPARE(readFile(defaultPath()), encoded(decoded(readFile(path)) + stored + "\r\n"));
    QCOMPARE(dict.lastIndex, 12);
    // The file may hold "cr\xeape", but the lookup takes UTF-8, "cr\xc3\xaape", and finds it right
    // after the old last word, 11.
    QCOMPARE(FindWord(dict.words, dict.index, word.toLower().toUtf8()), 12);
    QVERIFY(m_prompter.asked.isEmpty());
}

void tst_DictionaryText::wordWindows1252CannotHoldIsRefused_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("missing");
    QTest::newRow("Greek") << "Ωmega" << "ω";
    // Neither character fits; the message names just the first.
    QTest::newRow("Japanese") << "日本" << "日";
    // é fits, as E9. The emoji is two UTF-16 units, and the message must show them together, not
    // half of the pair.
    QTest::newRow("beyond the BMP, after letters that fit") << "é😀" << "😀";
}

void tst_DictionaryText::wordWindows1252CannotHoldIsRefused()
{
    QFETCH(QString, word);
    QFETCH(QString, missing);
    Dictionary dict;
    start(dict, windows1252Dictionary);
    try {
        AddWord(dict, word, host());
        QFAIL("a word that Windows-1252 cannot hold reached the file");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Source, QStringLiteral("AddWord"));
        // The word is quoted in lower case, hence ω for "Ωmega". The three-argument arg() fills
        // all places in one pass, so a percent sign in the path is not taken for a place marker.
        QCOMPARE(error.Description,
                 QStringLiteral("The word \"%1\" cannot be added: the dictionary %2 is written in "
                                "Windows-1252, which has no \"%3\"")
                     .arg(word.toLower(), QDir::toNativeSeparators(defaultPath()), missing));
    }
    // The refusal has to come before anything is written.
    QCOMPARE(readFile(defaultPath()), readFile(windows1252Dictionary));
    // Hidden files are listed too, so that a leftover temporary or lock file would show up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Dictionary.db")});
    // The list in memory must not gain the refused word either.
    QCOMPARE(*dict.words, WordList(fixtureWords));
}

QTEST_GUILESS_MAIN(tst_DictionaryText)
#include "tst_DictionaryText.moc"
