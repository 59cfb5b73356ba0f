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

    // Every key's hash with its word, laid out by slot. The keys are made
    // three times (counted, then hashed for the slots' sizes, then hashed
    // again into place) rather than held all at once before their layout:
    // that list would be twice the index itself.
    std::u16string key;
    const auto forEachKey = [&](auto &&keyOf) {
        for (quint32 id = 0; id < count; ++id) {
            const std::u16string_view w = word(id);
            if (w.empty())
                continue;
            keyOf(w, id);
            if (qsizetype(w.size()) > longestKeyedWord || w.size() < 2)
                continue;
            if (w.size() >= 3)
                keyOf(std::u16string_view(), id); // the sound key
            for (std::size_t i = 0; i < w.size(); ++i) {
                if (i > 0 && w[i] == w[i - 1])
                    continue; // the same text as dropping the one before
                key.assign(w.substr(0, i));
                key.append(w.substr(i + 1));
                keyOf(std::u16string_view(key), id);
            }
        }
    };
    // A key's hash: the sound key's comes for the empty view, which no
    // other key is (the words and the keys dropping one of two or more
    // characters are never empty).
    const auto hashOf = [&](std::u16string_view k, quint32 id) {
        return k.empty() ? hash(soundLookup(word(id))) : hash(k);
    };
    // The slots are reached in batches of hashes made beforehand, so that
    // their memory is fetched many at a time rather than one by one
    // between the keys' making.
    std::vector<std::pair<quint64, quint32>> batch;
    constexpr std::size_t batchSize = 512;
    batch.reserve(batchSize);
    const auto inBatches = [&](auto &&apply) {
        forEachKey([&](std::u16string_view k, quint32 id) {
            batch.emplace_back(hashOf(k, id), id);
            if (batch.size() == batchSize) {
                apply();
                batch.clear();
            }
        });
        apply();
        batch.clear();
    };
    std::size_t keyCount = 0;
    forEachKey([&](std::u16string_view, quint32) { ++keyCount; });
    const std::size_t slotCount = std::bit_ceil(std::max<std::size_t>(keyCount, 1));
    m_mask = slotCount - 1;
    m_slotBegins.assign(slotCount + 1, 0);
    inBatches([&] {
        for (const auto &[h, id] : batch)
            ++m_slotBegins[std::size_t(h & m_mask) + 1];
    });
    for (std::size_t s = 0; s < slotCount; ++s)
        m_slotBegins[s + 1] += m_slotBegins[s];
    // Each slot's begin moves on as it is filled, to the next slot's
    // begin; then every begin is put back one slot.
    m_entries.resize(keyCount);
    inBatches([&] {
        for (const auto &[h, id] : batch)
            __builtin_prefetch(&m_slotBegins[std::size_t(h & m_mask)]);
        for (const auto &[h, id] : batch)
            m_entries[m_slotBegins[std::size_t(h & m_mask)]++] = Entry{quint32(h >> 32), id};
    });
    for (std::size_t s = slotCount; s > 0; --s)
        m_slotBegins[s] = m_slotBegins[s - 1];
    m_slotBegins[0] = 0;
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
