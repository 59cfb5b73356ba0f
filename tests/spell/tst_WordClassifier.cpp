// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/WordClassifier.h"

#include "spell/SpellFixture.h"

#include <QTest>

using namespace WordClasses;

// Checks how single words are sorted into numbers, addresses, one-letter, valid and invalid words,
// and tests the helper predicates with tables of their own. Qt Test runs the private slots, and a
// slot with a matching _data slot runs once per row added there. QFETCH reads the columns by name,
// so names and types must agree between the two. ClassifyWord also rewrites its argument, so its
// table holds both the expected class and the expected text. Dictionaries are built inside the
// tests, so no state passes between rows.
class tst_WordClassifier : public QObject
{
    Q_OBJECT

private slots:
    void classifyWord_data();
    void classifyWord();
    void everyWordCountsAsFoundWithoutADictionary();
    void wordsOutsideAsciiAreLookedUpInTheCodePage();

    void isNumberWord_data();
    void isNumberWord();
    void isEmailOrWebpage_data();
    void isEmailOrWebpage();
    void stripPunctuationRemovesExactlyTheSet_data();
    void stripPunctuationRemovesExactlyTheSet();
    void startsWithCapital_data();
    void startsWithCapital();
    void articleFits_data();
    void articleFits();
};

// Together the rows fix the order of the checks: CR LF pairs go first, then comes the one-letter
// test, numbers and addresses are tried with their punctuation intact, and only then is
// punctuation stripped for the lookup.
void tst_WordClassifier::classifyWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("rewritten");

    // Apart from capital I, length alone decides: a lone comma gets the same class as a letter and
    // is not stripped to nothing.
    QTest::newRow("capital I") << "I" << validWord << "I";
    QTest::newRow("small i") << "i" << oneLetter << "i";
    QTest::newRow("small a") << "a" << oneLetter << "a";
    QTest::newRow("x") << "x" << oneLetter << "x";
    QTest::newRow("lone comma") << "," << oneLetter << ",";
    // The dictionary has no o'clock, so these two rows pass only through a special case that
    // ignores letter case but needs the exact text.
    QTest::newRow("o'clock") << "o'clock" << validWord << "o'clock";
    QTest::newRow("O'CLOCK") << "O'CLOCK" << validWord << "O'CLOCK";
    // Not in this dictionary: with its full stop it goes to the lookup.
    QTest::newRow("o'clock full stop") << "o'clock." << invalidWord << "o'clock";
    // The ending comes off before the rest is read as a number, so 21st is tested as 21. 3rd keeps
    // its ending, falls through to the lookup and is not found.
    QTest::newRow("ordinal st") << "21st" << number << "21st";
    QTest::newRow("ordinal ST") << "1ST" << number << "1ST";
    QTest::newRow("ordinal nd") << "22nd" << number << "22nd";
    QTest::newRow("ordinal th") << "100th" << number << "100th";
    QTest::newRow("rd is no ordinal ending") << "3rd" << invalidWord << "3rd";
    QTest::newRow("st alone") << "st" << invalidWord << "st";
    // Numbers must fit -32768 to 32767. Outside that range a word goes on to the lookup, and
    // -32769 loses its minus sign to the stripping on the way.
    QTest::newRow("largest short") << "32767" << number << "32767";
    QTest::newRow("beyond short") << "32768" << invalidWord << "32768";
    QTest::newRow("negative") << "-5" << number << "-5";
    QTest::newRow("below short") << "-32769" << invalidWord << "32769";
    QTest::newRow("date") << "7/14/2005" << number << "7/14/2005";
    QTest::newRow("time") << "10:30" << number << "10:30";
    // Colon, slash, dot and hyphen all belong to the stripped set, so the unchanged text shows
    // that an address is recognised before stripping.
    QTest::newRow("web address") << "http://example.com/a-b" << emailOrWebpage << "http://example.com/a-b";
    QTest::newRow("mail address") << "john@example.com" << emailOrWebpage << "john@example.com";
    QTest::newRow("stem s") << "cats" << validWord << "cats";
    QTest::newRow("stem s, capital, full stop") << "Cats." << validWord << "Cats";
    // Neither route finds CATS: cats is not listed, and a capital S is not taken off as an ending.
    QTest::newRow("stem ending is case-sensitive") << "CATS" << invalidWord << "CATS";
    QTest::newRow("stem ed") << "walked" << validWord << "walked";
    QTest::newRow("stem ally") << "magically" << validWord << "magically";
    QTest::newRow("compound") << "sunlight" << validWord << "sunlight";
    // Dropping the full stop and the CR LF gives endNext, which splits into the listed words end
    // and next.
    QTest::newRow("compound across a line break") << "end.\r\nNext" << validWord << "endNext";
    // Taking off the ending leaves nothing, and an empty stem counts as found. The full stop gets
    // the word past the one-letter test, which sees two characters.
    QTest::newRow("empty stem of s") << "s." << validWord << "s";
    QTest::newRow("empty stem of ed") << "ed" << validWord << "ed";
    QTest::newRow("empty stem of ally") << "ally" << validWord << "ally";
    QTest::newRow("wrong word loses its comma") << "Helo," << invalidWord << "Helo";
    QTest::newRow("number loses CR LF only") << "21st\r\n" << number << "21st";
    QTest::newRow("one letter after CR LF") << "\r\nI" << validWord << "I";
    // CR and LF go only as a pair. In the next row the first two characters are removed and the
    // second LF stays, so the lookup fails.
    QTest::newRow("lone CR stays") << "cat\r" << invalidWord << "cat\r";
    QTest::newRow("lone LF stays, CR LF goes") << "\r\n\ncat" << invalidWord << "\ncat";
    QTest::newRow("only punctuation") << "--" << validWord << "";
    QTest::newRow("empty") << "" << validWord << "";
    QTest::newRow("apostrophe kept") << "don't" << validWord << "don't";
    QTest::newRow("upper case looked up lower-cased") << "WALK" << validWord << "WALK";
}

// QFETCH makes a local copy, so the rewriting does not touch the table. The class comparison must
// stay first, because its call produces the text that the second one checks.
void tst_WordClassifier::classifyWord()
{
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, rewritten);
    // The table depends on exactly these words. Adding cats, for example, would let the stem row
    // pass without the stem rule.
    Dictionary dictionary = dictionaryOf({"cat", "walk", "magic", "sun", "light", "end", "next", "don't"});
    QCOMPARE(ClassifyWord(word, dictionary, usLocale()), wordClass);
    QCOMPARE(word, rewritten);
}

void tst_WordClassifier::everyWordCountsAsFoundWithoutADictionary()
{
    // No load got as far as indexing: every lookup fails, which counts as found.
    Dictionary none;
    // The same word is invalid in the classifyWord table; here it is valid, yet still loses its
    // comma.
    QString word = QStringLiteral("Helo,");
    QCOMPARE(ClassifyWord(word, none, usLocale()), validWord);
    QCOMPARE(word, QStringLiteral("Helo"));
}

void tst_WordClassifier::wordsOutsideAsciiAreLookedUpInTheCodePage()
{
    Dictionary dictionary = dictionaryOf({QStringLiteral("café"), QStringLiteral("naïve")});
    // Matching café requires É to be lower-cased along with the ASCII letters.
    QString word = QStringLiteral("CAFÉ!");
    QCOMPARE(ClassifyWord(word, dictionary, usLocale()), validWord);
    QCOMPARE(word, QStringLiteral("CAFÉ"));
    // The word is set afresh for each call because the call may rewrite it. This one is a compound
    // of both entries, the next a stem plus s.
    word = QStringLiteral("naïvecafé");
    QCOMPARE(ClassifyWord(word, dictionary, usLocale()), validWord);
    word = QStringLiteral("cafés");
    QCOMPARE(ClassifyWord(word, dictionary, usLocale()), validWord);
    // Accents count: a plain e does not match é.
    word = QStringLiteral("cafe");
    QCOMPARE(ClassifyWord(word, dictionary, usLocale()), invalidWord);
}

void tst_WordClassifier::isNumberWord_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("isNumber");
    const QLocale us = usLocale();
    const QLocale de(QLocale::German, QLocale::Germany);

    QTest::newRow("zero") << us << "0" << true;
    QTest::newRow("plus sign") << us << "+7" << true;
    QTest::newRow("leading zeros") << us << "007" << true;
    QTest::newRow("lowest short") << us << "-32768" << true;
    QTest::newRow("below lowest") << us << "-32769" << false;
    QTest::newRow("large") << us << "100000" << false;
    QTest::newRow("grouped") << us << "1,000" << true;
    QTest::newRow("fraction") << us << "3.5" << true;
    QTest::newRow("sentence end") << us << "2005." << true;
    // The range is tested after rounding: 32767.4 becomes 32767 and fits. Halves go to the even
    // neighbour, so 32767.5 becomes 32768 and fails, while -32768.5 becomes -32768 and passes.
    QTest::newRow("rounds into range") << us << "32767.4" << true;
    QTest::newRow("half rounds to even, out") << us << "32767.5" << false;
    QTest::newRow("half rounds to even, in") << us << "-32768.5" << true;
    QTest::newRow("ordinal upper case") << us << "2ND" << true;
    QTest::newRow("ordinal of a large number") << us << "40000th" << false;
    // Removing one st leaves 5st, which is not a number.
    QTest::newRow("only one ending removed") << us << "5stst" << false;
    QTest::newRow("rd") << us << "3rd" << false;
    QTest::newRow("st") << us << "st" << false;
    QTest::newRow("letters") << us << "hello" << false;
    QTest::newRow("empty") << us << "" << false;
    QTest::newRow("sign only") << us << "-" << false;
    QTest::newRow("hex") << us << "0x10" << false;
    QTest::newRow("digits and letters") << us << "a1b2" << false;
    QTest::newRow("digits and a word") << us << "GPL-3" << false;
    QTest::newRow("year range") << us << "1989-2007" << false;
    QTest::newRow("US date") << us << "7/14/2005" << true;
    QTest::newRow("US date, zeros") << us << "07/14/2005" << true;
    QTest::newRow("US date, short year") << us << "7/14/05" << true;
    // The locale sets the order of day and month: 14 cannot be a month in the US form, but
    // 14.7.2005 passes as a German date below.
    QTest::newRow("day first is no US date") << us << "14/7/2005" << false;
    QTest::newRow("no such day") << us << "2/30/2005" << false;
    QTest::newRow("ISO date") << us << "2005-07-14" << true;
    QTest::newRow("time") << us << "10:30" << true;
    QTest::newRow("time with seconds") << us << "23:59:59" << true;
    QTest::newRow("no such hour") << us << "24:00" << false;
    QTest::newRow("no such minute") << us << "10:60" << false;
    QTest::newRow("German date") << de << "14.7.2005" << true;
    QTest::newRow("German month first") << de << "7/14/2005" << false;
    QTest::newRow("German decimal comma") << de << "3,5" << true;
    QTest::newRow("German grouping") << de << "1.000" << true;
    QTest::newRow("German time") << de << "10:30" << true;
    QTest::newRow("C locale date") << QLocale::c() << "7/14/2005" << true;
    QTest::newRow("C locale, day first") << QLocale::c() << "14/7/2005" << false;
    QTest::newRow("C locale time") << QLocale::c() << "10:30" << true;
    // Dots separate both dates and times here.
    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    QTest::newRow("Finnish date") << fi << "14.7.2005" << true;
    QTest::newRow("Finnish time") << fi << "10.30" << true;
    QTest::newRow("Finnish colon time") << fi << "10:30" << false;
}

void tst_WordClassifier::isNumberWord()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, word);
    QFETCH(bool, isNumber);
    QCOMPARE(IsNumberWord(word, locale), isNumber);
}

void tst_WordClassifier::isEmailOrWebpage_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("isAddress");
    QTest::newRow("http") << "http://example.com" << true;
    QTest::newRow("HTTPS upper case") << "HTTPS://EXAMPLE.COM" << true;
    QTest::newRow("ftp") << "ftp://files" << true;
    // Once :// is present, http or ftp may stand at any position.
    QTest::newRow("http anywhere") << "x://a-http" << true;
    QTest::newRow(":// without http or ftp") << "gopher://example.com" << false;
    QTest::newRow(":// beats www.") << "www.example.com://x" << false;
    QTest::newRow(":// then the mail test") << "a://b@c.d" << true;
    QTest::newRow("www. and a dot") << "www.example.com" << true;
    QTest::newRow("WWW. upper case") << "WWW.Example.Com" << true;
    QTest::newRow("only the dot of www.") << "www.example" << false;
    QTest::newRow("www. alone") << "www." << false;
    QTest::newRow("www inside") << "xwww.example.com" << false;
    QTest::newRow("mail") << "john@example.com" << true;
    QTest::newRow("mail, dot right after @") << "john@.com" << true;
    QTest::newRow("@ first") << "@example.com" << false;
    QTest::newRow("dot only before @") << "john.doe@example" << false;
    QTest::newRow("first @ counts") << "a@b@c.d" << true;
    QTest::newRow("plain word") << "example" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_WordClassifier::isEmailOrWebpage()
{
    QFETCH(QString, word);
    QFETCH(bool, isAddress);
    QCOMPARE(IsEmailOrWebpage(word), isAddress);
}

void tst_WordClassifier::stripPunctuationRemovesExactlyTheSet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    // Holds each character of the set once; the backslashes before the quote and the backslash are
    // C++ escapes.
    QTest::newRow("all 28") << QStringLiteral("!\"§$%&/()=?´²³{[]}\\+#-.,;:_*") << QString();
    QTest::newRow("kept around them") << QStringLiteral("(don't-stop!)") << QStringLiteral("don'tstop");
    // Lookalikes and neighbours of the set must survive, among them the apostrophe that don't
    // needs for its lookup.
    QTest::newRow("neighbours stay")
            << QStringLiteral("'@<>|~^`¨¹° \t\r\n0aZ€é") << QStringLiteral("'@<>|~^`¨¹° \t\r\n0aZ€é");
    QTest::newRow("empty") << QString() << QString();
}

void tst_WordClassifier::stripPunctuationRemovesExactlyTheSet()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(StripPunctuation(text), stripped);
}

void tst_WordClassifier::startsWithCapital_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("capital");
    QTest::newRow("Now") << "Now" << true;
    QTest::newRow("Quite") << "Quite" << true;
    QTest::newRow("Z") << "Z" << true;
    // A leading CR or LF counts as a capital whatever follows, and so does an empty word.
    QTest::newRow("line break CR") << "\r\nthe" << true;
    QTest::newRow("line break LF") << "\nthe" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("now") << "now" << false;
    QTest::newRow("digit") << "5" << false;
    // Only A to Z count as capitals, and only in first position, so a quote or tab in front also
    // fails.
    QTest::newRow("accented capital") << QStringLiteral("Über") << false;
    QTest::newRow("quote before capital") << "\"Now" << false;
    QTest::newRow("tab") << "\tNow" << false;
}

void tst_WordClassifier::startsWithCapital()
{
    QFETCH(QString, word);
    QFETCH(bool, capital);
    QCOMPARE(StartsWithCapital(word), capital);
}

void tst_WordClassifier::articleFits_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("fits");
    QTest::newRow("an hour") << "an" << "hour" << true;
    QTest::newRow("an HOUR") << "an" << "HOUR" << true;
    QTest::newRow("An apple") << "An" << "apple" << true;
    QTest::newRow("AN Umbrella") << "AN" << "Umbrella" << true;
    // The exception for hour covers the whole word only; hours is judged by its first letter, h.
    QTest::newRow("an hours") << "an" << "hours" << false;
    QTest::newRow("an pear") << "an" << "pear" << false;
    QTest::newRow("an before empty") << "an" << "" << true;
    QTest::newRow("a year") << "a" << "year" << true;
    QTest::newRow("A Pear") << "A" << "Pear" << true;
    QTest::newRow("a apple") << "a" << "apple" << false;
    // Spelling decides, not sound: u is a vowel letter, so a is refused.
    QTest::newRow("a university") << "a" << "university" << false;
    QTest::newRow("a hour") << "a" << "hour" << true;
    // The article a needs a consonant letter next, so a digit fails, while an empty next word
    // fits.
    QTest::newRow("a before a digit") << "a" << "5" << false;
    QTest::newRow("a before empty") << "a" << "" << true;
    QTest::newRow("the apple") << "the" << "apple" << false;
}

void tst_WordClassifier::articleFits()
{
    QFETCH(QString, article);
    QFETCH(QString, next);
    QFETCH(bool, fits);
    QCOMPARE(ArticleFits(article, next), fits);
}

// Runs the slots under a QCoreApplication, without a GUI. The moc include below is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_WordClassifier)
#include "tst_WordClassifier.moc"
