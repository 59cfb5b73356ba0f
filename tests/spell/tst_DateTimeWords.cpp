// SPDX-License-Identifier: GPL-3.0-or-later
// The dates and times that count as numbers, and the filter that keeps
// every other token away from the locale's conversions, held against the
// plain rule that tries every token with them.

#include "spell/DocumentCheck.h"
#include "spell/PlainRules.h"
#include "spell/WordClassifier.h"

#include "spell/SpellFixture.h"

#include <QRandomGenerator>
#include <QTest>

// Holds IsNumberWord to its answers in two ways: a table gives the expected result for chosen
// words in several locales, and generated tokens compare it with plainIsNumberWord, the reference.
// The table runs both functions, so an error they share shows there, while the comparison would
// miss it. The last test sends dates and times through checkText, where sentence ends and
// neighbouring tokens come into play. The tests share no state, so their order does not matter.
class tst_DateTimeWords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data slot by name, fills the table first and then runs the
    // test once for each row, so the two names must change together.
    void datesAndTimesCount_data();
    void datesAndTimesCount();
    void filteredRuleGivesWhatThePlainRuleGives_data();
    void filteredRuleGivesWhatThePlainRuleGives();
    void sentenceWithDatesAndTimesHasNoEntries();
};

// The order of day and month follows the locale of the row: 14-7-2005 is refused for en_US, where
// 14 would be the month, and accepted for German and Australian English.
void tst_DateTimeWords::datesAndTimesCount_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("isNumber");
    const QLocale us = usLocale();

    QTest::newRow("hyphens, short year") << us << "7-14-05" << true;
    QTest::newRow("hyphens, long year") << us << "7-14-2005" << true;
    QTest::newRow("hyphens, zeros") << us << "07-14-2005" << true;
    QTest::newRow("full stops, long year") << us << "7.14.2005" << true;
    QTest::newRow("full stops, short year") << us << "12.31.99" << true;
    QTest::newRow("slashes, as before") << us << "7/14/2005" << true;
    QTest::newRow("ISO, as before") << us << "2005-07-14" << true;
    // The calendar counts, not just the shape: 2004 has a 29 February and 2005 has none, and
    // neither 2/30 nor 4.31 exists.
    QTest::newRow("leap day") << us << "2-29-2004" << true;
    QTest::newRow("no leap day") << us << "2-29-2005" << false;
    QTest::newRow("no such day, slashes") << us << "2/30/2005" << false;
    QTest::newRow("no such day, full stops") << us << "4.31.2005" << false;
    QTest::newRow("no thirteenth month") << us << "13-1-2005" << false;
    QTest::newRow("day first") << us << "14-7-2005" << false;
    // Both separators have to be the same character, so 7-14/2005 is refused although each field
    // is in range.
    QTest::newRow("hyphen, then slash") << us << "7-14/2005" << false;
    QTest::newRow("full stop, then hyphen") << us << "7.14-2005" << false;
    QTest::newRow("slash, then full stop") << us << "7/14.2005" << false;
    // The number of fields and digits matters as well as the values: a year of one or five digits
    // or a month written 007 is refused, and so is 1.2.3.
    QTest::newRow("one separator") << us << "7-14" << false;
    QTest::newRow("one-digit year") << us << "7-14-5" << false;
    QTest::newRow("five-digit year") << us << "7-14-20055" << false;
    QTest::newRow("three-digit month") << us << "007-14-2005" << false;
    QTest::newRow("version number") << us << "1.2.3" << false;
    QTest::newRow("negative year") << us << "7/14/-2005" << false;

    // One full stop at the end is taken as the end of a sentence; a second one makes the token
    // fail. The calendar still applies to what is left, so 2-29-2005 with a full stop is refused.
    QTest::newRow("sentence end, slashes") << us << "7/14/2005." << true;
    QTest::newRow("sentence end, hyphens") << us << "7-14-05." << true;
    QTest::newRow("sentence end, full stops") << us << "7.14.2005." << true;
    QTest::newRow("sentence end, time") << us << "10:30." << true;
    QTest::newRow("sentence end, 12-hour time") << us << "10:30PM." << true;
    QTest::newRow("two full stops") << us << "7/14/2005.." << false;
    QTest::newRow("sentence end, no day") << us << "2-29-2005." << false;

    QTest::newRow("PM") << us << "10:30PM" << true;
    QTest::newRow("am") << us << "9:05am" << true;
    QTest::newRow("Pm") << us << "12:00Pm" << true;
    QTest::newRow("midnight") << us << "12:00AM" << true;
    QTest::newRow("with seconds") << us << "10:30:15pm" << true;
    QTest::newRow("24-hour, as before") << us << "23:59:59" << true;
    // With a designator the hour must fit a 12-hour clock: 13:00PM and 23:30am fail, while
    // 23:59:59 without one passes.
    QTest::newRow("hour 13 with PM") << us << "13:00PM" << false;
    QTest::newRow("hour 23 with am") << us << "23:30am" << false;
    QTest::newRow("designator, no minutes") << us << "10PM" << false;
    QTest::newRow("designator, no minutes after the colon") << us << "10:PM" << false;
    QTest::newRow("one-digit minutes") << us << "10:5pm" << false;
    QTest::newRow("half a designator") << us << "10:30P" << false;
    QTest::newRow("two designators") << us << "10:30PMPM" << false;
    QTest::newRow("designator first") << us << "PM10:30" << false;
    QTest::newRow("designator on a date") << us << "7-14-2005PM" << false;
    // Taking off the ending leaves 7-14-05, which is a date.
    QTest::newRow("ordinal ending removed first") << us << "7-14-05th" << true;

    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("German date, own separator") << de << "14.7.2005" << true;
    QTest::newRow("German date, hyphens") << de << "14-7-2005" << true;
    QTest::newRow("German date, sentence end") << de << "14.7.2005." << true;
    QTest::newRow("German clock has no PM") << de << "10:30PM" << false;
    const QLocale au(QLocale::English, QLocale::Australia);
    QTest::newRow("Australian date, hyphens") << au << "14-7-2005" << true;
    QTest::newRow("Australian pm") << au << "10:30pm" << true;
    QTest::newRow("C locale, hyphens") << QLocale::c() << "7-14-2005" << true;
    QTest::newRow("C locale, pm") << QLocale::c() << "10:30pm" << true;
    const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
    // The place of the designator follows the locale too: the same two parts count with the
    // designator in front and are refused with it behind.
    QTest::newRow("Korean designator first") << ko << QStringLiteral("오후10:30") << true;
    QTest::newRow("Korean designator after") << ko << QStringLiteral("10:30오후") << false;
}

void tst_DateTimeWords::datesAndTimesCount()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, word);
    QFETCH(bool, isNumber);
    // A failed QCOMPARE leaves the function, so the reference is not tried for a row where
    // IsNumberWord is already wrong.
    QCOMPARE(IsNumberWord(word, locale), isNumber);
    QCOMPARE(plainIsNumberWord(word, locale), isNumber);
}

void tst_DateTimeWords::filteredRuleGivesWhatThePlainRuleGives_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en_US") << usLocale();
    QTest::newRow("en_AU") << QLocale(QLocale::English, QLocale::Australia);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("fi_FI") << QLocale(QLocale::Finnish, QLocale::Finland);
    QTest::newRow("nl_NL") << QLocale(QLocale::Dutch, QLocale::Netherlands);
    QTest::newRow("ko_KR") << QLocale(QLocale::Korean, QLocale::SouthKorea);
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("C") << QLocale::c();
}

// Tokens shaped like dates and times, most of them near misses: numbers of
// one to five digits (some in Arabic-Indic digits, some negative), every
// separator, the designators of the locales above in any case, ordinal
// endings, a full stop or two at the end, and stray letters.
void tst_DateTimeWords::filteredRuleGivesWhatThePlainRuleGives()
{
    QFETCH(QLocale, locale);
    // The seed is fixed and no draw depends on the locale, so each locale gets the same 2500
    // tokens and a failure can be repeated.
    QRandomGenerator random(20050714);
    const QStringList marks{"/", "-", ".", ":", ",", " ", "\u200f", "+"};
    const QStringList designators{"AM", "pm", "Pm", "aM", "a", "P", "am", "PM", "ap.", "ip.",
                                  "a.m.", "\uc624\uc804", "\uc624\ud6c4", "\u0635", "\u0645"};
    // Repeated items act as weights: four of the twelve are empty, so about a third of the tokens
    // get no ending.
    const QStringList tails{"", "", "", "", ".", "..", "th", "st", "nd", "rd", "x", ","};
    // The index is drawn from 0 to size minus 1, so the list must not be empty.
    const auto pick = [&random](const QStringList &list) {
        return list[qsizetype(random.bounded(quint32(list.size())))];
    };
    const auto number = [&random] {
        QString digits = random.bounded(16) == 0 ? QStringLiteral("-") : QString();
        // The inner draw sets the range: one time in four the number has 1 to 5 digits, otherwise
        // 1 or 2, the usual length of a day, month, hour or minute.
        const int count = 1 + int(random.bounded(random.bounded(4) == 0 ? 5 : 2));
        const bool arabic = random.bounded(12) == 0;
        // Arabic-Indic digits follow one another from U+0660 as ASCII digits do from 0, so a draw
        // of 7 gives U+0667 or a plain 7. One number never mixes the two kinds.
        for (int i = 0; i < count; ++i)
            digits += QChar(char16_t((arabic ? 0x0660 : u'0') + random.bounded(10)));
        return digits;
    };
    // Both count the answers of the reference. They add up to 2500 at the end, because a mismatch
    // leaves the test at once.
    int accepted = 0;
    int rejected = 0;
    for (int k = 0; k < 2500; ++k) {
        QString token;
        const bool date = random.bounded(2) == 0;
        // Finnish times are written 10.30.
        const QString mark = date ? pick(marks) : random.bounded(3) == 0 ? QStringLiteral(".") : QStringLiteral(":");
        const int fields = 1 + int(random.bounded(3));
        if (!date && random.bounded(4) == 0)
            token += pick(designators);
        // One separator in six is drawn anew, so the fields 7, 14 and 05 with a hyphen mostly give
        // 7-14-05 and now and then a mixed form such as 7-14/05.
        for (int f = 0; f < fields; ++f) {
            if (f > 0)
                token += random.bounded(6) == 0 ? pick(marks) : mark;
            token += number();
        }
        // This draw is separate from the one for the designator in front, so a time can carry one
        // on either side, on both or on neither.
        if (!date && random.bounded(2) == 0)
            token += pick(designators);
        token += pick(tails);
        const bool plain = plainIsNumberWord(token, locale);
        if (IsNumberWord(token, locale) != plain)
            QFAIL(qPrintable(QStringLiteral("\"%1\": the rule says %2").arg(token).arg(plain)));
        (plain ? accepted : rejected) += 1;
    }
    // Both answers must be common, or the comparison says little.
    QVERIFY2(accepted > 150, qPrintable(QString::number(accepted)));
    QVERIFY2(rejected > 150, qPrintable(QString::number(rejected)));
}

// Ten blanks give eleven tokens. The first date ends in a full stop, so the capital of Then
// matters: a small letter there would add an entry. We and Then must be found although the list
// has them in lower case.
void tst_DateTimeWords::sentenceWithDatesAndTimesHasNoEntries()
{
    Dictionary dictionary = dictionaryOf({"we", "met", "on", "at", "left", "then"});
    const CheckResult result = checkText(QStringLiteral("We met on 7-14-2005. Then at 10:30PM we left on 12.31.99."),
                                         dictionary, usLocale());
    QCOMPARE(result.entries, QStringList());
    QCOMPARE(result.tokens, 11);
}

QTEST_GUILESS_MAIN(tst_DateTimeWords)
#include "tst_DateTimeWords.moc"
