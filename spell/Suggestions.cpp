#include "spell/Suggestions.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/WordClassifier.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// A bucket key: text length, then which position the character is taken
// from (indexedPositions for the bucket of every word of that length), then
// the character.
constexpr quint64 bucketKey(qsizetype length, int position, char16_t c)
{
    return (quint64(length) << 20) | (quint64(position) << 16) | c;
}

// Words are grouped by their character at each of the first few positions.
constexpr int indexedPositions = 6;

class WordGroups
{
public:
    bool matches(const std::vector<QByteArray> &words) const
    {
        if (!m_built || words.data() != m_vectorData || words.size() != m_size)
            return false;
        for (std::size_t k = 0; k < m_samples.size(); ++k) {
            const QByteArray &now = words[m_samplePositions[k]];
            if (now.constData() != m_samples[k].constData() || now.size() != m_samples[k].size())
                return false;
        }
        return true;
    }

    void build(const std::vector<QByteArray> &words)
    {
        *this = WordGroups();
        m_built = true;
        m_vectorData = words.data();
        m_size = words.size();
        if (!words.empty()) {
            for (std::size_t k = 0; k <= 8; ++k) {
                const std::size_t at = (words.size() - 1) * k / 8;
                m_samplePositions.push_back(at);
                m_samples.push_back(words[at]);
            }
        }
        m_decoded.resize(words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            const QByteArray &bytes = words[i];
            const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
            if (!ascii)
                m_decoded[i] = fromAnsi(bytes);
            const qsizetype length = ascii ? bytes.size() : m_decoded[i].size();
            const qint32 index = qint32(i);
            m_buckets[bucketKey(length, indexedPositions, 0)].push_back(index);
            for (int position = 0; position < qMin<qsizetype>(length, indexedPositions); ++position)
                m_buckets[bucketKey(length, position, charAt(words, i, position))].push_back(index);
        }
    }

    // The words that can match pattern, in position order.
    const std::vector<qint32> *candidates(const QString &pattern) const
    {
        // The smallest group that every match belongs to: words of this
        // length with the pattern's character at one of the first fixed
        // positions, or all words of this length when those are all freed.
        const qsizetype n = pattern.size();
        const auto all = m_buckets.constFind(bucketKey(n, indexedPositions, 0));
        if (all == m_buckets.cend())
            return nullptr;
        const std::vector<qint32> *best = &*all;
        for (int position = 0; position < qMin<qsizetype>(n, indexedPositions); ++position) {
            if (pattern[position] == u'*')
                continue;
            const auto it = m_buckets.constFind(bucketKey(n, position, pattern[position].unicode()));
            if (it == m_buckets.cend())
                return nullptr; // no word has that character there
            if (it->size() < best->size())
                best = &*it;
        }
        return best;
    }

    bool agrees(const std::vector<QByteArray> &words, qint32 index, const QString &pattern) const
    {
        const QString &decoded = m_decoded[std::size_t(index)];
        if (!decoded.isNull()) {
            for (qsizetype j = 0; j < pattern.size(); ++j)
                if (pattern[j] != u'*' && pattern[j] != decoded[j])
                    return false;
            return true;
        }
        const char *bytes = words[std::size_t(index)].constData();
        for (qsizetype j = 0; j < pattern.size(); ++j)
            if (pattern[j] != u'*' && pattern[j].unicode() != uchar(bytes[j]))
                return false;
        return true;
    }

    QString text(const std::vector<QByteArray> &words, qint32 index) const
    {
        const QString &decoded = m_decoded[std::size_t(index)];
        return decoded.isNull() ? QString::fromLatin1(words[std::size_t(index)]) : decoded;
    }

private:
    char16_t charAt(const std::vector<QByteArray> &words, std::size_t i, qsizetype j) const
    {
        return m_decoded[i].isNull() ? uchar(words[i][j]) : m_decoded[i][j].unicode();
    }

    bool m_built = false;
    const QByteArray *m_vectorData = nullptr;
    std::size_t m_size = 0;
    // Shared copies: while they live, a new list's words cannot get their
    // addresses, so a changed list never passes for the one grouped here.
    std::vector<QByteArray> m_samples;
    std::vector<std::size_t> m_samplePositions;
    // The text of each word that is not plain ASCII (null for ASCII words,
    // whose bytes are their characters).
    std::vector<QString> m_decoded;
    QHash<quint64, std::vector<qint32>> m_buckets;
};

const WordGroups &groupsFor(const std::vector<QByteArray> &words)
{
    static WordGroups groups;
    if (!groups.matches(words))
        groups.build(words);
    return groups;
}

} // namespace

QStringList SuggestWords(const QString &word, Dictionary &dictionary)
{
    QStringList suggestions;
    QString w = StripPunctuation(word);
    if (w.isEmpty() || !dictionary.words)
        return suggestions;
    const char16_t first = w[0].unicode();
    const bool capital = first >= 'A' && first <= 'Z';
    w = w.toLower();

    const std::vector<QByteArray> &words = *dictionary.words;
    const WordGroups &groups = groupsFor(words);
    const qint64 lastIndex = qMin<qint64>(dictionary.lastIndex, qint64(words.size()) - 1);
    for (char16_t letter = 'a'; letter <= 'z'; ++letter) {
        if (!w.contains(QChar(letter)))
            continue;
        QString pattern = w;
        pattern.replace(QChar(letter), u'*');
        const std::vector<qint32> *candidates = groups.candidates(pattern);
        if (!candidates)
            continue;
        for (qint32 index : *candidates) {
            if (index > lastIndex)
                break;
            if (!groups.agrees(words, index, pattern))
                continue;
            QString suggestion = groups.text(words, index);
            if (capital && !suggestion.isEmpty())
                suggestion.replace(0, 1, suggestion.first(1).toUpper());
            suggestions.append(suggestion);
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
