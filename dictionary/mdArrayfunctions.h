// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/WordList.h"

#include <QByteArray>

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

// A word array indexed from 0; nullopt stands for an array never created.
using WordArray = std::optional<WordList>;
// The open-addressing table of word positions; nullopt: never built.
using WordIndex = std::optional<std::vector<qint32>>;

constexpr qint32 emptySlot = std::numeric_limits<qint32>::min();

// -1 for the empty word, else 0..2147483647. charCount -1 (or more than the
// word's length) hashes the whole word; it counts bytes, and every caller
// hashes whole words. A count below -1 throws RuntimeError.
qint32 HashWord(QByteArray word, qint32 charCount = -1);
// The most words an index holds: four 32-bit slots a word.
constexpr std::size_t maxIndexedWords = std::numeric_limits<qint32>::max() / 4;
// The failures of BuildWordIndex, for a caller that refuses a list before
// it is built.
[[noreturn]] void throwEmptyWordError(std::size_t position);
[[noreturn]] void throwTooManyWordsError(std::size_t count);

// Replaces indexTable by a table of 4 slots a word (linear probing, step 1).
// Throws RuntimeError when the list cannot be indexed (an empty word, no
// list, a size beyond the 32-bit range); indexTable is then left as it was.
void BuildWordIndex(const WordArray &wordList, WordIndex &indexTable);
// The index of word in wordList (the lowest of equal words), -1 when absent,
// 20 when the lookup fails: the empty word, a table never built, a failed
// build, a table without slots, or a table that does not fit the list.
// A table without slots is built in passing. Exact, case-sensitive bytes;
// allocates nothing.
qint32 FindWord(const WordArray &wordList, WordIndex &indexTable, const QByteArray &word);
