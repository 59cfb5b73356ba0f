// SPDX-License-Identifier: GPL-3.0-or-later
// ClassifyWord's rules the fast way (the rules themselves read plainly in
// PlainRules.cpp, which the tests hold this against). Where it departs:
// - an ASCII token is scanned once, which lower-cases it without its
//   punctuation and notes which of the cheap tests can apply at all;
// - a word is lower-cased and converted once, and the stem and the pieces
//   of the compound rule are slices of those bytes, looked up without a
//   copy (lower-casing maps each character on its own, so a slice is what
//   lower-casing the piece gives);
// - a piece longer than the longest dictionary word is not looked up: it
//   cannot be found. Known beforehand in a long check, looked for once when
//   a long word comes (else the compound rule's n lookups of up to n bytes
//   each would make a long token cost its length squared);
// - in a check, a memo and a filter answer most lookups (LookupMemo.h).

#include "spell/ClassifierCore.h"

#include "dictionary/Dictionary.h"

namespace {

// From this many bytes a word's lookups are bounded by the longest
// dictionary word: finding it reads the whole index once, which costs
// about what the compound rule's lookups of a word this long cost.
constexpr qsizetype boundFrom = 1024;

struct Lookups
{
    Dictionary &dictionary;
    LookupMemo *memo;
    qsizetype longest; // -1: no bound
};

Lookups lookupsFor(Dictionary &dictionary, ClassifierScratch &scratch, qsizetype bytes)
{
    LookupMemo *memo = scratch.memo;
    if (memo && memo->longestWord >= 0)
        return {dictionary, memo, memo->longestWord};
    if (bytes >= boundFrom && scratch.longestWord == -2)
        scratch.longestWord = longestWordOfSoundIndex(dictionary);
    return {dictionary, memo, bytes >= boundFrom ? scratch.longestWord : -1};
}

// Found(x) for x non-empty exactly when size is: true for the empty text
// and for any lookup result but -1.
bool foundBytes(const Lookups &lookups, const char *bytes, qsizetype size)
{
    if (size == 0)
        return true;
    if (lookups.longest >= 0 && size > lookups.longest)
        return false;
    LookupMemo *memo = lookups.memo;
    if (memo) {
        if (!memo->mayHold(bytes, size))
            return false;
        const int known = memo->recall(bytes, size);
        if (known >= 0)
            return known == 1;
    }
    const bool found = FindWord(lookups.dictionary.words, lookups.dictionary.index,
                                QByteArray::fromRawData(bytes, size)) != -1;
    if (memo)
        memo->remember(bytes, size, found);
    return found;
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
// breaks: the word, its stem, then every split into two non-empty parts
// between characters, shortest first part first. lowered holds the word
// lower-cased; bounds, where each character's bytes start in it and its
// end (none for ASCII, one byte a character). The stem endings are ASCII,
// one byte each.
bool accepts(QStringView word, const QByteArray &lowered, const std::vector<qsizetype> *bounds,
             Dictionary &dictionary, ClassifierScratch &scratch)
{
    const char *const bytes = lowered.constData();
    const qsizetype n = bounds ? bounds->back() : word.size();
    const Lookups lookups = lookupsFor(dictionary, scratch, n);
    if (foundBytes(lookups, bytes, n))
        return true;
    const qsizetype stem = stemLength(word);
    if (stem >= 0 && foundBytes(lookups, bytes, n - (word.size() - stem)))
        return true;
    const qsizetype characters = bounds ? qsizetype(bounds->size()) - 1 : n;
    for (qsizetype k = 1; k < characters; ++k) {
        const qsizetype split = bounds ? (*bounds)[std::size_t(k)] : k;
        if (foundBytes(lookups, bytes, split) && foundBytes(lookups, bytes + split, n - split))
            return true;
    }
    return false;
}

// One character: one code unit, or a surrogate pair.
bool oneCharacter(QStringView w)
{
    return w.size() == 1 || (w.size() == 2 && w[0].isHighSurrogate() && w[1].isLowSurrogate());
}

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


namespace {

// Character classes of ASCII for the one pass over a token.
enum : quint8 { classPunctuation = 1, classDigit = 2, classCr = 4, classAddress = 8 };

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
            classes[u] = c;
        }
    }
};
constexpr AsciiTable asciiTable;

} // namespace

TokenScan scanToken(QStringView word, ClassifierScratch &scratch)
{
    TokenScan scan;
    if (scratch.lowered.size() < word.size())
        scratch.lowered.resize(qMax(word.size(), qsizetype(64)));
    char *out = scratch.lowered.data();
    const char16_t *const chars = word.utf16();
    const char16_t *const end = chars + word.size();
    quint8 seen = 0;
    for (const char16_t *p = chars; p != end; ++p) {
        const char16_t u = *p;
        if (u >= 0x80) {
            const QChar c(u);
            scan.ascii = false;
            scan.digit |= c.isDigit();
            scan.punctuation |= isPunctuationMark(c);
            continue;
        }
        const quint8 cls = asciiTable.classes[u];
        seen |= cls;
        *out = asciiTable.lower[u];
        out += !(cls & classPunctuation);
    }
    scan.carriageReturn = seen & classCr;
    scan.digit |= (seen & classDigit) != 0;
    scan.punctuation |= (seen & classPunctuation) != 0;
    const auto isW = [](char16_t u) { return u == 'w' || u == 'W'; };
    scan.addressMark = (seen & classAddress)
            || (word.size() >= 4 && isW(chars[0]) && isW(chars[1]) && isW(chars[2]) && chars[3] == '.');
    return scan;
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
        return accepts(classified, scratch.lowered, nullptr, dictionary, scratch)
                ? WordKind::validWord : WordKind::invalidWord;
    }

    QStringView w = word;
    classified = w;

    if (oneCharacter(w))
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
    lowerToAnsi(w, scratch.lowered, &scratch.bounds);
    return accepts(w, scratch.lowered, &scratch.bounds, dictionary, scratch) ? WordKind::validWord
                                                                            : WordKind::invalidWord;
}
