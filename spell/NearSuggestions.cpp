// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/NearSuggestions.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/NearWordIndex.h"
#include "spell/Suggestions.h"
#include "spell/WordClassifier.h"
#include "spell/WordFrequencies.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Where a key sits on a US keyboard, in key widths; rows are staggered.
struct KeyPlace
{
    double x = 0, y = 0;
};

constexpr KeyPlace keyPlace(char16_t c)
{
    const char *const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const double stagger[] = {0, 0.25, 0.75};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; rows[row][column]; ++column)
            if (rows[row][column] == c)
                return {stagger[row] + column, double(row)};
    return {};
}

// Keys that touch: beside each other in a row or on the rows above and
// below, for every pair of letters a-z at once.
struct NearKeys
{
    bool near[26][26] = {};
    constexpr NearKeys()
    {
        for (int a = 0; a < 26; ++a) {
            for (int b = 0; b < 26; ++b) {
                const KeyPlace p = keyPlace(char16_t(u'a' + a)), q = keyPlace(char16_t(u'a' + b));
                const double dx = p.x - q.x, dy = p.y - q.y;
                near[a][b] = a != b && dx * dx + dy * dy < 1.3 * 1.3;
            }
        }
    }
};
constexpr NearKeys nearKeys;

bool keysNear(char16_t a, char16_t b)
{
    return a >= u'a' && a <= u'z' && b >= u'a' && b <= u'z' && nearKeys.near[a - u'a'][b - u'a'];
}

// The letters whose keys touch c's.
std::u16string_view keysBeside(char16_t c)
{
    struct Beside
    {
        char16_t letters[26][8] = {};
        std::size_t sizes[26] = {};
        constexpr Beside()
        {
            for (int a = 0; a < 26; ++a)
                for (int b = 0; b < 26; ++b)
                    if (nearKeys.near[a][b] && sizes[a] < 8)
                        letters[a][sizes[a]++] = char16_t(u'a' + b);
        }
    };
    static constexpr Beside beside;
    if (c < u'a' || c > u'z')
        return {};
    return {beside.letters[c - u'a'], beside.sizes[c - u'a']};
}

bool isVowel(char16_t c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// The cost of one edit: how unlikely it is as a slip. A word's score is
// the cost of its edits less frequencyWeight times the natural logarithm
// of its count in prose; the lowest score comes first. The figures were
// chosen on the development lists of bench/spell (near.py).
constexpr double frequencyWeight = 0.42;
constexpr double swapCost = 2.4;
constexpr double doubledCost = 3.5; // a doubled letter typed once, or a single one twice
constexpr double nearKeyCost = 5.5; // a key beside the meant one
constexpr double vowelCost = 4.5;   // one vowel for another: a spelling, not a slip
constexpr double dropCost = 3.0;    // a letter left out
constexpr double extraCost = 8.8;   // a letter too many
constexpr double extraVowelCost = 5.0; // a vowel too many: a spelling (nineth), not a slip
constexpr double farKeyCost = 8.0;
constexpr double secondEditCost = 1.0; // on top of the two edits' own costs
constexpr double possessiveCost = 4.0; // an apostrophe the typed word lacks
constexpr double thirdEditCost = 3.0;  // on top of three edits' own costs, and again for a fourth

// The letters that may stand for c in a word spelt by its sound.
std::u16string_view soundAlikes(char16_t c)
{
    switch (c) {
    case u'a': return u"eiou";
    case u'e': return u"aiou";
    case u'i': return u"aeouy";
    case u'o': return u"aeiu";
    case u'u': return u"aeio";
    case u'y': return u"i";
    case u'c': return u"sk";
    case u's': return u"cz";
    case u'k': return u"c";
    case u'z': return u"s";
    default: return {};
    }
}

// The cost when the user typed `typed` where `meant` belongs.
double replaceCost(char16_t typed, char16_t meant)
{
    if (keysNear(typed, meant))
        return nearKeyCost;
    if (isVowel(typed) && isVowel(meant))
        return vowelCost;
    return farKeyCost;
}

// Words longer than this are not searched: the alignment below is sized
// for them.
constexpr std::size_t longestNearWord = 40;

struct Distance
{
    int edits = 0;     // letters dropped, added or replaced, neighbours swapped
    double cost = 0;   // the same edits weighed as slips
};

// The fewest edits that turn the meant word into the typed one, each edit
// weighed by replaceCost and the costs above; an edit of each kind at most
// once at a place (neighbours swapped are not edited again).
Distance distance(std::u16string_view typed, std::u16string_view meant)
{
    const std::size_t n = typed.size(), m = meant.size();
    struct Cell
    {
        int edits;
        double cost;
    };
    // Ordered by edits first: the cost ranks alignments of as few edits.
    const auto better = [](Cell a, Cell b) { return a.edits != b.edits ? a.edits < b.edits : a.cost < b.cost; };
    Cell table[longestNearWord + 1][longestNearWord + 1];
    const auto doubledIn = [](std::u16string_view w, std::size_t i) {
        return (i > 0 && w[i - 1] == w[i]) || (i + 1 < w.size() && w[i + 1] == w[i]);
    };
    double extra[longestNearWord]; // typed[i] is one too many
    for (std::size_t i = 0; i < n; ++i) {
        const bool slip = (i > 0 && keysNear(typed[i - 1], typed[i]))
                || (i + 1 < n && keysNear(typed[i + 1], typed[i]));
        extra[i] = doubledIn(typed, i) ? doubledCost
                   : slip                 ? nearKeyCost
                   : isVowel(typed[i])    ? extraVowelCost
                                          : extraCost;
    }
    double dropped[longestNearWord]; // meant[j] was left out
    for (std::size_t j = 0; j < m; ++j)
        dropped[j] = doubledIn(meant, j) ? doubledCost : dropCost;
    table[0][0] = {0, 0};
    for (std::size_t i = 1; i <= n; ++i)
        table[i][0] = {int(i), table[i - 1][0].cost + extra[i - 1]};
    for (std::size_t j = 1; j <= m; ++j)
        table[0][j] = {int(j), table[0][j - 1].cost + dropped[j - 1]};
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            Cell best = typed[i - 1] == meant[j - 1]
                    ? table[i - 1][j - 1]
                    : Cell{table[i - 1][j - 1].edits + 1,
                           table[i - 1][j - 1].cost + replaceCost(typed[i - 1], meant[j - 1])};
            const Cell extraLetter{table[i - 1][j].edits + 1, table[i - 1][j].cost + extra[i - 1]};
            const Cell droppedLetter{table[i][j - 1].edits + 1, table[i][j - 1].cost + dropped[j - 1]};
            if (better(extraLetter, best))
                best = extraLetter;
            if (better(droppedLetter, best))
                best = droppedLetter;
            if (i > 1 && j > 1 && typed[i - 1] == meant[j - 2] && typed[i - 2] == meant[j - 1]
                && typed[i - 1] != typed[i - 2]) {
                const Cell swapped{table[i - 2][j - 2].edits + 1, table[i - 2][j - 2].cost + swapCost};
                if (better(swapped, best))
                    best = swapped;
            }
            table[i][j] = best;
        }
    }
    return {table[n][m].edits, table[n][m].cost};
}

QByteArray encode(const QString &word)
{
    const bool ascii = std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? word.toLatin1() : toAnsi(word);
}

// Fewer words one edit away than this, and two edits away are looked at.
constexpr int fewNearWords = 3;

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

// Words this long and longer are searched three edits away (four from
// fourEditsFrom) when nothing nearer is found.
constexpr std::size_t threeEditsFrom = 5;
constexpr std::size_t fourEditsFrom = 12;

// How many of each letter a-z a word holds (the other characters together
// in the last count): an edit adds at most one letter the other word lacks
// and takes away at most one it has, so a word that holds more letters
// than the edits allowed that the other lacks, or lacks more, is passed
// over without an alignment.
using LetterCounts = std::array<int, 27>;

LetterCounts letterCountsOf(std::u16string_view word)
{
    LetterCounts counts{};
    for (const char16_t c : word)
        ++counts[c >= u'a' && c <= u'z' ? std::size_t(c - u'a') : 26];
    return counts;
}

// The words three to maxEdits edits from typed that begin with its first
// letter (few slips change it), by a pass over those of about its length
// that skips the words of other letters before aligning any.
void addFarWords(std::u16string_view typed, const NearWordIndex &index, int maxEdits, QHash<QString, double> &costs)
{
    const LetterCounts own = letterCountsOf(typed);
    const std::size_t edits = std::size_t(maxEdits);
    const std::size_t shortest = typed.size() > edits ? typed.size() - edits : 1;
    const std::size_t longest = std::min(typed.size() + edits, longestNearWord);
    for (std::size_t length = shortest; length <= longest; ++length) {
        for (const quint32 id : index.wordsStartingWith(typed[0], length)) {
            const std::u16string_view meant = index.word(id);
            if (meant == typed || meant[0] != typed[0])
                continue;
            LetterCounts counts = own;
            for (const char16_t c : meant)
                --counts[c >= u'a' && c <= u'z' ? std::size_t(c - u'a') : 26];
            int extra = 0, missing = 0;
            for (const int n : counts)
                (n > 0 ? extra : missing) += n > 0 ? n : -n;
            if (extra > maxEdits || missing > maxEdits)
                continue;
            const Distance d = distance(typed, meant);
            if (d.edits < 3 || d.edits > maxEdits)
                continue; // nearer ones were for the keys to find
            const QString text = QString::fromUtf16(meant.data(), qsizetype(meant.size()));
            if (!costs.contains(text))
                costs.insert(text, d.cost + thirdEditCost * (d.edits - 2));
        }
    }
}

// The dictionary words one edit from typed and, when those are few, two
// edits, and three through the sound key, with the cost of their edits
// (two edits: secondEditCost more, three: thirdEditCost); when none of
// those, any three (a long word: four) edits away with its first letter.
QHash<QString, double> nearWordCosts(std::u16string_view typed, const Dictionary &dictionary)
{
    QHash<QString, double> costs;
    const std::shared_ptr<const NearWordIndex> index = nearWordIndexFor(dictionary);
    if (index && typed.size() <= longestNearWord) {
        QSet<quint32> seen;
        int oneEdit = 0;
        std::vector<quint64> keys; // hashes of the keys to look up next
        const auto lookUp = [&](std::u16string_view key) { keys.push_back(NearWordIndex::hash(key)); };
        const auto lookUpAll = [&] {
            index->forEachHoldingAny(keys, [&](quint32 id) {
                if (seen.contains(id))
                    return;
                seen.insert(id);
                const std::u16string_view meant = index->word(id);
                if (meant.size() > longestNearWord || meant == typed)
                    return;
                const Distance d = distance(typed, meant);
                if (d.edits > 2)
                    return;
                oneEdit += d.edits == 1;
                costs.insert(QString::fromUtf16(meant.data(), qsizetype(meant.size())),
                             d.cost + (d.edits == 2 ? secondEditCost : 0));
            });
            keys.clear();
        };
        // Keys: the word, and the word with one character dropped; when
        // these give few words, the word with two dropped.
        std::u16string key;
        // The keys of the word with one letter replaced by one that
        // instead(letter) gives, and one character dropped.
        std::u16string replaced;
        const auto lookUpReplaced = [&](auto instead) {
            for (std::size_t i = 0; i < typed.size(); ++i) {
                for (const char16_t c : instead(typed[i])) {
                    if (c == typed[i])
                        continue;
                    replaced.assign(typed).at(i) = c;
                    for (std::size_t j = 0; j < replaced.size(); ++j) {
                        if (j == i || (j > 0 && replaced[j] == replaced[j - 1]))
                            continue;
                        key.assign(replaced.substr(0, j)).append(replaced.substr(j + 1));
                        lookUp(key);
                    }
                }
            }
        };
        lookUp(typed);
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (i > 0 && typed[i] == typed[i - 1])
                continue;
            key.assign(typed.substr(0, i)).append(typed.substr(i + 1));
            lookUp(key);
        }
        lookUpAll();
        if (oneEdit < fewNearWords && typed.size() >= 3) {
            for (std::size_t i = 0; i < typed.size(); ++i) {
                for (std::size_t j = i + 1; j < typed.size(); ++j) {
                    if ((i > 0 && typed[i] == typed[i - 1]) || (j > i + 1 && typed[j] == typed[j - 1]))
                        continue;
                    key.assign(typed.substr(0, i))
                            .append(typed.substr(i + 1, j - i - 1))
                            .append(typed.substr(j + 1));
                    lookUp(key);
                }
            }
            // Two letters spelt by their sound (a vowel for another, c for
            // s): the word with one of them replaced is one replacement
            // from the meant word, which shares a dropped-letter key with it.
            lookUpReplaced([](char16_t c) { return soundAlikes(c); });
            // Neighbours swapped and one edit more (another swap, a letter
            // dropped, added or replaced): the word with the swap undone is
            // one edit from the meant word.
            for (std::size_t k = 0; k + 1 < typed.size(); ++k) {
                if (typed[k] == typed[k + 1])
                    continue;
                std::u16string swapped(typed);
                std::swap(swapped[k], swapped[k + 1]);
                lookUp(swapped);
                for (std::size_t j = 0; j < swapped.size(); ++j) {
                    if (j > 0 && swapped[j] == swapped[j - 1])
                        continue;
                    key.assign(swapped.substr(0, j)).append(swapped.substr(j + 1));
                    lookUp(key);
                }
            }
            // Two letters left out, or one left out and one replaced: the
            // word with a letter put in or replaced is the meant word with
            // one dropped. Only a-z are put in here: an accented letter
            // that was left out is found among the words one edit away.
            for (std::size_t i = 0; i <= typed.size(); ++i) {
                for (char16_t c = u'a'; c <= u'z'; ++c) {
                    key.assign(typed.substr(0, i)).append(1, c).append(typed.substr(i));
                    lookUp(key);
                    if (i < typed.size() && typed[i] != c) {
                        key.assign(typed).at(i) = c;
                        lookUp(key);
                    }
                }
            }
            lookUpAll();
            // Still few: two letters replaced, one of them by a key beside
            // it (the other by any letter), the same way.
            if (costs.size() < fewNearWords) {
                lookUpReplaced([](char16_t c) { return keysBeside(c); });
                lookUpAll();
            }
            // Words spelt by their sound, up to three edits away, which
            // share the sound key (fonetik: phonetic).
            if (typed.size() >= 4) {
                index->forEachHolding(NearWordIndex::soundLookup(typed), [&](quint32 id) {
                    const std::u16string_view meant = index->word(id);
                    if (meant.size() > longestNearWord || meant == typed)
                        return;
                    const QString text = QString::fromUtf16(meant.data(), qsizetype(meant.size()));
                    if (costs.contains(text))
                        return;
                    const Distance d = distance(typed, meant);
                    if (d.edits <= 3)
                        costs.insert(text, d.cost + (d.edits == 3 ? thirdEditCost : d.edits == 2 ? secondEditCost : 0));
                });
            }
            if (costs.isEmpty() && typed.size() >= threeEditsFrom)
                addFarWords(typed, *index, typed.size() >= fourEditsFrom ? 4 : 3, costs);
        }
    }

    return costs;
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

    const std::u16string_view typed(reinterpret_cast<const char16_t *>(w.utf16()), std::size_t(w.size()));
    const QHash<QString, double> costs = nearWordCosts(typed, dictionary);

    struct Ranked
    {
        QString word;
        double score;
    };
    // A word typed without an apostrophe is seldom meant as a possessive.
    const bool possessiveAdded = !w.contains(QLatin1Char('\''));
    std::vector<Ranked> ranked;
    ranked.reserve(std::size_t(costs.size()));
    for (auto it = costs.cbegin(); it != costs.cend(); ++it)
        ranked.push_back({it.key(), it.value()
                                            + (possessiveAdded && it.key().contains(QLatin1Char('\'')) ? possessiveCost : 0)
                                            - frequencyWeight * std::log1p(double(frequencies.count(encode(it.key()))))});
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
