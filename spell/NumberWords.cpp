// IsNumberWord: whole numbers, ordinals, dates and times as the locale
// writes them.

#include "spell/WordClassifier.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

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

// The locale's date and time forms for single tokens, derived once per locale.
struct LocaleForms
{
    QLocale locale;
    QStringList dateFormats;
    QStringList timeFormats;
    // A token can be a date only when it holds the date separator or the
    // hyphen of ISO dates, and a time only when it holds the time separator:
    // tested before the (costly) parsers run.
    QString dateSeparators;
    QChar timeSeparator;
    // Every character that the locale's number conversion can accept
    // besides digits; a token holding any other is no number.
    QString numberCharacters;
};

QStringList dateFormatsFor(const QLocale &locale)
{
    // The order of day, month and year and the separator come from the
    // locale's short date; both digit counts of each field are accepted.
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

    QStringList formats;
    for (const QString &year : {QStringLiteral("yyyy"), QStringLiteral("yy")}) {
        QStringList fields;
        for (QChar field : order)
            fields << (field == u'y' ? year : QString(field));
        formats << fields.join(separator);
    }
    formats << QStringLiteral("yyyy-MM-dd");
    return formats;
}

QStringList timeFormatsFor(const QLocale &locale)
{
    // Only the separator between hours and minutes is taken from the
    // locale; hours are read 0-23, as a token cannot hold " PM".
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
    return {QStringLiteral("H") + separator + QStringLiteral("mm"),
            QStringLiteral("H") + separator + QStringLiteral("mm") + separator + QStringLiteral("ss")};
}

LocaleForms makeForms(const QLocale &locale)
{
    LocaleForms forms{locale, dateFormatsFor(locale), timeFormatsFor(locale), QString(), QChar(), QString()};
    for (const QString &format : forms.dateFormats)
        for (QChar c : format)
            if (!c.isLetter() && !forms.dateSeparators.contains(c))
                forms.dateSeparators += c;
    forms.timeSeparator = forms.timeFormats.front()[1];
    forms.numberCharacters = QStringLiteral("+-eE \t\r\n\v\f\u00a0\u202f") + locale.decimalPoint()
            + locale.groupSeparator() + locale.negativeSign() + locale.positiveSign() + locale.exponential();
    return forms;
}

// One copy a thread: a long text is checked on several threads at once.
const LocaleForms &formsFor(const QLocale &locale)
{
    thread_local LocaleForms forms = makeForms(QLocale::c());
    if (!(forms.locale == locale))
        forms = makeForms(locale);
    return forms;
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

} // namespace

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
    const LocaleForms &forms = formsFor(locale);
    bool numberLike = true;
    for (QChar c : t)
        if (!c.isDigit() && !containsChar(forms.numberCharacters, c)) {
            numberLike = false;
            break;
        }
    if (numberLike) {
        bool ok = false;
        const double value = locale.toDouble(t, &ok);
        if (ok && std::isfinite(value)) {
            const double rounded = roundHalfEven(value);
            if (rounded >= -32768 && rounded <= 32767)
                return true;
        }
    }
    if (!hasDigit(t))
        return false;
    // Dates and times are read only from digits and their separators: two
    // separators for a date, one or two for a time.
    int dateMarks = 0, timeMarks = 0;
    bool other = false;
    for (QChar c : t) {
        if (c.isDigit())
            continue;
        const bool time = c == forms.timeSeparator;
        const bool date = containsChar(forms.dateSeparators, c);
        timeMarks += time;
        dateMarks += date;
        other |= !time && !date;
    }
    if (other)
        return false;
    if (dateMarks == 2) {
        const QString text = t.toString();
        for (const QString &format : forms.dateFormats)
            if (locale.toDate(text, format).isValid())
                return true;
    }
    if (timeMarks == 1 || timeMarks == 2) {
        const QString text = t.toString();
        for (const QString &format : forms.timeFormats)
            if (locale.toTime(text, format).isValid())
                return true;
    }
    return false;
}
