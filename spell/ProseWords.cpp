// SPDX-License-Identifier: GPL-3.0-or-later
// The prose rules the fast way; PlainProseRules.cpp states them plainly
// and the tests hold the two against each other. Where this departs:
// - one pass over the characters finds the words, their ends and pieces
//   without copies; a piece is copied only when it holds a typographic
//   apostrophe;
// - the number shape is scanned by hand, and only a piece holding a digit
//   is tried as a number at all;
// - the dictionary words one edit away are looked for through the
//   NearWordIndex's keys (the word, and the word with one character
//   dropped) instead of a pass over the whole list;
// - the program's word counts are fetched only when a word needs them.

#include "spell/ProseWords.h"

#include "dictionary/Dictionary.h"
#include "spell/Abbreviations.h"
#include "spell/ClassifierCore.h"
#include "spell/NearWordIndex.h"
#include "spell/WordFrequencies.h"

#include <string_view>

bool isProseSpace(QChar c)
{
    return c.isSpace();
}

bool isProseApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'\u2018';
}

bool isProsePunctuation(QChar c)
{
    if (isPunctuationMark(c))
        return true;
    switch (c.unicode()) {
    case u'`': case u'<': case u'>': case u'|':
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: // “ ” „ ‟
    case 0x00AB: case 0x00BB: case 0x2039: case 0x203A: // « » ‹ ›
    case 0x2026: case 0x2013: case 0x2014: case 0x201A: // … – — ‚
    case 0x00A1: case 0x00BF:                           // ¡ ¿
        return true;
    default:
        return false;
    }
}

qsizetype proseWordCount(QStringView text)
{
    qsizetype count = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = isProseSpace(c);
        if (!space && !inWord)
            ++count;
        inWord = !space;
    }
    return count;
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool holdsDigit(QStringView text)
{
    for (const QChar c : text)
        if (isDigit(c))
            return true;
    return false;
}

// [+-]? [$€£¥]? digits ([.,:/-] digits)* (st|nd|rd|th|s|'s|%)?
bool hasNumberShape(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < n && (text[i] == u'$' || text[i] == u'\u20AC' || text[i] == u'\u00A3' || text[i] == u'\u00A5'))
        ++i;
    while (true) {
        const qsizetype digits = i;
        while (i < n && isDigit(text[i]))
            ++i;
        if (i == digits)
            return false;
        if (i + 1 < n && isDigit(text[i + 1])
            && (text[i] == u'.' || text[i] == u',' || text[i] == u':' || text[i] == u'/' || text[i] == u'-')) {
            ++i;
            continue;
        }
        break;
    }
    const QStringView ending = text.sliced(i);
    if (ending.isEmpty() || ending == u"%")
        return true;
    if (ending.size() == 1)
        return ending[0].toLower() == u's';
    if (ending.size() == 2 && isProseApostrophe(ending[0]))
        return ending[1].toLower() == u's';
    if (ending.size() != 2)
        return false;
    const QString lower = ending.toString().toLower();
    return lower == u"st" || lower == u"nd" || lower == u"rd" || lower == u"th";
}

bool isProseNumber(QStringView text, const QLocale &locale)
{
    return holdsDigit(text) && (hasNumberShape(text) || IsNumberWord(text, locale));
}

// Two or more of A-Z and 0-9, a letter first.
bool hasAbbreviationShape(QStringView text)
{
    if (text.size() < 2 || text[0] < u'A' || text[0] > u'Z')
        return false;
    for (const QChar c : text)
        if (!(c >= u'A' && c <= u'Z') && !isDigit(c))
            return false;
    return true;
}

bool oneCharacter(QStringView text)
{
    return text.size() == 1 || (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate());
}

// Whether a and b are one edit apart: one code unit dropped, added or
// replaced, or two neighbours swapped.
bool oneEditApart(std::u16string_view a, std::u16string_view b)
{
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (a.size() == b.size()) {
        if (i == a.size())
            return false; // the same
        if (a.substr(i + 1) == b.substr(i + 1))
            return true; // replaced
        return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
    }
    return a.substr(i) == b.substr(i + 1); // b has one more
}

class Rules
{
public:
    // frequencies null: the program's, fetched when first needed.
    Rules(Dictionary &dictionary, const Abbreviations &abbreviations, const WordFrequencies *frequencies,
          const QLocale &locale)
        : m_dictionary(dictionary), m_abbreviations(abbreviations), m_frequencies(frequencies), m_locale(locale)
    {
    }

    // The wrong pieces of one word (no white space in it), placed in it.
    void wrongPiecesOf(QStringView word, qsizetype at, QList<ProseWord> &out)
    {
        qsizetype from = 0;
        qsizetype to = word.size();
        while (from < to && (isProsePunctuation(word[from]) || isProseApostrophe(word[from])))
            ++from;
        while (to > from && (isProsePunctuation(word[to - 1]) || isProseApostrophe(word[to - 1])))
            --to;
        const QStringView core = word.sliced(from, to - from);
        if (core.isEmpty() || IsEmailOrWebpage(core) || isProseNumber(core, m_locale))
            return;
        qsizetype start = 0;
        while (start <= core.size()) {
            qsizetype end = start;
            while (end < core.size() && !isProsePunctuation(core[end]))
                ++end;
            qsizetype pieceFrom = start;
            qsizetype pieceTo = end;
            while (pieceFrom < pieceTo && isProseApostrophe(core[pieceFrom]))
                ++pieceFrom;
            while (pieceTo > pieceFrom && isProseApostrophe(core[pieceTo - 1]))
                --pieceTo;
            const QStringView piece = core.sliced(pieceFrom, pieceTo - pieceFrom);
            if (!piece.isEmpty() && !pieceIsRight(piece))
                out.append({at + from + pieceFrom, piece.size(), readAs(piece)});
            start = end + 1;
        }
    }

private:
    // The piece with its apostrophes as '.
    static QString readAs(QStringView piece)
    {
        QString read = piece.toString();
        for (QChar &c : read)
            if (isProseApostrophe(c))
                c = u'\'';
        return read;
    }

    bool pieceIsRight(QStringView piece)
    {
        if (oneCharacter(piece) || isProseNumber(piece, m_locale))
            return true;
        if (wordIsRight(piece))
            return true;
        const qsizetype n = piece.size();
        return n > 2 && isProseApostrophe(piece[n - 2]) && (piece[n - 1] == u's' || piece[n - 1] == u'S')
               && wordIsRight(piece.first(n - 2));
    }

    bool wordIsRight(QStringView word)
    {
        if (hasAbbreviationShape(word) && m_abbreviations.contains(word))
            return true;
        if (word.endsWith(u's') && hasAbbreviationShape(word.chopped(1)) && m_abbreviations.contains(word.chopped(1)))
            return true;
        bool typographic = false;
        for (const QChar c : word)
            typographic = typographic || (isProseApostrophe(c) && c != u'\'');
        if (typographic) {
            const QString read = readAs(word);
            return dictionaryAccepts(read);
        }
        return dictionaryAccepts(word);
    }

    bool dictionaryAccepts(QStringView word)
    {
        QStringView classified;
        const WordKind kind = classifyView(word, classified, m_scratch, m_dictionary, m_locale);
        if (kind == WordKind::invalidWord)
            return false;
        if (kind != WordKind::validWord)
            return true;
        const QString lower = word.toString().toLower();
        if (lower == u"o'clock")
            return true;
        lowerToAnsi(word, m_bytes);
        if (m_bytes.isEmpty() || FindWord(m_dictionary.words, m_dictionary.index, m_bytes) != -1)
            return true;
        // Only the stem or the compound rule accepted it: right when
        // writers use it, and no word but a plural's own stem is one edit
        // from it.
        if (!m_frequencies)
            m_frequencies = &WordFrequencies::forDictionary(m_dictionary.path);
        if (!m_frequencies->isEmpty() && m_frequencies->count(m_bytes) == 0)
            return false;
        const QString stem = word.endsWith(u's') ? lower.chopped(1) : QString();
        return lower.size() > maxNearChecked || !hasWordOneEditFrom(lower, stem);
    }

    bool hasWordOneEditFrom(const QString &lower, const QString &stem)
    {
        const std::u16string_view own(reinterpret_cast<const char16_t *>(stem.utf16()), std::size_t(stem.size()));
        if (!m_near)
            m_near = nearWordIndexFor(m_dictionary);
        if (!m_near)
            return false;
        const std::u16string_view typed(reinterpret_cast<const char16_t *>(lower.utf16()),
                                        std::size_t(lower.size()));
        bool found = false;
        const auto compare = [&](quint32 id) {
            found = found || (m_near->word(id) != own && oneEditApart(m_near->word(id), typed));
        };
        m_near->forEachHolding(typed, compare);
        std::u16string key;
        for (std::size_t i = 0; i < typed.size() && !found; ++i) {
            key.assign(typed.substr(0, i));
            key.append(typed.substr(i + 1));
            m_near->forEachHolding(key, compare);
        }
        return found;
    }

    Dictionary &m_dictionary;
    const Abbreviations &m_abbreviations;
    const WordFrequencies *m_frequencies;
    const QLocale &m_locale;
    ClassifierScratch m_scratch;
    QByteArray m_bytes;
    std::shared_ptr<const NearWordIndex> m_near;
};

} // namespace

namespace {

QList<ProseWord> wrongWordsOf(QStringView text, Dictionary &dictionary, const Abbreviations &abbreviations,
                              const WordFrequencies *frequencies, const QLocale &locale)
{
    QList<ProseWord> out;
    Rules rules(dictionary, abbreviations, frequencies, locale);
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && isProseSpace(text[at]))
            ++at;
        qsizetype end = at;
        while (end < text.size() && !isProseSpace(text[end]))
            ++end;
        if (end > at)
            rules.wrongPiecesOf(text.sliced(at, end - at), at, out);
        at = end;
    }
    return out;
}

} // namespace

QList<ProseWord> proseWrongWords(QStringView text, Dictionary &dictionary, const Abbreviations &abbreviations,
                                 const QLocale &locale)
{
    return wrongWordsOf(text, dictionary, abbreviations, nullptr, locale);
}

QList<ProseWord> proseWrongWords(QStringView text, Dictionary &dictionary, const Abbreviations &abbreviations,
                                 const WordFrequencies &frequencies, const QLocale &locale)
{
    return wrongWordsOf(text, dictionary, abbreviations, &frequencies, locale);
}

const QList<ProseWord> &ProseMemo::wrongWords(const QString &word, Dictionary &dictionary,
                                              const Abbreviations &abbreviations, const QLocale &locale)
{
    return wrongWordsBy(word, dictionary, abbreviations, nullptr, locale);
}

const QList<ProseWord> &ProseMemo::wrongWords(const QString &word, Dictionary &dictionary,
                                              const Abbreviations &abbreviations, const WordFrequencies &frequencies,
                                              const QLocale &locale)
{
    return wrongWordsBy(word, dictionary, abbreviations, &frequencies, locale);
}

const QList<ProseWord> &ProseMemo::wrongWordsBy(const QString &word, Dictionary &dictionary,
                                                const Abbreviations &abbreviations,
                                                const WordFrequencies *frequencies, const QLocale &locale)
{
    // Enough for every word of many screens; past it the memo starts afresh
    // rather than grow with every word ever typed.
    constexpr qsizetype memoLimit = 200000;
    const auto known = m_words.constFind(word);
    if (known != m_words.constEnd())
        return *known;
    if (m_words.size() >= memoLimit)
        m_words.clear();
    QList<ProseWord> found;
    Rules(dictionary, abbreviations, frequencies, locale).wrongPiecesOf(word, 0, found);
    return *m_words.insert(word, std::move(found));
}
