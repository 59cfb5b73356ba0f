// SPDX-License-Identifier: GPL-3.0-or-later
// IsNumberWord: whole numbers, ordinals, dates and times as the locale
// writes them. The forms come first; below them, what keeps a token that
// cannot be one of them away from the locale's (costly) conversions.

#include "spell/NumberForms.h"
#include "spell/WordClassifier.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

// The date separators besides the locale's own: "-" and "." are how dates
// are commonly written everywhere (en_US 7-14-2005, 12.31.99).
constexpr char16_t commonDateSeparators[] = {u'-', u'.'};

// Dates: the order of day, month and year from the locale's short date,
// one separator twice (its own, "-" or "."), a one- or two-digit day and
// month, a four- or two-digit year; and the ISO form 2005-07-14.
QStringList dateFormatsFor(const QLocale &locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    QString order;
    QChar separator;
    for (qsizetype i = 0; i < shortFormat.size(); ++i) {
        const QChar c = shortFormat[i];
        if (c == u'd' || c == u'M' || c == u'y') {
            if (!order.contains(c))
                order += c;
        } else if (separator.isNull() && !order.isEmpty() && c != u'\'') {
            separator = c;
        }
    }
    // A month name or a blank cannot be part of a single token: such a
    // locale keeps its order, with the slash of numeric dates.
    if (separator.isNull() || separator.isSpace() || shortFormat.contains(QLatin1String("MMM")))
        separator = u'/';
    // Qt's C locale writes dates as 14 Jul 2005 but is otherwise US
    // English: it reads numeric dates month first, as 7/14/2005.
    if (order.size() != 3 || locale.language() == QLocale::C)
        order = QStringLiteral("Mdy");

    QString separators = separator;
    for (const char16_t common : commonDateSeparators)
        if (!separators.contains(QChar(common)))
            separators += QChar(common);
    QStringList formats;
    for (const QChar sep : separators) {
        for (const QString &year : {QStringLiteral("yyyy"), QStringLiteral("yy")}) {
            QStringList fields;
            for (QChar field : order)
                fields << (field == u'y' ? year : QString(field));
            formats << fields.join(sep);
        }
    }
    formats << QStringLiteral("yyyy-MM-dd");
    return formats;
}

// Whether the locale writes the 12-hour clock, and whether its designator
// comes before the time; the C locale, otherwise US English, does, after.
bool twelveHourClock(const QLocale &locale, bool *designatorFirst)
{
    const QString shortFormat = locale.timeFormat(QLocale::ShortFormat);
    const qsizetype designator = shortFormat.indexOf(u'a', 0, Qt::CaseInsensitive);
    const qsizetype hour = shortFormat.indexOf(u'h', 0, Qt::CaseInsensitive);
    *designatorFirst = designator >= 0 && designator < hour;
    return designator >= 0 || locale.language() == QLocale::C;
}

// Times: hours and minutes with the locale's separator, with or without
// seconds; on the 24-hour clock (10:30, 23:59:59), and, where the locale
// writes the 12-hour clock, with its AM or PM attached in any letter case
// (10:30PM, 9:05am, 10:30:15pm; an hour of 13 or more is no time).
QStringList timeFormatsFor(const QLocale &locale)
{
    // Only the separator between hours and minutes is taken from the
    // locale's short time.
    const QString shortFormat = locale.timeFormat(QLocale::ShortFormat);
    QChar separator = u':';
    qsizetype hour = 0;
    while (hour < shortFormat.size() && shortFormat[hour] != u'h' && shortFormat[hour] != u'H')
        ++hour;
    if (hour < shortFormat.size()) {
        qsizetype after = hour;
        while (after < shortFormat.size() && (shortFormat[after] == u'h' || shortFormat[after] == u'H'))
            ++after;
        if (after < shortFormat.size() && !shortFormat[after].isLetter() && !shortFormat[after].isSpace())
            separator = shortFormat[after];
    }
    const QString minutes = separator + QStringLiteral("mm");
    const QString seconds = minutes + separator + QStringLiteral("ss");
    QStringList formats{QStringLiteral("H") + minutes, QStringLiteral("H") + seconds};
    bool designatorFirst = false;
    if (twelveHourClock(locale, &designatorFirst)) {
        for (const QString &clock : {QStringLiteral("h") + minutes, QStringLiteral("h") + seconds})
            formats << (designatorFirst ? QStringLiteral("AP") + clock : clock + QStringLiteral("AP"));
    }
    return formats;
}

// Can a token hold one of the forms at all: the characters the forms are
// made of, derived once per locale.
struct NumberShapes
{
    QLocale locale;
    DateTimeForms forms;
    QString dateSeparators; // of every date form
    int yearField = 2;      // where the year stands in the locale's order
    QChar timeSeparator;
    bool twelveHour = false;
    bool designatorFirst = false;
    QString am, pm;
    // Every character that the locale's number conversion can accept
    // besides digits; a token holding any other is no number.
    QString numberCharacters;
};

NumberShapes makeShapes(const QLocale &locale)
{
    NumberShapes shapes;
    shapes.locale = locale;
    shapes.forms = {dateFormatsFor(locale), timeFormatsFor(locale)};
    for (const QString &format : shapes.forms.dates)
        for (QChar c : format)
            if (!c.isLetter() && !shapes.dateSeparators.contains(c))
                shapes.dateSeparators += c;
    const QString &ordered = shapes.forms.dates.front();
    shapes.yearField = 0;
    for (qsizetype i = 0; i < ordered.indexOf(u'y'); ++i)
        shapes.yearField += !ordered[i].isLetter();
    shapes.timeSeparator = shapes.forms.times.front()[1];
    shapes.twelveHour = twelveHourClock(locale, &shapes.designatorFirst);
    shapes.am = locale.amText();
    shapes.pm = locale.pmText();
    shapes.numberCharacters = QStringLiteral("+-eE \t\r\n\v\f\u00a0\u202f") + locale.decimalPoint()
            + locale.groupSeparator() + locale.negativeSign() + locale.positiveSign() + locale.exponential();
    return shapes;
}

// One copy a thread: a long text is checked on several threads at once.
const NumberShapes &shapesFor(const QLocale &locale)
{
    thread_local NumberShapes shapes = makeShapes(QLocale::c());
    if (!(shapes.locale == locale))
        shapes = makeShapes(locale);
    return shapes;
}

// A plain loop: the sets are a few characters long, too short for a call
// into the library's search to pay off.
bool containsChar(const QString &set, QChar c)
{
    for (QChar s : set)
        if (s == c)
            return true;
    return false;
}

bool hasDigit(QStringView word)
{
    for (QChar c : word) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return true;
        if (u >= 0x80 && c.isDigit())
            return true;
    }
    return false;
}

// Rounds halves to the even neighbour, as the 16-bit conversion does.
double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

bool readsAsNumber(QStringView t, const NumberShapes &shapes)
{
    for (QChar c : t)
        if (!c.isDigit() && !containsChar(shapes.numberCharacters, c))
            return false;
    bool ok = false;
    const double value = shapes.locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return false;
    const double rounded = roundHalfEven(value);
    return rounded >= -32768 && rounded <= 32767;
}

// The token without the AM or PM that the locale attaches to a time, or a
// null view when it has none.
QStringView withoutDesignator(QStringView t, const NumberShapes &shapes)
{
    for (const QString &designator : {shapes.am, shapes.pm}) {
        if (designator.isEmpty() || t.size() <= designator.size())
            continue;
        if (shapes.designatorFirst && t.startsWith(designator, Qt::CaseInsensitive))
            return t.sliced(designator.size());
        if (!shapes.designatorFirst && t.endsWith(designator, Qt::CaseInsensitive))
            return t.chopped(designator.size());
    }
    return {};
}

// Dates and times are read only from their shape: fields of digits with
// one separator between them (twice for a date, once or twice for a time)
// and perhaps a designator, each field as long as its form allows.
bool readsAsDateOrTime(QStringView t, const NumberShapes &shapes)
{
    QStringView clock = shapes.twelveHour ? withoutDesignator(t, shapes) : QStringView();
    const bool designated = !clock.isNull();
    if (!designated)
        clock = t;
    qsizetype sizes[3] = {0, 0, 0};
    int marks = 0;
    QChar mark;
    for (QChar c : clock) {
        if (c.isDigit()) {
            ++sizes[marks];
            continue;
        }
        if ((marks > 0 && c != mark) || marks == 2)
            return false;
        if (c != shapes.timeSeparator && !containsChar(shapes.dateSeparators, c))
            return false;
        mark = c;
        ++marks;
    }
    const auto dayOrMonth = [](qsizetype n) { return n == 1 || n == 2; };
    if (!designated && marks == 2 && containsChar(shapes.dateSeparators, mark)) {
        bool ordered = true;
        for (int f = 0; f < 3; ++f)
            ordered &= f == shapes.yearField ? sizes[f] == 2 || sizes[f] == 4 : dayOrMonth(sizes[f]);
        const bool iso = mark == u'-' && sizes[0] == 4 && sizes[1] == 2 && sizes[2] == 2;
        // Only the forms of that separator are tried: each parse costs
        // about a microsecond.
        if (ordered || iso) {
            const QString text = t.toString();
            for (const QString &format : shapes.forms.dates)
                if (format.contains(mark) && shapes.locale.toDate(text, format).isValid())
                    return true;
        }
    }
    if (marks > 0 && mark == shapes.timeSeparator && dayOrMonth(sizes[0]) && sizes[1] == 2
        && (marks == 1 || sizes[2] == 2)) {
        const QString text = t.toString();
        for (const QString &format : shapes.forms.times)
            if (format.count(mark) == marks && format.contains(QLatin1String("AP")) == designated
                && shapes.locale.toTime(text, format).isValid())
                return true;
    }
    return false;
}

} // namespace

const DateTimeForms &dateTimeFormsFor(const QLocale &locale)
{
    return shapesFor(locale).forms;
}

bool IsNumberWord(QStringView word, const QLocale &locale)
{
    if (!hasDigit(word))
        return false;
    QStringView t = word;
    if (t.size() >= 2) {
        const char16_t a = t[t.size() - 2].toLower().unicode();
        const char16_t b = t[t.size() - 1].toLower().unicode();
        if ((a == 't' && b == 'h') || (a == 'n' && b == 'd') || (a == 's' && b == 't'))
            t.chop(2);
    }
    const NumberShapes &shapes = shapesFor(locale);
    if (readsAsNumber(t, shapes))
        return true;
    if (!hasDigit(t))
        return false;
    // A date or a time at the end of a sentence keeps its full stop.
    return readsAsDateOrTime(t, shapes) || (t.endsWith(u'.') && readsAsDateOrTime(t.chopped(1), shapes));
}
