#include "spell/NearSuggestions.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/Suggestions.h"
#include "spell/WordClassifier.h"
#include "spell/WordFrequencies.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

// Where a key sits on a US keyboard, in key widths; rows are staggered.
struct KeyPlace
{
    double x = 0, y = 0;
    bool known = false;
};

KeyPlace keyPlace(char16_t c)
{
    static const char *const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const double stagger[] = {0, 0.25, 0.75};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; rows[row][column]; ++column)
            if (rows[row][column] == c)
                return {stagger[row] + column, double(row), true};
    return {};
}

// Keys that touch: beside each other in a row or on the rows above and below.
bool keysNear(char16_t a, char16_t b)
{
    const KeyPlace p = keyPlace(a), q = keyPlace(b);
    return p.known && q.known && std::hypot(p.x - q.x, p.y - q.y) < 1.3;
}

bool isVowel(char16_t c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// The cost of one edit: how unlikely it is as a slip, in the units of the
// natural logarithm of a word's frequency.
constexpr double swapCost = 4.0;
constexpr double doubledCost = 3.5; // a doubled letter typed once, or a single one twice
constexpr double nearKeyCost = 4.0; // a key beside the meant one
constexpr double vowelCost = 4.5;   // one vowel for another: a spelling, not a slip
constexpr double dropCost = 5.0;    // a letter left out
constexpr double extraCost = 5.5;   // a letter too many
constexpr double farKeyCost = 7.0;
constexpr double secondEditCost = 1.0; // on top of the two edits' own costs

// The cost when the user typed `typed` where `meant` belongs.
double replaceCost(char16_t typed, char16_t meant)
{
    if (keysNear(typed, meant))
        return nearKeyCost;
    if (isVowel(typed) && isVowel(meant))
        return vowelCost;
    return farKeyCost;
}

// Calls found(candidate, cost) for every word one edit from w: letters
// from alphabet inserted or replacing, letters dropped, neighbours swapped.
template <typename Found>
void forEachEdit(const QString &w, const QString &alphabet, Found found)
{
    const qsizetype n = w.size();
    QString candidate;
    for (qsizetype i = 0; i < n; ++i) { // the user typed w[i] too many
        candidate = w;
        candidate.remove(i, 1);
        const bool doubled = (i > 0 && w[i - 1] == w[i]) || (i + 1 < n && w[i + 1] == w[i]);
        const bool slip = (i > 0 && keysNear(w[i - 1].unicode(), w[i].unicode()))
                || (i + 1 < n && keysNear(w[i + 1].unicode(), w[i].unicode()));
        found(candidate, doubled ? doubledCost : slip ? nearKeyCost : extraCost);
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (w[i] == w[i + 1])
            continue;
        candidate = w;
        std::swap(candidate[i], candidate[i + 1]);
        found(candidate, swapCost);
    }
    for (qsizetype i = 0; i < n; ++i) {
        for (const QChar c : alphabet) {
            if (c == w[i])
                continue;
            candidate = w;
            candidate[i] = c;
            found(candidate, replaceCost(w[i].unicode(), c.unicode()));
        }
    }
    for (qsizetype i = 0; i <= n; ++i) { // the user left c out before w[i]
        for (const QChar c : alphabet) {
            candidate = w;
            candidate.insert(i, c);
            const bool doubled = (i > 0 && w[i - 1] == c) || (i < n && w[i] == c);
            found(candidate, doubled ? doubledCost : dropCost);
        }
    }
}

// The characters of the dictionary's words that an edit may put in: the
// letters of the list once it is loaded, and the word's own.
QString alphabetOf(const Dictionary &dictionary)
{
    static std::mutex mutex;
    static quint64 stamp = 0;
    static QString alphabet;
    const std::lock_guard lock(mutex);
    const WordList &words = *dictionary.words;
    if (stamp != words.stamp() || alphabet.isEmpty()) {
        QSet<QChar> seen;
        for (QByteArrayView bytes : words) {
            const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
            const QString word = ascii ? QString::fromLatin1(bytes) : fromAnsi(bytes.toByteArray());
            for (const QChar c : word)
                if (c.isLetter() || c == QLatin1Char('\''))
                    seen.insert(c);
        }
        QList<QChar> sorted(seen.begin(), seen.end());
        std::sort(sorted.begin(), sorted.end());
        alphabet = QString(sorted.constData(), sorted.size());
        stamp = words.stamp();
    }
    return alphabet;
}

QByteArray encode(const QString &word)
{
    const bool ascii = std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? word.toLatin1() : toAnsi(word);
}

class Lookup
{
public:
    explicit Lookup(const Dictionary &dictionary) : m_dictionary(dictionary) {}

    // Whether the dictionary holds word exactly.
    bool holds(const QString &word)
    {
        m_bytes = encode(word);
        // The index is built, so FindWord only reads it.
        const qint32 at = FindWord(m_dictionary.words, const_cast<WordIndex &>(m_dictionary.index), m_bytes);
        // 20 is also FindWord's answer to a failed lookup: compare the word.
        return at >= 0 && at <= m_dictionary.lastIndex && std::size_t(at) < m_dictionary.words->size()
                && m_dictionary.words->equals(std::size_t(at), m_bytes.constData(), m_bytes.size());
    }

private:
    const Dictionary &m_dictionary;
    QByteArray m_bytes;
};

// Fewer words one edit away than this, and two edits away are looked at.
constexpr int fewNearWords = 3;
// Words longer than this get no two-edit search (its cost grows with the
// square of the length).
constexpr qsizetype longestTwoEditWord = 24;

enum class LetterCase { asTyped, capitalized, capitals };

LetterCase letterCaseOf(const QString &w)
{
    int letters = 0;
    bool lower = false;
    for (const QChar c : w) {
        if (c.isLetter())
            ++letters;
        if (c.isLower())
            lower = true;
    }
    if (letters >= 2 && !lower)
        return LetterCase::capitals;
    if (!w.isEmpty() && w[0].isUpper())
        return LetterCase::capitalized;
    return LetterCase::asTyped;
}

QString inCase(const QString &lower, LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::capitals:
        return lower.toUpper();
    case LetterCase::capitalized:
        return lower.isEmpty() ? lower : lower.first(1).toUpper() + lower.mid(1);
    case LetterCase::asTyped:
        break;
    }
    return lower;
}

} // namespace

QStringList nearSuggestions(const QString &word, const Dictionary &dictionary, int limit)
{
    return nearSuggestions(word, dictionary, WordFrequencies::forDictionary(dictionary.path), limit);
}

QStringList nearSuggestions(const QString &word, const Dictionary &dictionary,
                            const WordFrequencies &frequencies, int limit)
{
    QStringList result;
    const QString stripped = StripPunctuation(word);
    if (limit <= 0 || stripped.isEmpty() || !dictionary.words || dictionary.words->empty())
        return result;
    const LetterCase letterCase = letterCaseOf(stripped);
    const QString w = stripped.toLower();

    QHash<QString, double> costs; // of the dictionary words found
    if (dictionary.index && !dictionary.index->empty()) {
        QString alphabet = alphabetOf(dictionary);
        for (const QChar c : w)
            if (!alphabet.contains(c))
                alphabet += c;
        Lookup lookup(dictionary);
        const auto keep = [&](const QString &candidate, double cost) {
            if (candidate.isEmpty() || candidate == w)
                return;
            const auto known = costs.constFind(candidate);
            if (known != costs.cend()) {
                if (cost < *known)
                    costs[candidate] = cost;
                return;
            }
            if (lookup.holds(candidate))
                costs.insert(candidate, cost);
        };
        QHash<QString, double> once; // every text one edit away
        forEachEdit(w, alphabet, [&](const QString &candidate, double cost) {
            keep(candidate, cost);
            const auto it = once.find(candidate);
            if (it == once.end())
                once.insert(candidate, cost);
            else if (cost < *it)
                *it = cost;
        });
        if (costs.size() < fewNearWords && w.size() <= longestTwoEditWord) {
            for (auto it = once.cbegin(); it != once.cend(); ++it) {
                const double first = it.value() + secondEditCost;
                forEachEdit(it.key(), alphabet,
                            [&](const QString &candidate, double cost) { keep(candidate, first + cost); });
            }
        }
    }

    struct Ranked
    {
        QString word;
        double score;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(std::size_t(costs.size()));
    for (auto it = costs.cbegin(); it != costs.cend(); ++it)
        ranked.push_back({it.key(), it.value() - std::log1p(double(frequencies.count(encode(it.key()))))});
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return a.score != b.score ? a.score < b.score : a.word < b.word;
    });

    QSet<QString> listed;
    listed.insert(w);
    const auto add = [&](const QString &lower) {
        if (result.size() < limit && !listed.contains(lower)) {
            listed.insert(lower);
            result.append(inCase(lower, letterCase));
        }
    };
    for (const Ranked &r : ranked)
        add(r.word);
    if (result.size() < limit) {
        QStringList own = SuggestWords(stripped, const_cast<Dictionary &>(dictionary)); // reads only
        sortSuggestions(own);
        for (const QString &suggestion : std::as_const(own))
            add(suggestion.toLower());
    }
    return result;
}
