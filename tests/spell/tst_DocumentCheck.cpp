// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/DocumentCheck.h"

#include "spell/SpellFixture.h"

#include <QTest>

namespace {

// The size of this list, 16, is part of the expected results: the report texts and the
// dictionaryWords check for empty text name it, so they must change with it. Words that the rows
// use as misspellings, such as teh, helo and ripx, must stay out.
const QStringList knownWords{"a", "an", "the", "end", "next", "now", "apple", "pear", "hour",
                             "year", "university", "world", "is", "green", "and", "ripe"};

} // namespace

// Fixes what checkText returns for small texts: the entries in their order, the counts, the
// percentage and the wording of the report. Most cases are rows of one table, each run with a new
// dictionary; separate tests cover empty text, a larger list and a dictionary with nothing loaded.
// The rounding is tested apart through entriesPercent, so that exact halves can be given directly
// as two counts.
class tst_DocumentCheck : public QObject
{
    Q_OBJECT

private slots:
    void entriesAndCounts_data();
    void entriesAndCounts();
    void reportSpellsOutTheCounts();
    void emptyTextGivesNoTokensAndNoReport();
    void dictionaryWordsCountTheLoadedList();
    void everyWordCountsAsFoundWithoutADictionary();
    void percentRoundsHalvesToEven_data();
    void percentRoundsHalvesToEven();
};

// Tokens are the pieces between single blanks, empty ones included, so a text has one token more
// than it has blanks. The percentage is entries per token, rounded to a whole number.
void tst_DocumentCheck::entriesAndCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("tokens");
    QTest::addColumn<double>("percent");

    QTest::newRow("one blank") << " " << QStringList() << 2 << 0.0;
    QTest::newRow("two blanks") << "  " << QStringList() << 3 << 0.0;
    // The pair is reported as one entry, and the full stop stays in it. The rows that follow show
    // what prevents the entry: a capital, a line break at the start of the next token, or an empty
    // token in between.
    QTest::newRow("small letter after full stop") << "end. the" << QStringList{"end. the"} << 2 << 50.0;
    QTest::newRow("capital after full stop") << "end. The" << QStringList() << 2 << 0.0;
    QTest::newRow("line break starts the next token") << "end. \r\nthe" << QStringList() << 2 << 0.0;
    QTest::newRow("line break inside one token") << "end.\r\nthe" << QStringList() << 1 << 0.0;
    QTest::newRow("empty token after full stop") << "end.  the" << QStringList() << 3 << 0.0;
    QTest::newRow("empty last token after full stop") << "end. " << QStringList() << 2 << 0.0;
    QTest::newRow("full stop on the last token") << "the end." << QStringList() << 2 << 0.0;
    QTest::newRow("next token kept with its line break")
            << "end. now\r\nthe" << QStringList{"end. now\r\nthe"} << 2 << 50.0;
    QTest::newRow("a apple") << "a apple" << QStringList{"a apple"} << 2 << 50.0;
    QTest::newRow("A apple") << "A apple" << QStringList{"A apple"} << 2 << 50.0;
    // The sound decides, not the letter: hour takes an although it begins with a consonant.
    QTest::newRow("an hour") << "an hour" << QStringList() << 2 << 0.0;
    QTest::newRow("an apple") << "an apple" << QStringList() << 2 << 0.0;
    QTest::newRow("a pear") << "a pear" << QStringList() << 2 << 0.0;
    QTest::newRow("an pear") << "an pear" << QStringList{"an pear"} << 2 << 50.0;
    QTest::newRow("empty token after a") << "a  apple" << QStringList() << 3 << 0.0;
    // The article test sees both tokens as the classifier left them.
    QTest::newRow("article stripped by the classifier") << "A, (apple)" << QStringList{"A apple"} << 2 << 50.0;
    // Without a blank the line break glues a to the word before: enda is no article.
    QTest::newRow("article glued by a line break") << "end\r\na apple" << QStringList() << 2 << 0.0;
    // The blank after the line break makes a token of its own, so the article is seen again. One
    // entry in three tokens is 33.3, rounded to 33.
    QTest::newRow("article after a line break and blank") << "end\r\n a apple" << QStringList{"a apple"} << 3 << 33.0;
    QTest::newRow("wrong word loses its comma") << "Helo, world" << QStringList{"Helo"} << 2 << 50.0;
    // Each occurrence gives its own entry, so a repeated word raises the percentage each time:
    // three in three is 100.
    QTest::newRow("duplicates kept") << "helo helo helo" << QStringList{"helo", "helo", "helo"} << 3 << 100.0;
    // The first token gives two entries, the capitalization pair and then the word without its
    // full stop; the second gives one. Three entries in two tokens make 150 percent.
    QTest::newRow("three kinds, in their order")
            << "Teh. teh" << QStringList{"Teh. teh", "Teh", "teh"} << 2 << 150.0;
    QTest::newRow("capital, word, article for one token")
            << "a ubple. now" << QStringList{"ubple. now", "ubple", "a ubple"} << 3 << 100.0;
    // One in eight is 12.5 and gives 12, while three in eight is 37.5 and gives 38: a half goes to
    // the even neighbour.
    QTest::newRow("one in eight") << "the apple is green and the pear ripx"
                                  << QStringList{"ripx"} << 8 << 12.0;
    QTest::newRow("three in eight") << "the apple is greem and tha pear ripx"
                                    << QStringList{"greem", "tha", "ripx"} << 8 << 38.0;
    QTest::newRow("address passed over") << "a john@example.com" << QStringList() << 2 << 0.0;
    QTest::newRow("address with its line break") << "a www.example.com\r\n" << QStringList() << 2 << 0.0;
    // An address ending in a full stop does not start the capitalization test, so the small letter
    // of now gives no entry.
    QTest::newRow("address ending a sentence") << "x@y.org. now" << QStringList() << 2 << 0.0;
    // The address gives no entry but still counts as a token, hence one in three.
    QTest::newRow("address before an article") << "http://x.org a apple"
                                               << QStringList{"a apple"} << 3 << 33.0;
    // The letter x is not in the list, so a single letter passes without being a known word.
    QTest::newRow("numbers and one letter") << "21st 10:30 x I" << QStringList() << 4 << 0.0;
    QTest::newRow("tab does not separate") << "the\tend" << QStringList{"the\tend"} << 1 << 100.0;
}

void tst_DocumentCheck::entriesAndCounts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QFETCH(int, tokens);
    QFETCH(double, percent);
    Dictionary dictionary = dictionaryOf(knownWords);
    const CheckResult result = checkText(text, dictionary, usLocale());
    QCOMPARE(result.entries, entries);
    QCOMPARE(result.tokens, tokens);
    QCOMPARE(result.entriesCount, qint32(entries.size()));
    // Must come before the value is read: a failed QVERIFY leaves the function, so an empty
    // optional is never dereferenced.
    QVERIFY(result.percent.has_value());
    QCOMPARE(*result.percent, percent);
}

void tst_DocumentCheck::reportSpellsOutTheCounts()
{
    Dictionary dictionary = dictionaryOf(knownWords);
    const CheckResult result = checkText(QStringLiteral("Teh. teh"), dictionary, usLocale());
    // The first number counts tokens and the second entries, which is why more wrong words than
    // checked words can appear.
    QCOMPARE(result.report, QStringLiteral("2 words checked: \r\n\r\n3 wrong words found! (150%)\r\n"
                                           "----------------------------------\r\n"
                                           "searched in 16 words"));

    // A single blank gives two empty tokens, so there is a report with 0 percent, unlike for empty
    // text.
    const CheckResult clean = checkText(QStringLiteral(" "), dictionary, usLocale());
    QCOMPARE(clean.report, QStringLiteral("2 words checked: \r\n\r\n0 wrong words found! (0%)\r\n"
                                          "----------------------------------\r\n"
                                          "searched in 16 words"));
}

// Empty text has no token at all, not one empty token, so there is nothing to divide by and the
// percentage stays unset. The size of the dictionary is filled in all the same.
void tst_DocumentCheck::emptyTextGivesNoTokensAndNoReport()
{
    Dictionary dictionary = dictionaryOf(knownWords);
    const CheckResult result = checkText(QString(), dictionary, usLocale());
    QVERIFY(result.entries.isEmpty());
    QCOMPARE(result.tokens, 0);
    QCOMPARE(result.entriesCount, 0);
    QVERIFY(!result.percent.has_value());
    QVERIFY(result.report.isEmpty());
    QCOMPARE(result.dictionaryWords, 16);
}

// The list runs from w0 to w999, so finding w999 shows that its last word was loaded. The report
// writes 1000 without a thousands separator.
void tst_DocumentCheck::dictionaryWordsCountTheLoadedList()
{
    QStringList thousand;
    for (int i = 0; i < 1000; ++i)
        thousand << QStringLiteral("w%1").arg(i);
    Dictionary dictionary = dictionaryOf(thousand);
    const CheckResult result = checkText(QStringLiteral("w1 w999"), dictionary, usLocale());
    QVERIFY(result.entries.isEmpty());
    QCOMPARE(result.dictionaryWords, 1000);
    QVERIFY(result.report.endsWith(QLatin1String("\r\nsearched in 1000 words")));
}

// The small a after a full stop and the article before apple are both reported, while the misspelt
// Helo and wrold are not.
void tst_DocumentCheck::everyWordCountsAsFoundWithoutADictionary()
{
    Dictionary none;
    const CheckResult result = checkText(QStringLiteral("Helo wrold. a apple"), none, usLocale());
    // Lookups fail and count as found; the tests on neighbours still apply.
    QCOMPARE(result.entries, (QStringList{"wrold. a", "a apple"}));
    QCOMPARE(result.dictionaryWords, 0);
    QVERIFY(result.report.endsWith(QLatin1String("searched in 0 words")));
}

// Halves are needed in both directions: rounding them up would turn 12.5 into 13, and rounding
// them down would turn 37.5 into 37. The expected 12 and 38 rule out both.
void tst_DocumentCheck::percentRoundsHalvesToEven_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("tokens");
    QTest::addColumn<qint64>("percent");
    QTest::newRow("12.5") << 1 << 8 << qint64(12);
    QTest::newRow("37.5") << 3 << 8 << qint64(38);
    QTest::newRow("62.5") << 5 << 8 << qint64(62);
    QTest::newRow("0.5") << 1 << 200 << qint64(0);
    QTest::newRow("1.5") << 3 << 200 << qint64(2);
    QTest::newRow("33.3") << 1 << 3 << qint64(33);
    QTest::newRow("66.7") << 2 << 3 << qint64(67);
    QTest::newRow("above 100") << 3 << 2 << qint64(150);
    QTest::newRow("none") << 0 << 5 << qint64(0);
}

void tst_DocumentCheck::percentRoundsHalvesToEven()
{
    QFETCH(int, entries);
    QFETCH(int, tokens);
    QFETCH(qint64, percent);
    QCOMPARE(entriesPercent(entries, tokens), percent);
}

QTEST_GUILESS_MAIN(tst_DocumentCheck)
#include "tst_DocumentCheck.moc"
