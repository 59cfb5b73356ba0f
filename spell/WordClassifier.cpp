#include "spell/WordClassifier.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/ClassifierCore.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

QLocale &programLocale()
{
    static QLocale locale;
    return locale;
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

bool isAscii(QStringView word)
{
    for (QChar c : word)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Found(x): true for the empty text and for any lookup result but -1.
bool foundBytes(Dictionary &dictionary, const char *bytes, qsizetype size, LookupMemo *memo)
{
    if (size == 0)
        return true;
    if (memo) {
        if (memo->longestWord >= 0 && size > memo->longestWord)
            return false;
        if (!memo->mayHold(bytes, size))
            return false;
        const int known = memo->recall(bytes, size);
        if (known >= 0)
            return known == 1;
    }
    const bool found = FindWord(dictionary.words, dictionary.index, QByteArray::fromRawData(bytes, size)) != -1;
    if (memo)
        memo->remember(bytes, size, found);
    return found;
}

bool found(Dictionary &dictionary, QStringView word, QByteArray &buffer, LookupMemo *memo)
{
    if (word.isEmpty())
        return true;
    lowerToAnsi(word, buffer);
    return foundBytes(dictionary, buffer.constData(), buffer.size(), memo);
}

// The length of the word's stem, or -1 when it has none. The endings are
// compared case-sensitively: CATS keeps its S.
qsizetype stemLength(QStringView word)
{
    const auto endsWith = [word](QStringView ending) {
        if (word.size() < ending.size())
            return false;
        const QChar *tail = word.data() + word.size() - ending.size();
        for (qsizetype i = 0; i < ending.size(); ++i)
            if (tail[i] != ending[i])
                return false;
        return true;
    };
    if (endsWith(u"s"))
        return word.size() - 1;
    if (endsWith(u"ally"))
        return word.size() - 4;
    if (endsWith(u"ed"))
        return word.size() - 2;
    return -1;
}

// The rules of the dictionary for a word free of punctuation and line
// breaks: the word, its stem, then every split into two non-empty parts,
// shortest first part first. For an ASCII word; lowered holds it
// lower-cased, so the stem and the parts are slices of it, looked up
// without a copy.
bool acceptsAscii(QStringView word, const char *lowered, Dictionary &dictionary, LookupMemo *memo)
{
    const qsizetype n = word.size();
    if (foundBytes(dictionary, lowered, n, memo))
        return true;
    const qsizetype stem = stemLength(word);
    if (stem >= 0 && foundBytes(dictionary, lowered, stem, memo))
        return true;
    for (qsizetype i = 1; i < n; ++i)
        if (foundBytes(dictionary, lowered, i, memo) && foundBytes(dictionary, lowered + i, n - i, memo))
            return true;
    return false;
}

bool dictionaryAccepts(QStringView word, ClassifierScratch &scratch, Dictionary &dictionary)
{
    LookupMemo *memo = scratch.memo;
    if (isAscii(word)) {
        lowerToAnsi(word, scratch.lowered);
        return acceptsAscii(word, scratch.lowered.constData(), dictionary, memo);
    }
    // Elsewhere each piece is lower-cased and converted on its own: a
    // character may take more than one byte in the code page.
    QByteArray &part = scratch.part;
    QByteArray &rest = scratch.rest;
    if (found(dictionary, word, part, memo))
        return true;
    const qsizetype stem = stemLength(word);
    if (stem >= 0 && found(dictionary, word.first(stem), part, memo))
        return true;
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (found(dictionary, word.first(i), part, memo) && found(dictionary, word.sliced(i), rest, memo))
            return true;
    }
    return false;
}

// The one character whose lower case is two characters (U+0130 gives i
// and a combining dot); surrogates need their pair.
bool lowersAlone(char16_t u)
{
    return u != 0x0130 && !QChar::isSurrogate(u);
}

} // namespace

void lowerToAnsi(QStringView word, QByteArray &out)
{
    // At most three bytes a character, for the UTF-8 way.
    if (out.size() < 3 * word.size())
        out.resize(3 * word.size());
    char *const begin = out.data();
    char *bytes = begin;
    const bool utf8 = codePageIsUtf8();
    for (qsizetype i = 0; i < word.size(); ++i) {
        char16_t u = word[i].unicode();
        if (u >= 0x80) {
            // Text outside ASCII is a small share of the tokens, but each
            // of its pieces is lowered here in the compound rule: where the
            // code page is UTF-8 a character of its own is mapped and
            // written in place, as the whole-text mapping would.
            if (!utf8 || !lowersAlone(u)) {
                out = toAnsi(word.toString().toLower());
                return;
            }
            bytes = writeUtf8(QChar::toLower(u), bytes);
            continue;
        }
        if (u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        *bytes++ = char(u);
    }
    out.truncate(bytes - begin);
}

void setSpellLocale(const QLocale &locale)
{
    programLocale() = locale;
}

QLocale spellLocale()
{
    return programLocale();
}

const WordClass &wordClassText(WordKind kind)
{
    switch (kind) {
    case WordKind::validWord: return WordClasses::validWord;
    case WordKind::oneLetter: return WordClasses::oneLetter;
    case WordKind::number: return WordClasses::number;
    case WordKind::emailOrWebpage: return WordClasses::emailOrWebpage;
    case WordKind::invalidWord: break;
    }
    return WordClasses::invalidWord;
}

bool isPunctuation(QChar c)
{
    return isPunctuationMark(c);
}

QString StripPunctuation(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isPunctuationMark(c))
            out += c;
    return out;
}

namespace {

// The position of the next CR LF pair at or after from, or -1.
qsizetype nextCrLf(QStringView word, qsizetype from)
{
    for (qsizetype at = from; at + 1 < word.size(); ++at)
        if (word[at] == u'\r' && word[at + 1] == u'\n')
            return at;
    return -1;
}

} // namespace

QStringView withoutCrLf(QStringView word, QString &out)
{
    const qsizetype first = nextCrLf(word, 0);
    if (first < 0)
        return word;
    out.resize(0);
    out.reserve(word.size());
    qsizetype from = 0;
    for (qsizetype at = first; at >= 0; at = nextCrLf(word, from)) {
        out.append(word.sliced(from, at - from));
        from = at + 2;
    }
    out.append(word.sliced(from));
    return out;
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

bool IsEmailOrWebpage(QStringView word)
{
    // Every address holds ":" or "@" or begins with "www.": one cheap pass
    // answers every other token, which is nearly every token of a text.
    bool colon = false, commercialAt = false;
    for (QChar c : word) {
        colon |= c == u':';
        commercialAt |= c == u'@';
    }
    const auto isW = [](QChar c) { return c == u'w' || c == u'W'; };
    const bool www = word.size() >= 4 && isW(word[0]) && isW(word[1]) && isW(word[2]) && word[3] == u'.';
    if (!colon && !commercialAt && !www)
        return false;

    // "://" without http or ftp skips the www. test, not the mail test.
    if (colon && word.contains(QLatin1String("://"))) {
        if (word.contains(QLatin1String("http"), Qt::CaseInsensitive)
            || word.contains(QLatin1String("ftp"), Qt::CaseInsensitive))
            return true;
    } else if (www && word.indexOf(u'.', 4) >= 0) {
        return true;
    }
    if (!commercialAt)
        return false;
    const qsizetype at = word.indexOf(u'@');
    return at > 0 && word.indexOf(u'.', at + 1) >= 0;
}

bool StartsWithCapital(QStringView word)
{
    if (word.isEmpty())
        return true;
    const char16_t u = word.front().unicode();
    return (u >= 'A' && u <= 'Z') || u == '\r' || u == '\n';
}

bool ArticleFits(QStringView article, QStringView next)
{
    const bool an = article.compare(QLatin1String("an"), Qt::CaseInsensitive) == 0;
    const bool a = !an && article.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0;
    if (!a && !an)
        return false;
    if (next.isEmpty())
        return true;
    const char16_t first = next.front().toLower().unicode();
    if (an)
        return QStringView(u"aeiou").contains(QChar(first))
                || next.compare(QLatin1String("hour"), Qt::CaseInsensitive) == 0;
    return QStringView(u"bcdfghjklmnpqrstvwxyz").contains(QChar(first));
}

namespace {

// Character classes of ASCII for the one pass over a token.
enum : quint8 { classPunctuation = 1, classDigit = 2, classCr = 4, classAddress = 8, classBlank = 16 };

struct AsciiTable
{
    quint8 classes[128] = {};
    char lower[128] = {};
    constexpr AsciiTable()
    {
        for (int u = 0; u < 128; ++u) {
            lower[u] = char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
            quint8 c = 0;
            if (isPunctuationMark(QChar(char16_t(u))))
                c |= classPunctuation;
            if (u >= '0' && u <= '9')
                c |= classDigit;
            if (u == '\r')
                c |= classCr;
            if (u == ':' || u == '@')
                c |= classAddress;
            if (u == ' ')
                c |= classBlank;
            classes[u] = c;
        }
    }
};
constexpr AsciiTable asciiTable;

} // namespace

TokenScan scanToken(QStringView text, qsizetype from, bool stopAtBlank, ClassifierScratch &scratch)
{
    TokenScan scan;
    const qsizetype room = text.size() - from;
    if (scratch.lowered.size() < room)
        scratch.lowered.resize(qMax(room, qsizetype(64)));
    char *out = scratch.lowered.data();
    char *const begin = out;
    const char16_t *chars = text.utf16() + from;
    const char16_t *const end = text.utf16() + text.size();
    const char16_t *p = chars;
    quint8 seen = 0;
    const quint8 stop = stopAtBlank ? classBlank : 0;
    for (; p != end; ++p) {
        const char16_t u = *p;
        if (u >= 0x80) {
            const QChar c(u);
            scan.ascii = false;
            scan.digit |= c.isDigit();
            scan.punctuation |= isPunctuationMark(c);
            continue;
        }
        const quint8 cls = asciiTable.classes[u];
        if (cls & stop)
            break;
        seen |= cls;
        *out = asciiTable.lower[u];
        out += !(cls & classPunctuation);
    }
    scan.length = p - chars;
    scan.loweredLength = out - begin;
    scan.carriageReturn = seen & classCr;
    scan.digit |= (seen & classDigit) != 0;
    scan.punctuation |= (seen & classPunctuation) != 0;
    const auto isW = [](char16_t u) { return u == 'w' || u == 'W'; };
    scan.addressMark = (seen & classAddress)
            || (scan.length >= 4 && isW(chars[0]) && isW(chars[1]) && isW(chars[2]) && chars[3] == '.');
    return scan;
}

TokenScan scanToken(QStringView word, ClassifierScratch &scratch)
{
    return scanToken(word, 0, false, scratch);
}

WordKind classifyView(QStringView word, QStringView &classified, ClassifierScratch &scratch,
                      Dictionary &dictionary, const QLocale &locale, const TokenScan *scanned)
{
    TokenScan scan = scanned ? *scanned : scanToken(word, scratch);
    if (scan.carriageReturn) {
        const QStringView unbroken = withoutCrLf(word, scratch.unbroken);
        if (unbroken.size() != word.size()) {
            word = unbroken;
            scan = scanToken(word, scratch);
        }
    }
    if (scan.ascii) {
        // The common case, in one pass: the scan has lower-cased the word
        // without its punctuation already.
        classified = word;
        const qsizetype n = word.size();
        if (n == 1)
            return word.front() == u'I' ? WordKind::validWord : WordKind::oneLetter;
        if (scan.digit && IsNumberWord(word, locale))
            return WordKind::number;
        if (scan.addressMark && IsEmailOrWebpage(word))
            return WordKind::emailOrWebpage;
        if (n == 7 && (word[0] == u'o' || word[0] == u'O')
            && word.compare(QLatin1String("o'clock"), Qt::CaseInsensitive) == 0)
            return WordKind::validWord;
        if (scan.punctuation) {
            QString &out = scratch.rewritten;
            out.resize(n);
            QChar *chars = out.data();
            qsizetype kept = 0;
            for (QChar c : word)
                if (!isPunctuationMark(c))
                    chars[kept++] = c;
            out.truncate(kept);
            classified = out;
        }
        return acceptsAscii(classified, scratch.lowered.constData(), dictionary, scratch.memo)
                ? WordKind::validWord : WordKind::invalidWord;
    }

    QStringView w = word;
    classified = w;

    if (w.size() == 1)
        return w.front() == u'I' ? WordKind::validWord : WordKind::oneLetter;
    if (IsNumberWord(w, locale))
        return WordKind::number;
    if (IsEmailOrWebpage(w))
        return WordKind::emailOrWebpage;
    if (w.size() == 7 && w.compare(QLatin1String("o'clock"), Qt::CaseInsensitive) == 0)
        return WordKind::validWord;

    // From here on the word has lost its punctuation. Stripping only ever
    // shortens, so it can compact the buffer that w may already view.
    qsizetype firstMark = 0;
    while (firstMark < w.size() && !isPunctuationMark(w[firstMark]))
        ++firstMark;
    if (firstMark < w.size()) {
        QString &out = scratch.rewritten;
        if (w.constData() != out.constData()) {
            out.resize(0);
            out.append(w);
        }
        QChar *chars = out.data();
        qsizetype kept = firstMark;
        for (qsizetype i = firstMark; i < out.size(); ++i)
            if (!isPunctuationMark(chars[i]))
                chars[kept++] = chars[i];
        out.truncate(kept);
        w = out;
        classified = w;
    }
    return dictionaryAccepts(w, scratch, dictionary) ? WordKind::validWord : WordKind::invalidWord;
}

WordClass ClassifyWord(QString &word, Dictionary &dictionary, const QLocale &locale)
{
    ClassifierScratch scratch;
    QStringView classified;
    const WordKind kind = classifyView(word, classified, scratch, dictionary, locale);
    if (classified.constData() != word.constData() || classified.size() != word.size())
        word = classified.toString();
    return wordClassText(kind);
}
