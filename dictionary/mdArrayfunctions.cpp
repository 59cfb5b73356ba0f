// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/mdArrayfunctions.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(mdArrayfunctions) };   // tr() for this file's texts

const QString runtimeSource = QStringLiteral("Penwick");

// XOR of 0, 1, ..., k: the counter values that the hash folds in.
constexpr quint32 xorUpTo(quint64 k)
{
    switch (k % 4) {
    case 0: return quint32(k);
    case 1: return 1;
    case 2: return quint32(k + 1);
    default: return 0;
    }
}

// The hash of the first n bytes at p, for n > 0. Equivalent to copying the
// bytes into a zero-padded array of little-endian 32-bit values v(0..K),
// K = n / 4 + 1, and folding h ^= v(i) ^ i over it, but reads the bytes in
// place: the zero values of v change nothing, only their counters count.
inline qint32 hashBytes(const char *p, qsizetype n)
{
    quint32 h = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        h ^= qFromLittleEndian<quint32>(p + i);
    quint32 tail = 0;
    for (qsizetype j = 0; i + j < n; ++j)
        tail |= quint32(uchar(p[i + j])) << (8 * j);
    h ^= tail;
    h ^= xorUpTo(quint64(n) / 4 + 1);
    return qint32(h & 0x7fffffffu);
}

} // namespace

qint32 HashWord(QByteArray word, qint32 charCount)
{
    if (word.isEmpty())
        return -1;
    if (charCount < -1)
        throw RuntimeError(RuntimeErrors::invalidCall, runtimeSource,
                           Texts::tr("Invalid procedure call: a character count of %1")
                                   .arg(charCount));
    // Words are bytes in the system code page already, so the count limits
    // bytes; building and finding both hash all bytes of a word.
    qsizetype n = word.size();
    if (charCount != -1 && charCount < n)
        n = charCount;
    if (n == 0)
        return qint32(xorUpTo(1)); // v holds only zeros: 0 ^ 1
    return hashBytes(word.constData(), n);
}

void throwEmptyWordError(std::size_t position)
{
    throw RuntimeError(RuntimeErrors::indexOutOfRange, runtimeSource,
                       Texts::tr("Index out of range: the word at position %1 "
                                 "is empty and cannot be indexed")
                               .arg(position));
}

void throwTooManyWordsError(std::size_t count)
{
    throw RuntimeError(RuntimeErrors::overflow, runtimeSource,
                       Texts::tr("Overflow: %1 words are too many to index").arg(count));
}

void BuildWordIndex(const WordArray &wordList, WordIndex &indexTable)
{
    if (!wordList)
        throw RuntimeError(RuntimeErrors::indexOutOfRange, runtimeSource,
                           Texts::tr("Index out of range: there is no word list to index"));
    const WordList &words = *wordList;
    // Four slots a word keep every probe sequence short and ending in an
    // empty slot; the size must fit a 32-bit signed count.
    if (words.size() > maxIndexedWords)
        throwTooManyWordsError(words.size());
    const qint32 slotCount = qint32(words.size()) * 4;

    // Built aside: a failed build leaves the caller's table as it was.
    std::vector<qint32> table(std::size_t(slotCount), emptySlot);
    // The table outgrows the cache and each word lands in a random slot:
    // the home slots are worked out some words ahead and asked for from
    // memory, so that the inserts do not wait for them one by one. The
    // words still go in in list order, which decides where each lands.
    constexpr std::size_t ahead = 16;
    quint32 homes[ahead];
    const auto homeOf = [&](std::size_t i) {
        const QByteArrayView word = words[i];
        if (word.isEmpty())
            throwEmptyWordError(i);
        const quint32 h = quint32(hashBytes(word.constData(), word.size())) % quint32(slotCount);
        __builtin_prefetch(table.data() + h, 1);
        homes[i % ahead] = h;
    };
    for (std::size_t i = 0; i < words.size() && i < ahead; ++i)
        homeOf(i);
    for (std::size_t i = 0; i < words.size(); ++i) {
        quint32 h = homes[i % ahead];
        if (i + ahead < words.size())
            homeOf(i + ahead);
        while (table[h] != emptySlot)
            h = (h + 1 == quint32(slotCount)) ? 0 : h + 1;
        table[h] = qint32(i);
    }
    indexTable = std::move(table);
}

qint32 FindWord(const WordArray &wordList, WordIndex &indexTable, const QByteArray &word)
{
    // Every failure of a lookup settles as 20, which callers count as found.
    constexpr qint32 failed = 20;
    if (!indexTable)
        return failed;
    if (indexTable->empty()) {
        try {
            BuildWordIndex(wordList, indexTable);
        } catch (const RuntimeError &) {
            return failed;
        }
        if (indexTable->empty()) // no words: no slot to probe
            return failed;
    }
    if (word.isEmpty() || !wordList)
        return failed;

    const std::vector<qint32> &table = *indexTable;
    const WordList &words = *wordList;
    // The table size fits 32 bits (checked by the build); a 32-bit division
    // is markedly cheaper than a 64-bit one on every lookup.
    const quint32 slotCount = quint32(table.size());
    const qsizetype length = word.size();
    const char *bytes = word.constData();
    quint32 h = quint32(hashBytes(bytes, length)) % slotCount;
    // A table built here is at most a quarter full; the probe limit only
    // keeps a table filled by other hands from looping forever.
    for (quint32 probes = 0; probes < slotCount; ++probes) {
        const qint32 slot = table[h];
        if (slot == emptySlot)
            return -1;
        if (slot < 0 || std::size_t(slot) >= words.size())
            return failed;
        if (words.equals(std::size_t(slot), bytes, length))
            return slot;
        h = (h + 1 == slotCount) ? 0 : h + 1;
    }
    return -1;
}
