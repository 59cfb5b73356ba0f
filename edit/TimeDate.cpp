#include "edit/TimeDate.h"

#include <QRegularExpression>

namespace {

// A format with its time-zone fields ('t', outside quoted literals) taken
// out, and the blanks and brackets left around them.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    out.replace(QLatin1String("()"), QString());
    out.replace(QLatin1String("[]"), QString());
    return out.simplified();
}

} // namespace

QString timeText(QTime time, const QLocale &locale)
{
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString dateText(QDate date, const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

QString shortenTime(const QString &time)
{
    // h:mm:ss followed by a blank and a two-letter designator.
    static const QRegularExpression twelveHour(
        QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2} [A-Za-z]{2}$"));
    if (twelveHour.match(time).hasMatch())
        return time.left(time.size() - 6) + time.right(3);

    // Hours, minutes and seconds with one separator between them, anywhere
    // in the text (a designator may come first: "오후 9:05:32").
    static const QRegularExpression seconds(
        QStringLiteral("(\\d([:.])\\d{2})\\2\\d{2}(?!\\d)"));
    QString shortened = time;
    shortened.replace(seconds, QStringLiteral("\\1"));
    return shortened;
}

QString timeDateStamp(Clock &clock, const QLocale &locale)
{
    const QTime time = clock.currentTime();
    const QDate date = clock.currentDate();
    return shortenTime(timeText(time, locale)) + QLatin1Char(' ') + dateText(date, locale);
}
