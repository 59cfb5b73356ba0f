#pragma once

#include <QByteArray>

#include <limits>
#include <optional>
#include <vector>

// A word array indexed from 0; nullopt stands for an array never created.
using WordArray = std::optional<std::vector<QByteArray>>;
// The open-addressing table of word positions; nullopt: never built.
using WordIndex = std::optional<std::vector<qint32>>;

constexpr qint32 emptySlot = std::numeric_limits<qint32>::min();

qint32 HashWord(QByteArray word, qint32 charCount = -1);
// Throws RuntimeError when the list cannot be indexed (an empty word, no list).
void BuildWordIndex(const WordArray &wordList, WordIndex &indexTable);
// The index of word in wordList, -1 when absent, 20 when the lookup fails.
qint32 FindWord(const WordArray &wordList, WordIndex &indexTable, const QByteArray &word);
