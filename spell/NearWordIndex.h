// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

struct Dictionary;
class WordList;

// The dictionary's words under every text that is the word or the word
// with one character dropped, so that the words a few edits from a typed
// word are found with a few lookups instead of a pass over the list: a
// word one edit from w holds w, or w with one character dropped, in its
// keys; two edits away, mostly w with two dropped. Each word of three
// characters or more is also kept under its soundKey (soundLookup), which
// words spelt by their sound share with the word meant, however many
// edits apart. Characters are UTF-16 code units of the lower-case words.
class NearWordIndex
{
public:
    // Words longer than this get no keys of dropped characters.
    static constexpr qsizetype longestKeyedWord = 48;

    NearWordIndex(const WordList &words, qint64 lastIndex);

    quint64 stamp() const { return m_stamp; }

    // The ids of the words of length characters (up to longestKeyedWord)
    // that begin with first (a letter a-z; any other character stands for
    // all words that begin with none of those). Sorted out on the first call.
    std::span<const quint32> wordsStartingWith(char16_t first, std::size_t length) const;

    // Calls found(id) for every word with key among its keys (a word may
    // come more than once; a different text under the same hash too, so a
    // caller compares what it is given).
    template <typename Found>
    void forEachHolding(std::u16string_view key, Found found) const
    {
        const quint64 h = hash(key);
        const std::size_t slot = std::size_t(h & m_mask);
        const quint32 check = quint32(h >> 32);
        for (quint32 e = m_slotBegins[slot]; e < m_slotBegins[slot + 1]; ++e)
            if (m_entries[e].check == check)
                found(m_entries[e].id);
    }

    // The same for many keys given by their hash(): the memory of all is
    // fetched ahead, so that the lookups wait for it together.
    template <typename Found>
    void forEachHoldingAny(const std::vector<quint64> &hashes, Found found) const
    {
        for (const quint64 h : hashes)
            __builtin_prefetch(&m_slotBegins[std::size_t(h & m_mask)]);
        for (const quint64 h : hashes)
            __builtin_prefetch(m_entries.data() + m_slotBegins[std::size_t(h & m_mask)]);
        for (const quint64 h : hashes) {
            const std::size_t slot = std::size_t(h & m_mask);
            const quint32 check = quint32(h >> 32);
            for (quint32 e = m_slotBegins[slot]; e < m_slotBegins[slot + 1]; ++e)
                if (m_entries[e].check == check)
                    found(m_entries[e].id);
        }
    }

    std::u16string_view word(quint32 id) const
    {
        return {m_chars.data() + m_begins[id], std::size_t(m_begins[id + 1] - m_begins[id])};
    }

    static quint64 hash(std::u16string_view text);

    // The key under which the words that sound like word are kept.
    static std::u16string soundLookup(std::u16string_view word);

private:
    struct Entry
    {
        quint32 check;
        quint32 id;
    };
    quint64 m_stamp = 0;
    std::vector<char16_t> m_chars;
    std::vector<quint32> m_begins;
    std::vector<quint32> m_slotBegins;
    std::vector<Entry> m_entries;
    quint64 m_mask = 0;
    // wordsStartingWith's: the ids by first letter and length, and where
    // each of those groups begins.
    mutable std::once_flag m_byStartSorted;
    mutable std::vector<quint32> m_byStart;
    mutable std::vector<quint32> m_byStartBegins;
};

// The index of the dictionary's loaded words, built on the first call and
// kept until the list changes. Null when there is no word list.
std::shared_ptr<const NearWordIndex> nearWordIndexFor(const Dictionary &dictionary);
