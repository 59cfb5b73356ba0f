// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpellFixture.h"

#include "spell/Abbreviations.h"
#include "spell/PlainProseRules.h"
#include "spell/ProseWords.h"
#include "spell/WordFrequencies.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the rules that pick wrongly spelt pieces out of running text against small hand-made word
// lists. The tables of wrong words go through proseWrongWords and plainProseWrongWords and expect
// the same answer from both; ProseMemo, the word count and the abbreviation file are tested beside
// them. The checks get the dictionary, the abbreviations and the word counts together, because the
// three decide jointly: a piece outside the dictionary can still pass as an abbreviation, or as a
// compound or stem that the counts hold. No test assigns to the shared members, so the tests do
// not depend on their order.
const QStringList fixtureWords = {
    QStringLiteral("a"),       QStringLiteral("all"),     QStringLiteral("ready"),    QStringLiteral("already"),
    QStringLiteral("care"),    QStringLiteral("full"),    QStringLiteral("careful"),  QStringLiteral("cording"),
    QStringLiteral("according"), QStringLiteral("occur"), QStringLiteral("occurred"), QStringLiteral("cat"),
    QStringLiteral("sun"),     QStringLiteral("light"),   QStringLiteral("walk"),     QStringLiteral("don't"),
    QStringLiteral("what"),    QStringLiteral("and"),     QStringLiteral("or"),       QStringLiteral("word"),
    QStringLiteral("the"),     QStringLiteral("end"),     QStringLiteral("some"),     QStringLiteral("thing"),
    QStringLiteral("o'clock"), QStringLiteral("debian"),  QStringLiteral("package"),  QStringLiteral("dog"),
    QStringLiteral("to"),      QStringLiteral("eat"),     QStringLiteral("magic"),
};

// The plurals CDs and FAQs are not listed, so the rows that accept them rest on the plural rule
// and not on the list. MP3 brings in an entry with a digit, which would otherwise look like the
// rejected mix in 5gb.
Abbreviations fixtureAbbreviations()
{
    Abbreviations list;
    for (const char *entry : {"CD", "FAQ", "XML", "MP3"})
        list.add(QString::fromLatin1(entry));
    return list;
}

// The words of the fixture that writers use, by the word counts; catwalk
// (cat + walk), walks (walk + s) and ended (end + ed) are not among them.
WordFrequencies frequenciesOf(const QStringList &words)
{
    // Each word gets the same count, so two rows can differ in which words are counted but not in
    // how often. An empty list gives empty counts, which the rows named "no word counts" expect to
    // let compounds and stems through unasked.
    WordFrequencies counts;
    for (const QString &word : words)
        counts.add(word.toLatin1(), 5);
    return counts;
}

// Holding allready here shows that a count does not excuse a near miss: it is still expected to be
// marked, because already is one letter away. The other words that are not in fixtureWords, such
// as sunlight, walked and cats, pass because they are counted.
const QStringList countedWords = {
    QStringLiteral("the"),   QStringLiteral("careful"), QStringLiteral("sunlight"), QStringLiteral("walked"),
    QStringLiteral("magically"), QStringLiteral("cats"), QStringLiteral("dogs"),    QStringLiteral("allready"),
};

// Keeps order and repeats but drops the positions, so a comparison through this helper says
// nothing about where a piece stands. The word is the form the rules read: a typographic
// apostrophe in the text comes out as the straight one.
QStringList wordsOf(const QList<ProseWord> &wrong)
{
    QStringList words;
    for (const ProseWord &w : wrong)
        words << w.word;
    return words;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// for the slot of the same name, so the two names must stay in step. One object serves the whole
// run, so the three members are built once and shared by the rows.
class tst_ProseWords : public QObject
{
    Q_OBJECT

private slots:
    void readersWordsAreMarkedOrNot_data();
    void readersWordsAreMarkedOrNot();
    void wrongPiecesArePlacedInTheText();
    void theMemoPlacesPiecesInTheWord();
    void fastRulesAgreeWithThePlainOnes_data();
    void fastRulesAgreeWithThePlainOnes();
    void wordsAreCountedBetweenWhiteSpace_data();
    void wordsAreCountedBetweenWhiteSpace();
    void theListIsReadFromItsFile();
    void compoundsAndStemsNeedTheWordCounts_data();
    void compoundsAndStemsNeedTheWordCounts();

private:
    Dictionary m_dictionary = dictionaryOf(fixtureWords);
    Abbreviations m_abbreviations = fixtureAbbreviations();
    WordFrequencies m_frequencies = frequenciesOf(countedWords);
};

void tst_ProseWords::readersWordsAreMarkedOrNot_data()
{
    // The names and types given here must match the QFETCH calls in the test itself; a mismatch
    // shows up when the test runs, not when it is compiled.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("wrong");
    const QStringList none;
    // One row has to spell out the pair type, since the braced rows give the compiler nothing to
    // deduce it from. In the near-miss rows the pieces are dictionary words: acording is a +
    // cording, allready is all + ready, carefull is care + full and occured is occur + ed. They
    // are still expected as wrong, because according, already, careful and occurred are one letter
    // away. sunlight has no such neighbour and is counted, so it passes.
    const auto rows = {
        std::pair<const char *, std::pair<QString, QStringList>>
        {"a dictionary word", {QStringLiteral("careful"), none}},
        {"a wrong word", {QStringLiteral("cta"), {QStringLiteral("cta")}}},
        {"line break ends a word", {QStringLiteral("some\r\nthing"), none}},
        {"line break after a wrong word", {QStringLiteral("some\r\nthingz"), {QStringLiteral("thingz")}}},
        {"tab", {QStringLiteral("some\tthing"), none}},
        {"no-break space", {QStringLiteral("the\u00A0end"), none}},
        {"narrow no-break space", {QStringLiteral("the\u202Fend"), none}},
        {"em space", {QStringLiteral("the\u2003end"), none}},
        {"typographic apostrophe", {QStringLiteral("don\u2019t"), none}},
        {"opening apostrophe as apostrophe", {QStringLiteral("don\u2018t"), none}},
        {"read as the straight one", {QStringLiteral("don\u2019tt"), {QStringLiteral("don'tt")}}},
        {"single quotes around", {QStringLiteral("\u2018what\u2019"), none}},
        {"double quotes", {QStringLiteral("\u201CWhat\u201D \u201Eword\u201C"), none}},
        {"guillemets", {QStringLiteral("\u00ABword\u00BB \u2039end\u203A"), none}},
        {"backticks", {QStringLiteral("`word`"), none}},
        {"brackets", {QStringLiteral("(word) [end] {the} <cat>"), none}},
        {"possessive", {QStringLiteral("dog's Debian\u2019s"), none}},
        {"plural possessive", {QStringLiteral("dogs'"), none}},
        {"hyphen", {QStringLiteral("debian-package"), none}},
        {"hyphen with a wrong piece", {QStringLiteral("debian-pakage"), {QStringLiteral("pakage")}}},
        {"slash", {QStringLiteral("and/or"), none}},
        {"dots", {QStringLiteral("word.end"), none}},
        {"dashes", {QStringLiteral("word\u2014end word\u2013end"), none}},
        {"abbreviations", {QStringLiteral("CD FAQ XML MP3"), none}},
        {"abbreviation plural", {QStringLiteral("CDs FAQs"), none}},
        {"abbreviation not listed", {QStringLiteral("CDX"), {QStringLiteral("CDX")}}},
        {"abbreviation not a piece", {QStringLiteral("cdfaq"), {QStringLiteral("cdfaq")}}},
        {"lower-case abbreviation", {QStringLiteral("faq"), {QStringLiteral("faq")}}},
        {"capitals of a word", {QStringLiteral("CAREFUL"), none}},
        {"ordinal with comma", {QStringLiteral("17th, 3rd. 22nd;"), none}},
        {"section number", {QStringLiteral("1.2.3 (4.5)"), none}},
        {"large number", {QStringLiteral("32768 1,000,000"), none}},
        {"money and percent", {QStringLiteral("$5 50% -7"), none}},
        {"decade", {QStringLiteral("1990s"), none}},
        {"date and time", {QStringLiteral("(7/14/2005) 10:30pm, 2005-07-14."), none}},
        {"digits and letters", {QStringLiteral("5gb"), {QStringLiteral("5gb")}}},
        {"address", {QStringLiteral("<me@helo.com> www.helo.org"), none}},
        {"one letter", {QStringLiteral("x e.g. i.e."), none}},
        {"o'clock", {QStringLiteral("o\u2019clock"), none}},
        {"compound without a near word", {QStringLiteral("sunlight"), none}},
        {"compound near a word", {QStringLiteral("acording allready carefull"),
                                  {QStringLiteral("acording"), QStringLiteral("allready"), QStringLiteral("carefull")}}},
        {"stem near a word", {QStringLiteral("occured"), {QStringLiteral("occured")}}},
        {"stem without a near word", {QStringLiteral("walked magically"), none}},
        {"plural of a word", {QStringLiteral("cats"), none}},
        {"compound writers do not use", {QStringLiteral("catwalk"), {QStringLiteral("catwalk")}}},
        {"stem writers do not use", {QStringLiteral("walks ended"), {QStringLiteral("walks"), QStringLiteral("ended")}}},
        {"uncounted compound in a joined word", {QStringLiteral("debian-catwalk"), {QStringLiteral("catwalk")}}},
        {"uncounted compound's possessive", {QStringLiteral("catwalk's"), {QStringLiteral("catwalk's")}}},
        {"counted compound's possessive", {QStringLiteral("sunlight’s"), none}},
        {"counted compound in capitals", {QStringLiteral("SUNLIGHT Sunlight"), none}},
        {"punctuation alone", {QStringLiteral("-- ... \u2014 ``"), none}},
    };
    for (const auto &[name, row] : rows)
        QTest::newRow(name) << row.first << row.second;
}

void tst_ProseWords::readersWordsAreMarkedOrNot()
{
    QFETCH(QString, text);
    QFETCH(QStringList, wrong);
    // A failed QCOMPARE leaves the function, so when the fast rules are off the plain ones are not
    // tried for that row. A failure on the second comparison therefore means that the fast rules
    // met the row and the plain ones did not.
    QCOMPARE(wordsOf(proseWrongWords(text, m_dictionary, m_abbreviations, m_frequencies, usLocale())), wrong);
    QCOMPARE(wordsOf(plainProseWrongWords(text, m_dictionary, m_abbreviations, m_frequencies, usLocale())), wrong);
}

void tst_ProseWords::wrongPiecesArePlacedInTheText()
{
    const QString text = QStringLiteral("I want some\r\n\u201Cthingz\u201D, debian-pakage \u2018helo\u2019s");
    const QList<ProseWord> wrong = proseWrongWords(text, m_dictionary, m_abbreviations, m_frequencies, usLocale());
    QCOMPARE(wrong.size(), 4);
    QStringList placed;
    // Cutting the pieces out of the original text proves that start and length count its own
    // characters, with quotes, line breaks and typographic apostrophes left in place.
    for (const ProseWord &w : wrong)
        placed << text.mid(w.start, w.length);
    QCOMPARE(placed, (QStringList{QStringLiteral("want"), QStringLiteral("thingz"),
                                  QStringLiteral("pakage"), QStringLiteral("helo\u2019s")}));
    // The reported word differs from the text it covers: the apostrophe is straightened. One
    // character replaces one, so the length still fits the text.
    QCOMPARE(wrong.last().word, QStringLiteral("helo's"));
}

void tst_ProseWords::theMemoPlacesPiecesInTheWord()
{
    ProseMemo memo;
    const QString word = QStringLiteral("(debian-pakage),");
    const QList<ProseWord> first = memo.wrongWords(word, m_dictionary, m_abbreviations, m_frequencies, usLocale());
    // Positions from the memo count from the start of the word handed in, not of a surrounding
    // text: the bracket is 0, debian is 1 to 6, the hyphen is 7, so pakage starts at 8. A caller
    // has to add the place of the word itself.
    QCOMPARE(first, (QList<ProseWord>{{8, 6, QStringLiteral("pakage")}}));
    QCOMPARE(memo.wrongWords(word, m_dictionary, m_abbreviations, m_frequencies, usLocale()), first);
    // Asking twice for the same word leaves one entry, so the second answer added nothing to the
    // memo.
    QCOMPARE(memo.size(), 1);
}

void tst_ProseWords::fastRulesAgreeWithThePlainOnes_data()
{
    QTest::addColumn<quint32>("seed");
    // A seeded QRandomGenerator repeats its sequence, so a row that fails builds the same text
    // again on the next run.
    for (quint32 seed : {1u, 2u, 3u, 99u, 2024u})
        QTest::addRow("seed %u", seed) << seed;
}

void tst_ProseWords::fastRulesAgreeWithThePlainOnes()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // Words, near misses and the characters the rules turn on, glued at random.
    QStringList pieces = fixtureWords;
    // Adds pieces that fall under different rules: near misses, counted and uncounted stems and
    // compounds, abbreviations in right and wrong case, numbers and an address. The emoji takes
    // two UTF-16 units, so a rule that counted it as one character would shift the positions after
    // it.
    pieces << QStringLiteral("acording") << QStringLiteral("cats") << QStringLiteral("CD") << QStringLiteral("CDs")
           << QStringLiteral("Cd") << QStringLiteral("17th") << QStringLiteral("1.2") << QStringLiteral("32768")
           << QStringLiteral("10:30") << QStringLiteral("me@x.org") << QStringLiteral("teh") << QStringLiteral("walked")
           << QStringLiteral("sunlight") << QStringLiteral("occured") << QStringLiteral("x") << QStringLiteral("\U0001F600")
           << QStringLiteral("catwalk") << QStringLiteral("walks") << QStringLiteral("ended") << QStringLiteral("allready");
    // The plain space stands three times among 22 entries, so it comes up more often than any
    // other glue. Some entries change the word before them: "s " turns cat into cats, and "'s "
    // makes a possessive.
    const QStringList glue = {
        QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("\r\n"), QStringLiteral("\t"),
        QStringLiteral("\u00A0"), QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("."), QStringLiteral(", "),
        QStringLiteral("\u2019"), QStringLiteral("'"), QStringLiteral("\u2018"), QStringLiteral("\u201C"),
        QStringLiteral("\u201D "), QStringLiteral("`"), QStringLiteral("("), QStringLiteral(") "),
        QStringLiteral("'s "), QStringLiteral("\u2014"), QStringLiteral(""), QStringLiteral("s "),
    };
    QString text;
    for (int i = 0; i < 600; ++i)
        text += pieces[random.bounded(int(pieces.size()))] + glue[random.bounded(int(glue.size()))];
    const QList<ProseWord> fast = proseWrongWords(text, m_dictionary, m_abbreviations, m_frequencies, usLocale());
    // Without a lower bound, two empty lists would agree and the comparison below would prove
    // nothing.
    QVERIFY(fast.size() > 20);
    // Compares whole ProseWord values, so start and length must agree as well as the words.
    QCOMPARE(fast, plainProseWrongWords(text, m_dictionary, m_abbreviations, m_frequencies, usLocale()));
}

void tst_ProseWords::wordsAreCountedBetweenWhiteSpace_data()
{
    QTest::addColumn<QString>("text");
    // The column holds qsizetype, so the values are converted explicitly; a plain int streamed
    // into it would be refused as the wrong type when the table is filled.
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("empty") << QString() << qsizetype(0);
    QTest::newRow("blanks only") << QStringLiteral("  \r\n ") << qsizetype(0);
    QTest::newRow("one") << QStringLiteral("word") << qsizetype(1);
    // Five words, a to e: the no-break space parts words like a blank, while the line break and
    // the doubled space each part them once and leave no empty word between.
    QTest::newRow("spaces of every kind") << QStringLiteral(" a\u00A0b\tc\r\nd  e ") << qsizetype(5);
    QTest::newRow("punctuation is a word") << QStringLiteral("a -- b") << qsizetype(3);
}

void tst_ProseWords::wordsAreCountedBetweenWhiteSpace()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, count);
    QCOMPARE(proseWordCount(text), count);
}

void tst_ProseWords::theListIsReadFromItsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QString::fromLatin1(abbreviationsFileName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Mixes both kinds of line end and adds a one-letter line and an empty one. X is expected not
    // to be taken over, and CD must come out without the carriage return.
    file.write("CD\r\nFAQ\nX\n\n");
    // Closing writes out what QFile still buffers; without it the reader could find an empty file.
    file.close();
    // No Dictionary.db is created here. The path only tells which folder to look in, and the list
    // is found beside that name.
    const Abbreviations &list = Abbreviations::forDictionary(dir.filePath(QStringLiteral("Dictionary.db")));
    QVERIFY(list.contains(u"CD"));
    QVERIFY(list.contains(u"FAQ"));
    QVERIFY(!list.contains(u"X"));
    QVERIFY(!list.contains(u"cd"));
}

void tst_ProseWords::compoundsAndStemsNeedTheWordCounts_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("counted");
    QTest::addColumn<bool>("wrong");
    const QStringList none;
    // These rows change the counts and keep the dictionary. sunlight passes when counted itself,
    // but not when just sun and light are, so the count of the whole word decides. careful needs
    // no count, being in the dictionary, and carefull stays wrong even without counts because
    // careful is one letter away.
    QTest::newRow("counted compound") << QStringLiteral("sunlight") << QStringList{"sunlight"} << false;
    QTest::newRow("compound not counted") << QStringLiteral("sunlight") << QStringList{"the"} << true;
    QTest::newRow("counted stem") << QStringLiteral("walked") << QStringList{"walked"} << false;
    QTest::newRow("stem not counted") << QStringLiteral("walked") << QStringList{"walk"} << true;
    QTest::newRow("plural not counted") << QStringLiteral("cats") << QStringList{"cat"} << true;
    QTest::newRow("counted by its pieces only") << QStringLiteral("sunlight") << QStringList{"sun", "light"} << true;
    QTest::newRow("dictionary word not counted") << QStringLiteral("careful") << QStringList{"the"} << false;
    QTest::newRow("counted, yet a word one edit away") << QStringLiteral("allready") << QStringList{"allready"} << true;
    QTest::newRow("no word counts: compound") << QStringLiteral("catwalk") << none << false;
    QTest::newRow("no word counts: stem") << QStringLiteral("walks") << none << false;
    QTest::newRow("no word counts: near a word") << QStringLiteral("carefull") << none << true;
}

void tst_ProseWords::compoundsAndStemsNeedTheWordCounts()
{
    QFETCH(QString, word);
    QFETCH(QStringList, counted);
    QFETCH(bool, wrong);
    const WordFrequencies counts = frequenciesOf(counted);
    const QStringList expected = wrong ? QStringList{word} : QStringList();
    QCOMPARE(wordsOf(proseWrongWords(word, m_dictionary, m_abbreviations, counts, usLocale())), expected);
    QCOMPARE(wordsOf(plainProseWrongWords(word, m_dictionary, m_abbreviations, counts, usLocale())), expected);
    // A new memo for each row has seen no other counts. That matters here because sunlight appears
    // under three sets of counts that expect different answers.
    ProseMemo memo;
    QCOMPARE(wordsOf(memo.wrongWords(word, m_dictionary, m_abbreviations, counts, usLocale())), expected);
}

// Starts without a GUI application, so no widget may be created in these tests. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_ProseWords)
#include "tst_ProseWords.moc"
