// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the lookups of one check remember and know beforehand: answers
// already given, the longest word, and a filter that answers most misses.

#include "dictionary/WordList.h"

#include <QByteArray>

#include <cstring>
#include <memory>
#include <vector>

struct Dictionary;

// The longest word, when every lookup through the index can only end in
// found or not found (no failure, which counts as found): a table of four
// slots a word, each empty or pointing into the list. Else -1. Reads the
// whole index: a millisecond or so for 100,000 words.
qsizetype longestWordOfSoundIndex(const Dictionary &dictionary);

// Remembers lookup answers during one check of a document, in which the
// dictionary does not change. A text repeats its common words all the time;
// answering them from this small table spares the index its scattered
// memory reads. Direct-mapped: a new word simply replaces the old one.
class LookupMemo
{
public:
    // 1 found, 0 not found, -1 not remembered.
    int recall(const char *bytes, qsizetype size) const
    {
        if (size > maxLength)
            return -1;
        const Entry &e = m_entries[slotOf(bytes, size)];
        return e.length == size && std::memcmp(e.bytes, bytes, std::size_t(size)) == 0 ? e.found : -1;
    }

    void remember(const char *bytes, qsizetype size, bool found)
    {
        if (size > maxLength)
            return;
        Entry &e = m_entries[slotOf(bytes, size)];
        std::memcpy(e.bytes, bytes, std::size_t(size));
        e.length = qint8(size);
        e.found = found;
    }

    // The longest dictionary word, when the index is known to answer only
    // found or not found: a longer text cannot be found, which spares the
    // compound rule most lookups on long tokens. -1: unknown.
    qsizetype longestWord = -1;

    // A bit filter over the dictionary's words, set only beside longestWord
    // (an index that answers only found or not found): two bits of one
    // 64-bit cell for each word. A text whose bits are not both set is in
    // no word of the list and so not found; the other way round it says
    // nothing. Nine lookups in ten miss in a check, and this answers most
    // of them from a table small enough to stay in the cache.
    void buildFilter(const WordList &words)
    {
        int bits = 12;
        while ((std::size_t(1) << bits) < 16 * words.size() && bits < 30)
            ++bits;
        auto filter = std::make_shared<std::vector<quint64>>(std::size_t(1) << (bits - 6), 0);
        m_filterShift = 64 - (bits - 6);
        for (const QByteArrayView word : words) {
            const quint64 h = filterHash(word.constData(), word.size());
            (*filter)[h >> m_filterShift] |= filterBits(h);
        }
        m_filterCells = filter->data();
        m_filter = std::move(filter);
    }

    // Takes over other's longest word and filter, which never change once
    // built: memos of a check's spans, each on a thread of its own, share
    // them and keep only their remembered answers apart.
    void shareFilterOf(const LookupMemo &other)
    {
        longestWord = other.longestWord;
        m_filter = other.m_filter;
        m_filterCells = other.m_filterCells;
        m_filterShift = other.m_filterShift;
    }

    // False only when bytes is surely no dictionary word.
    bool mayHold(const char *bytes, qsizetype size) const
    {
        if (!m_filterCells)
            return true;
        const quint64 h = filterHash(bytes, size);
        const quint64 want = filterBits(h);
        return (m_filterCells[h >> m_filterShift] & want) == want;
    }

private:
    static quint64 filterBits(quint64 h) { return (quint64(1) << (h & 63)) | (quint64(1) << ((h >> 6) & 63)); }

    static quint64 filterHash(const char *bytes, qsizetype size)
    {
        constexpr quint64 k = 0x9e3779b97f4a7c15ull;
        quint64 h = quint64(size) * k;
        qsizetype i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 chunk;
            std::memcpy(&chunk, bytes + i, sizeof chunk);
            h = (h ^ chunk) * k;
            h ^= h >> 29;
        }
        if (i < size) {
            quint64 chunk = 0;
            std::memcpy(&chunk, bytes + i, std::size_t(size - i));
            h = (h ^ chunk) * k;
        }
        h ^= h >> 32;
        h *= 0xff51afd7ed558ccdull;
        return h ^ (h >> 29);
    }

    std::shared_ptr<const std::vector<quint64>> m_filter;
    const quint64 *m_filterCells = nullptr;
    int m_filterShift = 64;

    static constexpr qsizetype maxLength = 22;
    static constexpr std::size_t entryCount = 1 << 13;
    struct Entry
    {
        char bytes[maxLength];
        qint8 length = -1;
        bool found = false;
    };

    static std::size_t slotOf(const char *bytes, qsizetype size)
    {
        quint32 h = 2166136261u; // FNV-1a
        for (qsizetype i = 0; i < size; ++i)
            h = (h ^ uchar(bytes[i])) * 16777619u;
        return (h ^ (h >> 15)) & (entryCount - 1);
    }

    std::vector<Entry> m_entries = std::vector<Entry>(entryCount);
};
