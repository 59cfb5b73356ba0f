// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/Suggestions.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/WordClassifier.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

namespace {

// The key of the group of every word of one length (position
// indexedPositions), or of the words with character c at one of the first
// positions.
constexpr int indexedPositions = 6;
constexpr quint64 bucketKey(qsizetype length, int position, char16_t c)
{
    return (quint64(length) << 20) | (quint64(position) << 16) | c;
}
constexpr quint64 lengthKey(qsizetype length)
{
    return bucketKey(length, indexedPositions, 0);
}

// Words are also grouped by three characters in a row at four places: from
// the first and the second character, and ending at the last and at the
// last but one. A pattern nearly always keeps one of these runs whole, and
// such a group is small; else every word of the length is a candidate.
// Keys with the top bit set; lengths up to 4095.
constexpr qsizetype longestTripled = 4095;
constexpr int tripleStarts = 4;

constexpr qsizetype tripleStart(qsizetype length, int which)
{
    return which < 2 ? which : length - 3 - (which - 2);
}

constexpr quint64 tripleKey(qsizetype length, int which, const char16_t *run)
{
    return (quint64(1) << 63) | (quint64(which) << 60) | (quint64(length) << 48)
            | (quint64(run[0]) << 32) | (quint64(run[1]) << 16) | quint64(run[2]);
}

// The words of one length, side by side in position order: row r holds the
// characters of the word at index rowIndex[r].
struct LengthGroup
{
    std::vector<char16_t> chars;
    std::vector<qint32> rowIndex;
};

class WordGroups
{
public:
    bool matches(const WordList &words) const { return m_built && words.stamp() == m_stamp; }

    void build(const WordList &words)
    {
        // The old groups go first, to make room; marked built only at the
        // end, so that a build that fails half-way is done again next time.
        *this = WordGroups();
        // Two passes: the first numbers the groups and counts their words,
        // the second lays every group out in one array, rows ascending.
        std::vector<quint32> keyIds; // the groups of each word in turn
        keyIds.reserve(words.size() * 8);
        std::vector<quint32> counts;
        const auto join = [&](quint64 key) {
            auto it = m_buckets.find(key);
            if (it == m_buckets.end()) {
                it = m_buckets.insert(key, Bucket{quint32(counts.size()), 0});
                counts.push_back(0);
            }
            ++counts[it->first];
            keyIds.push_back(it->first);
        };
        QString decoded;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const QByteArrayView bytes = words[i];
            const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
            if (!ascii)
                decoded = fromAnsi(bytes.toByteArray());
            const qsizetype length = ascii ? bytes.size() : decoded.size();
            LengthGroup &group = m_groups[length];
            const qint32 row = qint32(group.rowIndex.size());
            group.rowIndex.push_back(qint32(i));
            const std::size_t at = group.chars.size();
            group.chars.resize(at + std::size_t(length));
            char16_t *chars = group.chars.data() + at;
            for (qsizetype j = 0; j < length; ++j)
                chars[j] = ascii ? char16_t(uchar(bytes[j])) : decoded[j].unicode();
            m_rowOf.push_back(row);
            join(lengthKey(length));
            for (int position = 0; position < qMin<qsizetype>(length, indexedPositions); ++position)
                join(bucketKey(length, position, chars[position]));
            if (length >= 3 && length <= longestTripled) {
                qsizetype done[tripleStarts];
                for (int which = 0; which < tripleStarts; ++which) {
                    const qsizetype start = tripleStart(length, which);
                    done[which] = start;
                    if (start < 0 || start + 3 > length
                        || std::find(done, done + which, start) != done + which)
                        continue;
                    join(tripleKey(length, which, chars + start));
                }
            }
            keyIds.push_back(endOfWord);
        }
        std::vector<quint32> fill(counts.size());
        quint32 total = 0;
        for (std::size_t id = 0; id < counts.size(); ++id) {
            fill[id] = total;
            total += counts[id];
        }
        for (auto it = m_buckets.begin(); it != m_buckets.end(); ++it)
            *it = Bucket{fill[it->first], counts[it->first]};
        m_rows.resize(total);
        std::size_t word = 0;
        for (quint32 id : keyIds) {
            if (id == endOfWord)
                ++word;
            else
                m_rows[fill[id]++] = m_rowOf[word];
        }
        m_rowOf = {};
        m_stamp = words.stamp();
        m_built = true;
    }

    struct Candidates
    {
        const qint32 *rows;
        quint32 count;
        const qint32 *begin() const { return rows; }
        const qint32 *end() const { return rows + count; }
    };

    // The rows of the pattern's length that can match it, in position order.
    std::optional<Candidates> candidates(const QString &pattern) const
    {
        // The smallest group that every match belongs to: words of this
        // length with the pattern's characters at fixed places, or all
        // words of this length when those are all freed.
        const qsizetype n = pattern.size();
        const auto all = m_buckets.constFind(lengthKey(n));
        if (all == m_buckets.cend())
            return std::nullopt;
        Bucket best = *all;
        const char16_t *p = QStringView(pattern).utf16();
        if (n >= 3 && n <= longestTripled) {
            qsizetype done[tripleStarts];
            for (int which = 0; which < tripleStarts; ++which) {
                const qsizetype start = tripleStart(n, which);
                done[which] = start;
                if (start < 0 || start + 3 > n || std::find(done, done + which, start) != done + which)
                    continue;
                if (p[start] == u'*' || p[start + 1] == u'*' || p[start + 2] == u'*')
                    continue;
                const auto it = m_buckets.constFind(tripleKey(n, which, p + start));
                if (it == m_buckets.cend())
                    return std::nullopt; // no word has these characters there
                if (it->second < best.second)
                    best = *it;
            }
        }
        for (int position = 0; position < qMin<qsizetype>(n, indexedPositions); ++position) {
            if (p[position] == u'*')
                continue;
            const auto it = m_buckets.constFind(bucketKey(n, position, p[position]));
            if (it == m_buckets.cend())
                return std::nullopt; // no word has that character there
            if (it->second < best.second)
                best = *it;
        }
        return Candidates{m_rows.data() + best.first, best.second};
    }

    const LengthGroup &group(qsizetype length) const { return m_groups.find(length)->second; }

    static bool agrees(const LengthGroup &group, qint32 row, const char16_t *pattern, qsizetype n)
    {
        const char16_t *chars = group.chars.data() + std::size_t(row) * std::size_t(n);
        for (qsizetype j = 0; j < n; ++j)
            if (pattern[j] != chars[j] && pattern[j] != u'*')
                return false;
        return true;
    }

    static QString text(const LengthGroup &group, qint32 row, qsizetype n)
    {
        return QString(reinterpret_cast<const QChar *>(group.chars.data() + std::size_t(row) * std::size_t(n)), n);
    }

private:
    bool m_built = false;
    quint64 m_stamp = 0; // of the list grouped here
    std::unordered_map<qsizetype, LengthGroup> m_groups;
    // A group: where its rows start in m_rows, and how many (while the
    // groups are built: its number, and 0).
    using Bucket = std::pair<quint32, quint32>;
    static constexpr quint32 endOfWord = std::numeric_limits<quint32>::max();
    QHash<quint64, Bucket> m_buckets;
    std::vector<qint32> m_rows;
    std::vector<qint32> m_rowOf; // while building: each word's row

};

WordGroups &sharedGroups()
{
    static WordGroups groups;
    return groups;
}

const WordGroups &groupsFor(const WordList &words)
{
    WordGroups &groups = sharedGroups();
    if (!groups.matches(words)) {
        try {
            groups.build(words);
        } catch (...) {
            groups = WordGroups(); // what was built so far is given back
            throw;
        }
    }
    return groups;
}

// Passes over a list before its groups are built. Grouping the shipped
// list's 100,000 words costs about as much as 25 passes (40 ms against
// 1.5 ms, penwick-spell suggest with 1, 16 and 17 words): a single word, as
// a command-line suggest asks, is answered far sooner by a pass.
constexpr int passesBeforeGroups = 16;

// Whether the next search of words goes by a pass: counted per list.
bool nextByPass(const WordList &words)
{
    static quint64 stamp = 0;
    static int passes = 0;
    if (sharedGroups().matches(words))
        return false;
    if (words.stamp() != stamp) {
        stamp = words.stamp();
        passes = 0;
    }
    return passes++ < passesBeforeGroups;
}

// Whether a byte is 0x80 or above, eight at a time.
bool hasHighByte(QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        quint64 eight;
        std::memcpy(&eight, p, 8);
        if (eight & 0x8080808080808080u)
            return true;
    }
    for (; left > 0; ++p, --left)
        if (uchar(*p) >= 0x80)
            return true;
    return false;
}

QString capitalized(QString suggestion, bool capital)
{
    if (capital && !suggestion.isEmpty())
        suggestion.replace(0, 1, suggestion.first(1).toUpper());
    return suggestion;
}

// The search in one pass over the list: a word of w's length matches the
// pattern of letter L when w has L wherever they differ, and every pattern
// when they do not differ. Then the matches by letter, each in list order.
QStringList byPass(const QString &w, bool capital, const WordList &words, qint64 lastIndex)
{
    const qsizetype n = w.size();
    const char16_t *p = QStringView(w).utf16();
    bool present[26] = {};
    for (qsizetype j = 0; j < n; ++j)
        if (p[j] >= u'a' && p[j] <= u'z')
            present[p[j] - u'a'] = true;
    std::vector<qint32> matches[26];
    QString decoded;
    for (qint64 i = 0; i <= lastIndex; ++i) {
        const QByteArrayView bytes = words[std::size_t(i)];
        // No code page takes fewer bytes than UTF-16 takes code units, nor
        // more than four for one.
        if (bytes.size() < n || bytes.size() > 4 * n)
            continue;
        const bool ascii = !hasHighByte(bytes);
        if (ascii && bytes.size() != n)
            continue;
        if (!ascii) {
            decoded = fromAnsi(bytes.toByteArray());
            if (decoded.size() != n)
                continue;
        }
        char16_t freed = 0; // the letter of w where they differ
        bool fits = true;
        for (qsizetype j = 0; j < n && fits; ++j) {
            const char16_t d = ascii ? char16_t(uchar(bytes[j])) : decoded[j].unicode();
            if (d == p[j])
                continue;
            fits = p[j] >= u'a' && p[j] <= u'z' && (freed == 0 || freed == p[j]);
            freed = p[j];
        }
        if (!fits)
            continue;
        for (int letter = 0; letter < 26; ++letter)
            if (freed == 0 ? present[letter] : freed == u'a' + letter)
                matches[letter].push_back(qint32(i));
    }
    QStringList suggestions;
    for (const std::vector<qint32> &found : matches)
        for (const qint32 i : found)
            suggestions.append(capitalized(fromAnsi(words[std::size_t(i)].toByteArray()), capital));
    return suggestions;
}

} // namespace

QStringList SuggestWords(const QString &word, Dictionary &dictionary)
{
    return SuggestWords(word, dictionary, SuggestSearch::automatic);
}

QStringList SuggestWords(const QString &word, Dictionary &dictionary, SuggestSearch search)
{
    QStringList suggestions;
    QString w = StripPunctuation(word);
    if (w.isEmpty() || !dictionary.words)
        return suggestions;
    const char16_t first = w[0].unicode();
    const bool capital = first >= 'A' && first <= 'Z';
    w = w.toLower();

    const WordList &words = *dictionary.words;
    const qint64 lastIndex = qMin<qint64>(dictionary.lastIndex, qint64(words.size()) - 1);
    if (search == SuggestSearch::pass || (search == SuggestSearch::automatic && nextByPass(words)))
        return byPass(w, capital, words, lastIndex);
    const WordGroups &groups = groupsFor(words);
    for (char16_t letter = 'a'; letter <= 'z'; ++letter) {
        if (!w.contains(QChar(letter)))
            continue;
        QString pattern = w;
        pattern.replace(QChar(letter), u'*');
        const auto candidates = groups.candidates(pattern);
        if (!candidates)
            continue;
        const qsizetype n = pattern.size();
        const LengthGroup &group = groups.group(n);
        const char16_t *p = QStringView(pattern).utf16();
        for (qint32 row : *candidates) {
            if (!WordGroups::agrees(group, row, p, n))
                continue;
            if (group.rowIndex[std::size_t(row)] > lastIndex)
                break; // rows are in position order
            suggestions.append(capitalized(WordGroups::text(group, row, n), capital));
        }
    }
    return suggestions;
}

void sortSuggestions(QStringList &suggestions)
{
    std::stable_sort(suggestions.begin(), suggestions.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}
