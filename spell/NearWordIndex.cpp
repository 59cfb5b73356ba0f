// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/NearWordIndex.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/SoundKey.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <mutex>

quint64 NearWordIndex::hash(std::u16string_view text)
{
    quint64 h = 0xcbf29ce484222325ull;
    for (const char16_t c : text)
        h = (h ^ c) * 0x100000001b3ull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
}

std::u16string NearWordIndex::soundLookup(std::u16string_view word)
{
    // A character no word holds sets these keys apart from the others.
    return u'\x01' + soundKey(word);
}

namespace {

constexpr std::size_t startGroups = 27; // a-z, then the others

std::size_t startGroup(char16_t first)
{
    return first >= u'a' && first <= u'z' ? std::size_t(first - u'a') : startGroups - 1;
}

} // namespace

std::span<const quint32> NearWordIndex::wordsStartingWith(char16_t first, std::size_t length) const
{
    constexpr std::size_t lengths = std::size_t(longestKeyedWord) + 1;
    std::call_once(m_byStartSorted, [this] {
        const std::size_t count = m_begins.size() - 1;
        const auto groupOf = [this](quint32 id) {
            const std::u16string_view w = word(id);
            return startGroup(w.empty() ? u' ' : w[0]) * lengths + std::min(w.size(), lengths - 1);
        };
        m_byStartBegins.assign(startGroups * lengths + 1, 0);
        for (quint32 id = 0; id < count; ++id)
            ++m_byStartBegins[groupOf(id) + 1];
        for (std::size_t g = 1; g < m_byStartBegins.size(); ++g)
            m_byStartBegins[g] += m_byStartBegins[g - 1];
        std::vector<quint32> next(m_byStartBegins.begin(), m_byStartBegins.end() - 1);
        m_byStart.resize(count);
        for (quint32 id = 0; id < count; ++id)
            m_byStart[next[groupOf(id)]++] = id;
    });
    if (length >= lengths - 1) // the last group also holds every longer word
        return {};
    const std::size_t g = startGroup(first) * lengths + length;
    return std::span<const quint32>(m_byStart).subspan(m_byStartBegins[g], m_byStartBegins[g + 1] - m_byStartBegins[g]);
}

NearWordIndex::NearWordIndex(const WordList &words, qint64 lastIndex)
    : m_stamp(words.stamp())
{
    const std::size_t count = std::size_t(std::clamp<qint64>(lastIndex + 1, 0, qint64(words.size())));
    m_begins.reserve(count + 1);
    m_begins.push_back(0);
    for (std::size_t i = 0; i < count; ++i) {
        const QByteArrayView bytes = words[i];
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        if (ascii) {
            for (const char c : bytes)
                m_chars.push_back(char16_t(uchar(c)));
        } else {
            const QString decoded = fromAnsi(bytes.toByteArray());
            for (const QChar c : decoded)
                m_chars.push_back(c.unicode());
        }
        m_begins.push_back(quint32(m_chars.size()));
    }

    // Every key's hash with its word, then laid out by slot.
    std::vector<std::pair<quint64, quint32>> keys;
    keys.reserve(m_chars.size() + 2 * count);
    std::u16string key;
    for (quint32 id = 0; id < count; ++id) {
        const std::u16string_view w = word(id);
        if (w.empty())
            continue;
        keys.emplace_back(hash(w), id);
        if (qsizetype(w.size()) > longestKeyedWord || w.size() < 2)
            continue;
        if (w.size() >= 3)
            keys.emplace_back(hash(soundLookup(w)), id);
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (i > 0 && w[i] == w[i - 1])
                continue; // the same text as dropping the one before
            key.assign(w.substr(0, i));
            key.append(w.substr(i + 1));
            keys.emplace_back(hash(key), id);
        }
    }
    const std::size_t slotCount = std::bit_ceil(std::max<std::size_t>(keys.size(), 1));
    m_mask = slotCount - 1;
    m_slotBegins.assign(slotCount + 1, 0);
    for (const auto &k : keys)
        ++m_slotBegins[std::size_t(k.first & m_mask) + 1];
    for (std::size_t s = 0; s < slotCount; ++s)
        m_slotBegins[s + 1] += m_slotBegins[s];
    std::vector<quint32> fill(m_slotBegins.begin(), m_slotBegins.end() - 1);
    m_entries.resize(keys.size());
    for (const auto &k : keys)
        m_entries[fill[std::size_t(k.first & m_mask)]++] = Entry{quint32(k.first >> 32), k.second};
}

std::shared_ptr<const NearWordIndex> nearWordIndexFor(const Dictionary &dictionary)
{
    static std::mutex mutex;
    static std::shared_ptr<const NearWordIndex> index;
    if (!dictionary.words)
        return nullptr;
    const std::lock_guard lock(mutex);
    if (!index || index->stamp() != dictionary.words->stamp())
        index = std::make_shared<NearWordIndex>(*dictionary.words, dictionary.lastIndex);
    return index;
}
