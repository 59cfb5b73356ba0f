// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/LookupMemo.h"

#include "dictionary/Dictionary.h"

// Vets the index table's size and every slot before it measures the words, so -1 covers a missing
// or empty list as well as a malformed table.
qsizetype longestWordOfSoundIndex(const Dictionary &dictionary)
{
    if (!dictionary.words || !dictionary.index || dictionary.words->empty())
        return -1;
    const WordList &words = *dictionary.words;
    const std::vector<qint32> &table = *dictionary.index;
    // Three words need exactly 12 slots.
    if (table.size() != 4 * words.size())
        return -1;
    for (qint32 slot : table)
        if (slot != emptySlot && (slot < 0 || std::size_t(slot) >= words.size()))
            return -1;
    qsizetype longest = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
        longest = qMax(longest, words.sizeAt(i));
    return longest;
}
