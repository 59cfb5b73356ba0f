// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the check remembers of the tokens it has classified: the outcome of
// every distinct token, found again by a hash of its text, within one span
// (TokenMemo) and across the spans of a check (SharedOutcomes).

#include <QStringView>

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// What the check needs to know of one token, apart from its neighbours.
enum TokenFlags : quint8 {
    tokenAddress = 1,   // passed over: an e-mail or web address
    tokenInvalid = 2,   // the classifier said "Invalid Word"
    tokenArticleA = 4,  // classified as "a" in any letter case
    tokenArticleAn = 8, // classified as "an" in any letter case
    tokenFitsA = 16,    // "a" suits it, classified
    tokenFitsAn = 32,   // "an" suits it, classified
};

struct TokenOutcome
{
    QStringView classified; // the token as the classifier left it
    quint8 flags = 0;
};

// The hash of a token and where it ends: the text is read four characters
// at a time up to the next blank or the end.
struct TokenSpan
{
    qsizetype end;
    quint64 hash;
};

inline quint64 mixIn(quint64 h, quint64 chunk)
{
    h = (h ^ chunk) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

inline TokenSpan spanToken(const char16_t *text, qsizetype from, qsizetype size)
{
    constexpr quint64 ones = 0x0001000100010001ull;
    constexpr quint64 blanks = 0x0020002000200020ull;
    constexpr quint64 highs = 0x8000800080008000ull;
    quint64 h = 0;
    qsizetype at = from;
    for (;;) {
        if (size - at >= 4) {
            quint64 chunk;
            std::memcpy(&chunk, text + at, sizeof chunk);
            const quint64 x = chunk ^ blanks;
            // The lowest lane flagged is the first blank; higher flags may
            // be false, as the borrow runs on from a zero lane.
            const quint64 zero = (x - ones) & ~x & highs;
            if (zero == 0) {
                h = mixIn(h, chunk);
                at += 4;
                continue;
            }
            const int lane = std::countr_zero(zero) / 16;
            if (lane > 0)
                h = mixIn(h, chunk & ((quint64(1) << (16 * lane)) - 1));
            at += lane;
            break;
        }
        // Fewer than four characters left: the same chunk, built by hand.
        quint64 chunk = 0;
        int lane = 0;
        for (; at < size && text[at] != u' '; ++at, ++lane)
            chunk |= quint64(text[at]) << (16 * lane);
        if (lane > 0)
            h = mixIn(h, chunk);
        break;
    }
    h = (h ^ quint64(at - from)) * 0xff51afd7ed558ccdull;
    return {at, h ^ (h >> 32)};
}

// Whether n code units at a and b are equal; inline, as the tokens are
// short and a call into the library costs more than the compare.
inline bool sameUnits(const char16_t *a, const char16_t *b, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The outcome of every distinct token of one check. A text repeats its
// tokens all the time; a repeated one costs a hash and a compare instead of
// the classifier's scan and lookups. The texts live in blocks that never
// move, so views of them stay valid for the whole check. A slot takes 16
// bytes: tens of thousands of distinct tokens then keep the table small
// enough for the cache to hold much of it.
class TokenMemo
{
public:
    static constexpr qsizetype maxLength = 256;

    // firstSize: the table's first number of slots, a power of two. Past
    // mostTokens tokens, or texts of mostBlocks blocks of 64K characters,
    // nothing more is remembered: the tokens of a text that come often
    // come early, and those kept so far go on serving.
    explicit TokenMemo(std::size_t firstSize = std::size_t(1) << 12, std::size_t mostTokens = maxCount,
                       std::size_t mostBlocks = maxBlocks)
        : m_slots(firstSize), m_mostTokens(qMin(mostTokens, maxCount)), m_mostBlocks(qMin(mostBlocks, maxBlocks))
    {
    }

    // A memo that starts out knowing all that other knows: its slots and
    // texts copied, so that views into it are views into the copy's own.
    TokenMemo(const TokenMemo &other)
        : m_slots(other.m_slots), m_mostTokens(other.m_mostTokens), m_mostBlocks(other.m_mostBlocks),
          m_count(other.m_count), m_used(other.m_used)
    {
        m_blocks.reserve(other.m_blocks.size());
        for (const std::unique_ptr<char16_t[]> &block : other.m_blocks) {
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(blockSize)));
            std::memcpy(m_blocks.back().get(), block.get(), std::size_t(blockSize) * sizeof(char16_t));
        }
    }
    TokenMemo &operator=(const TokenMemo &) = delete;

    bool find(const char16_t *token, qsizetype size, quint64 hash, TokenOutcome &outcome) const
    {
        if (size > maxLength)
            return false;
        const std::size_t mask = m_slots.size() - 1;
        const quint32 tag = tagOf(hash);
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (!slot.text)
                return false;
            if (slot.tag == tag && slot.size == size && sameUnits(textOf(slot), token, size)) {
                const char16_t *text = textOf(slot);
                outcome.classified = QStringView(slot.apart ? text + size : text, slot.classifiedSize);
                outcome.flags = slot.flags;
                return true;
            }
        }
    }

    // Keeps outcome for token; returns it with its text in the memo, or
    // unchanged when the memo is full or the token too long.
    TokenOutcome remember(QStringView token, quint64 hash, TokenOutcome outcome)
    {
        if (token.size() > maxLength || outcome.classified.size() > maxLength || m_count >= m_mostTokens)
            return outcome;
        const bool same = outcome.classified.data() == token.data()
                && outcome.classified.size() == token.size();
        const qsizetype needed = token.size() + (same ? 0 : outcome.classified.size());
        if (m_used + needed > blockSize && m_blocks.size() >= m_mostBlocks)
            return outcome;
        if (4 * (m_count + 1) > 3 * m_slots.size())
            grow();
        const quint32 at = room(needed);
        char16_t *text = m_blocks[at >> blockBits].get() + (at & (blockSize - 1));
        std::memcpy(text, token.utf16(), std::size_t(token.size()) * sizeof(char16_t));
        if (!same)
            std::memcpy(text + token.size(), outcome.classified.utf16(),
                        std::size_t(outcome.classified.size()) * sizeof(char16_t));
        outcome.classified = QStringView(same ? text : text + token.size(), outcome.classified.size());
        place(Slot{tagOf(hash), at + 1, quint16(token.size()), quint16(outcome.classified.size()),
                   outcome.flags, !same},
              hash);
        ++m_count;
        return outcome;
    }

    // A text of 10 MB holds some 80,000 distinct tokens: their slots and
    // texts do not stay in the cache, and a lookup that waits for memory
    // costs more than all the rest of a repeated token. So the check asks
    // for a token's slot some tokens ahead, and for its text when the slot
    // has come.
    void prefetchSlot(quint64 hash) const
    {
        __builtin_prefetch(&m_slots[std::size_t(hash) & (m_slots.size() - 1)]);
    }

    void prefetchText(quint64 hash) const
    {
        const Slot &slot = m_slots[std::size_t(hash) & (m_slots.size() - 1)];
        if (slot.text && slot.tag == tagOf(hash))
            __builtin_prefetch(textOf(slot));
    }

private:
    struct Slot
    {
        quint32 tag = 0;      // the hash's high half; its low bits pick the slot
        quint32 text = 0;     // where the token's text is in the blocks, + 1; 0: empty
        quint16 size = 0;
        quint16 classifiedSize = 0;
        quint8 flags = 0;
        bool apart = false;   // the classified form follows the token's text
    };
    static_assert(sizeof(Slot) == 16);
    static constexpr std::size_t maxCount = std::size_t(1) << 22;
    static constexpr int blockBits = 16;
    static constexpr qsizetype blockSize = qsizetype(1) << blockBits;
    // One block short of the 32-bit places, so that a place + 1 never wraps to 0.
    static constexpr std::size_t maxBlocks = (std::size_t(1) << (32 - blockBits)) - 1;

    static quint32 tagOf(quint64 hash) { return quint32(hash >> 32); }

    const char16_t *textOf(const Slot &slot) const
    {
        const quint32 at = slot.text - 1;
        return m_blocks[at >> blockBits].get() + (at & (blockSize - 1));
    }

    // Room for a token and its classified form, which both fit a block;
    // the place as block and offset.
    quint32 room(qsizetype size)
    {
        if (m_blocks.empty() || m_used + size > blockSize) {
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(blockSize)));
            m_used = 0;
        }
        const quint32 at = quint32((m_blocks.size() - 1) << blockBits) | quint32(m_used);
        m_used += size;
        return at;
    }

    void place(const Slot &slot, std::size_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        while (m_slots[i].text)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    // The slot index needs the hash's low bits, which a slot does not
    // keep: the token's text is hashed again, as spanToken does.
    void grow()
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(2 * m_slots.size()));
        for (const Slot &slot : old)
            if (slot.text)
                place(slot, spanToken(textOf(slot), 0, slot.size).hash);
    }

    std::vector<Slot> m_slots;
    std::size_t m_mostTokens;
    std::size_t m_mostBlocks;
    std::size_t m_count = 0;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_used = 0;
};

// The outcomes found by all spans of one check. A text's vocabulary shows
// up in every part of it, and classifying a token costs far more than
// looking it up: without this, every span classified nearly all of them
// again. Split into shards by hash, each with a lock of its own, so that
// the spans seldom wait for one another. A shard's texts never move, so a
// view of one stays valid for the whole check.
class SharedOutcomes
{
public:
    bool find(QStringView token, quint64 hash, TokenOutcome &outcome)
    {
        Shard &shard = shardOf(hash);
        const std::lock_guard<std::mutex> hold(shard.lock);
        return shard.memo.find(token.utf16(), token.size(), hash, outcome);
    }

    void remember(QStringView token, quint64 hash, const TokenOutcome &outcome)
    {
        Shard &shard = shardOf(hash);
        const std::lock_guard<std::mutex> hold(shard.lock);
        TokenOutcome known;
        if (!shard.memo.find(token.utf16(), token.size(), hash, known))
            shard.memo.remember(token, hash, outcome);
    }

private:
    struct Shard
    {
        std::mutex lock;
        TokenMemo memo{std::size_t(1) << 8};
    };
    static constexpr int shardBits = 6;

    // Bits above those that pick a slot within a shard's table.
    Shard &shardOf(quint64 hash) { return m_shards[(hash >> 26) & ((1u << shardBits) - 1)]; }

    std::array<Shard, std::size_t(1) << shardBits> m_shards;
};
