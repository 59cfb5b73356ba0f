// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/TimeDate.h"

#include <QTest>

// Checks the Time/Date stamp as plain functions, without a window. timeText() writes the time with
// seconds in a locale's manner, shortenTime() cuts the seconds from a 12-hour text, and
// timeDateStamp() reads a clock and joins the short time and the date with a blank. A scripted
// clock supplies fixed values, so the expected texts are exact, and it also records its reads for
// the test of their order.
class tst_TimeDate : public QObject
{
    Q_OBJECT

private slots:
    void stampFollowsTheLocale_data();
    void stampFollowsTheLocale();
    void shortenTime_data();
    void shortenTime();
    void timeIsReadBeforeTheDate();
};

void tst_TimeDate::stampFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("timeWithSeconds");
    QTest::addColumn<QString>("stamp");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QTime evening(21, 5, 32);
    QTest::newRow("en_US evening") << us << evening << QStringLiteral("9:05:32 PM")
                                   << QStringLiteral("9:05 PM 7/14/2005");
    QTest::newRow("en_US morning, two-digit hour")
        << us << QTime(11, 59, 8) << QStringLiteral("11:59:08 AM")
        << QStringLiteral("11:59 AM 7/14/2005");
    // Hour 0 has to appear as 12 on a 12-hour clock, and the single second goes with its padding
    // zero.
    QTest::newRow("en_US midnight") << us << QTime(0, 0, 1) << QStringLiteral("12:00:01 AM")
                                    << QStringLiteral("12:00 AM 7/14/2005");
    // 24-hour clocks: the seconds go with their separator.
    QTest::newRow("C") << QLocale::c() << evening << QStringLiteral("21:05:32")
                       << QStringLiteral("21:05 14 Jul 2005");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << evening
                           << QStringLiteral("21:05:32") << QStringLiteral("21:05 14.07.2005");
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QTime(9, 5, 32)
                           << QStringLiteral("09:05:32") << QStringLiteral("09:05 14/07/2005");
    // The separator is a dot here, so a cut that looked for colons would leave the seconds in.
    QTest::newRow("fi_FI, dots") << QLocale(QLocale::Finnish, QLocale::Finland) << evening
                                 << QStringLiteral("21.05.32") << QStringLiteral("21.05 14.7.2005");
}

void tst_TimeDate::stampFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QTime, time);
    QFETCH(QString, timeWithSeconds);
    QFETCH(QString, stamp);

    // The long form is checked by itself first, so a failure tells the locale's own text apart
    // from the shortening.
    QCOMPARE(timeText(time, locale), timeWithSeconds);
    ScriptedClock clock(time, QDate(2005, 7, 14));
    QCOMPARE(timeDateStamp(clock, locale), stamp);
}

void tst_TimeDate::shortenTime_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shortened");
    QTest::newRow("12-hour") << QStringLiteral("9:05:32 PM") << QStringLiteral("9:05 PM");
    QTest::newRow("12-hour, lower-case designator") << QStringLiteral("11:59:08 am")
                                                    << QStringLiteral("11:59 am");
    // Other shapes are shortened through their format.
    QTest::newRow("24-hour") << QStringLiteral("21:05:32") << QStringLiteral("21:05:32");
    // Only a two-letter designator at the end is recognised, so this text and the next one come
    // back whole.
    QTest::newRow("designator first") << QStringLiteral("PM 9:05:32") << QStringLiteral("PM 9:05:32");
    QTest::newRow("long designator") << QStringLiteral("9:05:32 p.m.")
                                     << QStringLiteral("9:05:32 p.m.");
    QTest::newRow("no seconds") << QStringLiteral("21:05") << QStringLiteral("21:05");
    // The minutes are the last field before the designator here and must not be taken for seconds.
    QTest::newRow("no seconds, 12-hour") << QStringLiteral("9:05 PM") << QStringLiteral("9:05 PM");
    QTest::newRow("empty") << QString() << QString();
}

void tst_TimeDate::shortenTime()
{
    QFETCH(QString, time);
    QFETCH(QString, shortened);
    // The slot of the same name hides the free function, so the call needs the global qualifier.
    QCOMPARE(::shortenTime(time), shortened);
}

void tst_TimeDate::timeIsReadBeforeTheDate()
{
    ScriptedClock clock(QTime(23, 59, 59), QDate(2005, 7, 15));
    const QString stamp = timeDateStamp(clock, QLocale(QLocale::English, QLocale::UnitedStates));
    // The whole list is compared, so a second read of the time or the date would fail as well as a
    // swapped order.
    QCOMPARE(clock.reads, QList<QString>({QStringLiteral("time"), QStringLiteral("date")}));
    QCOMPARE(stamp, QStringLiteral("11:59 PM 7/15/2005"));
}

QTEST_GUILESS_MAIN(tst_TimeDate)
#include "tst_TimeDate.moc"
