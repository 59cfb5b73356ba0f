// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

// h:mm:ss followed by a blank and a two-letter designator.
bool isTwelveHourForm(const QString &time)
{
    static const QRegularExpression twelveHour(
        QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2} [A-Za-z]{2}$"));
    return twelveHour.match(time).hasMatch();
}

// A piece of a time format: a run of one field letter ("mm", "AP" gives two)
// or a literal (one character, or a quoted text with its quotes).
struct FormatPiece
{
    QString text;
    QChar field; // null for a literal
};

QList<FormatPiece> formatPieces(const QString &format)
{
    QList<FormatPiece> pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype next = i + 1;
        if (c == QLatin1Char('\'')) {
            // Up to the closing quote; '' inside stands for a quote.
            while (next < format.size()) {
                if (format[next] == QLatin1Char('\'') && next + 1 < format.size()
                    && format[next + 1] == QLatin1Char('\'')) {
                    next += 2;
                    continue;
                }
                if (format[next] == QLatin1Char('\'')) {
                    ++next;
                    break;
                }
                ++next;
            }
            pieces.append({format.mid(i, next - i), QChar()});
        } else if (c.isLetter() && c.unicode() < 0x80) {
            while (next < format.size() && format[next] == c)
                ++next;
            pieces.append({format.mid(i, next - i), c});
        } else {
            pieces.append({QString(c), QChar()});
        }
        i = next;
    }
    return pieces;
}

bool isLiteral(const FormatPiece &piece)
{
    return piece.field.isNull();
}

bool isBlank(const FormatPiece &piece)
{
    return isLiteral(piece) && piece.text.trimmed().isEmpty();
}

} // namespace

QString shortenTime(const QString &time)
{
    if (isTwelveHourForm(time))
        return time.left(time.size() - 6) + time.right(3);
    return time;
}

QString withoutSeconds(const QString &format)
{
    QList<FormatPiece> pieces = formatPieces(format);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (pieces[i].field != QLatin1Char('s'))
            continue;
        // A unit: the literals after the field up to the next field, less
        // the blanks that end them.
        qsizetype end = i + 1;
        for (qsizetype j = i + 1; j < pieces.size() && isLiteral(pieces[j]); ++j) {
            if (!isBlank(pieces[j]))
                end = j + 1;
        }
        qsizetype begin = i;
        if (end == i + 1) {
            // No unit: the separator from the field before goes.
            while (begin > 0 && isLiteral(pieces[begin - 1]))
                --begin;
        }
        pieces.remove(begin, end - begin);
        i = begin - 1;
    }
    QString out;
    for (const FormatPiece &piece : pieces)
        out += piece.text;
    return out.simplified();
}

QString shortTimeText(QTime time, const QLocale &locale)
{
    const QString full = timeText(time, locale);
    if (isTwelveHourForm(full))
        return shortenTime(full);
    return locale.toString(
        time, withoutSeconds(withoutTimeZone(locale.timeFormat(QLocale::LongFormat))));
}

QString timeDateStamp(Clock &clock, const QLocale &locale)
{
    const QTime time = clock.currentTime();
    const QDate date = clock.currentDate();
    return shortTimeText(time, locale) + QLatin1Char(' ') + dateText(date, locale);
}
