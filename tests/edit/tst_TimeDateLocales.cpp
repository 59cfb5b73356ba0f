// SPDX-License-Identifier: GPL-3.0-or-later
// The stamp's time without seconds in locales whose time is not the 12-hour
// h:mm:ss AP form: the seconds field leaves the locale's own format, with
// its unit or its separator.

#include "edit/TimeDate.h"

#include <QTest>

// Checks the removal of seconds at two levels. The first table goes through timeDateStamp() with
// real locales, and the second feeds format strings directly to withoutSeconds(), where a failing
// rule is easier to pin down.
class tst_TimeDateLocales : public QObject
{
    Q_OBJECT

private slots:
    void stampHasNoSeconds_data();
    void stampHasNoSeconds();
    void secondsLeaveTheFormat_data();
    void secondsLeaveTheFormat();
};

void tst_TimeDateLocales::stampHasNoSeconds_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("shortTime");
    const QTime evening(21, 5, 32);
    QTest::newRow("ja_JP, units") << "ja_JP" << QTime(1, 2, 23) << QStringLiteral("1時02分");
    // The zone is missing from the expected text as well, not just the seconds.
    QTest::newRow("zh_CN, zone first") << "zh_CN" << evening << QStringLiteral("21:05");
    QTest::newRow("ko_KR, designator first, units")
        << "ko_KR" << evening << QStringLiteral("오후 9시 5분");
    QTest::newRow("ar_EG, Arabic-Indic digits")
        << "ar_EG" << evening << QStringLiteral("٩:٠٥ م");
    QTest::newRow("fr_CA, quoted units") << "fr_CA" << evening << QStringLiteral("21 h 05 min");
    QTest::newRow("th_TH, units after blanks")
        << "th_TH" << evening << QStringLiteral("21 นาฬิกา 05 นาที");
    QTest::newRow("es_ES, zone in brackets") << "es_ES" << evening << QStringLiteral("21:05");
    QTest::newRow("fi_FI, dots") << "fi_FI" << evening << QStringLiteral("21.05");
    QTest::newRow("en_US, 12-hour") << "en_US" << evening << QStringLiteral("9:05 PM");
}

void tst_TimeDateLocales::stampHasNoSeconds()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, shortTime);
    const QLocale l(locale);
    const QDate date(2026, 12, 24);
    ScriptedClock clock(time, date);
    // The date part comes from dateText(), so these rows pin down the time alone.
    QCOMPARE(timeDateStamp(clock, l), shortTime + QLatin1Char(' ') + dateText(date, l));
}

void tst_TimeDateLocales::secondsLeaveTheFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shortened");
    QTest::newRow("separator before") << QStringLiteral("HH:mm:ss") << QStringLiteral("HH:mm");
    QTest::newRow("designator after") << QStringLiteral("h:mm:ss AP") << QStringLiteral("h:mm AP");
    // The unit after ss goes with it, while the one before it stays because it belongs to the
    // minutes.
    QTest::newRow("unit after") << QStringLiteral("H時mm分ss秒") << QStringLiteral("H時mm分");
    // The quoted 's' leaves together with ss, and a single blank remains before AP.
    QTest::newRow("quoted unit, a field after")
        << QStringLiteral("HH 'h' mm 'min' ss 's' AP") << QStringLiteral("HH 'h' mm 'min' AP");
    // Two quotes in a row stand for one literal quote. Read as the start of quoted text, they
    // would hide the ss that follows.
    QTest::newRow("quote kept") << QStringLiteral("HH''mm:ss") << QStringLiteral("HH''mm");
    // With no separator before the seconds, the one after them is removed.
    QTest::newRow("seconds first") << QStringLiteral("ss:mm") << QStringLiteral("mm");
    QTest::newRow("no seconds") << QStringLiteral("HH:mm") << QStringLiteral("HH:mm");
    // Letters between quotes are literal text, so the s of sec is no seconds field.
    QTest::newRow("s inside a quote") << QStringLiteral("HH'sec'mm:ss") << QStringLiteral("HH'sec'mm");
}

void tst_TimeDateLocales::secondsLeaveTheFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, shortened);
    QCOMPARE(withoutSeconds(format), shortened);
}

QTEST_GUILESS_MAIN(tst_TimeDateLocales)
#include "tst_TimeDateLocales.moc"
