// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>

// Where Time/Date reads the time and the date. Two reads, the time first, as
// the command makes them: a stamp taken at midnight may pair the old day's
// time with the new day's date.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QTime currentTime() = 0;
    virtual QDate currentDate() = 0;
};

class SystemClock : public Clock
{
public:
    QTime currentTime() override { return QTime::currentTime(); }
    QDate currentDate() override { return QDate::currentDate(); }
};

// A test double: answers the time and the date it is given and records the
// order of the reads ("time", "date").
class ScriptedClock : public Clock
{
public:
    ScriptedClock(QTime time, QDate date) : time(time), date(date) {}
    QTime currentTime() override
    {
        reads.append(QStringLiteral("time"));
        return time;
    }
    QDate currentDate() override
    {
        reads.append(QStringLiteral("date"));
        return date;
    }

    QTime time;
    QDate date;
    QList<QString> reads;
};

// The locale's time with seconds, as the system writes a time value:
// its long time format without the time zone ("9:05:32 PM" in en_US,
// "21:05:32" in the C locale).
QString timeText(QTime time, const QLocale &locale);

// The locale's short date with the year in four digits ("7/14/2005" in
// en_US, where the short format alone gives "7/14/05").
QString dateText(QDate date, const QLocale &locale);

// The time without its seconds, for the 12-hour form h:mm:ss AP: it loses
// the three characters before its designator ("9:05:32 PM" -> "9:05 PM").
// A text of any other shape is returned as it is.
QString shortenTime(const QString &time);

// A time format without its seconds field and what belongs to it: the unit
// written after it ("H時mm分ss秒" -> "H時mm分") or else the separator before
// it ("HH:mm:ss" -> "HH:mm", "h:mm:ss AP" -> "h:mm AP").
QString withoutSeconds(const QString &format);

// The time as the stamp shows it: the 12-hour form shortened as above, any
// other from the locale's time format without its seconds.
QString shortTimeText(QTime time, const QLocale &locale);

// The stamp Time/Date inserts: the short time, a blank and the date,
// the time read first ("9:05 PM 7/14/2005").
QString timeDateStamp(Clock &clock, const QLocale &locale);
