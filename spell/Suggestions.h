// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct Dictionary;

// Replacements for a wrong word: for each letter a-z in the word (punctuation
// stripped, lower-cased), every dictionary word of the same length that
// agrees with it everywhere except where that letter stands. In the order
// found: by letter, then by position in the dictionary; duplicates kept.
// Capitalized when the stripped word begins with A-Z. No letter a-z, or
// an empty word, or no dictionary: no suggestion.
//
// The first few words asked of a loaded word list are searched in one
// pass over the list; then the words are grouped by length and by runs of
// their characters once for the list and the groups are reused, since
// building them costs as much as some dozens of passes. A reload of
// Dictionary::words is noticed on the next call (the groups keep copies of
// a few words, so their bytes cannot be reused by a new list), and the
// count starts afresh.
QStringList SuggestWords(const QString &word, Dictionary &dictionary);

// How the words are searched; the result is the same.
enum class SuggestSearch {
    automatic, // passes first, then the groups
    pass,      // one pass over the list
    grouped,   // the groups, built when the list has none yet
};
QStringList SuggestWords(const QString &word, Dictionary &dictionary, SuggestSearch search);

// Puts suggestions in the order of the sorted suggestion list: ignoring
// letter case, ties in code-unit order, so Halo, Held, Hell, Help, Hero.
void sortSuggestions(QStringList &suggestions);
