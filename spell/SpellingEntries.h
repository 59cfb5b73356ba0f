// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct Dictionary;

// What the Spelling dialog does with one entry of the document check, apart
// from any window: the entry's kind, its suggestions, and the text edit of
// Replace.

// An entry's kind is read from its text alone.
enum class EntryKind {
    Article,        // begins with "a " or "an " (exact, lower case)
    Capitalization, // otherwise, holds a "."
    WrongWord,      // anything else
};
EntryKind entryKind(const QString &entry);

// The suggestions the dialog lists for an entry, in the order it shows
// them: the other article; the second token with a capital; or, for a
// wrong word, spellingSuggestions. The empty entry has none.
QStringList entrySuggestions(const QString &entry, Dictionary &dictionary);

// How many near suggestions head the dialog's list: as many as the
// editor's right-click menu offers.
constexpr int nearSuggestionsShown = 8;

// The dialog's suggestions for a wrong word: the near suggestions of the
// right-click menu, the likeliest first, then the dictionary's wildcard
// suggestions (SuggestWords) sorted as penwick-spell suggest prints them
// (letter case ignored, ties by code); no word twice, letter case aside.
QStringList spellingSuggestions(const QString &word, Dictionary &dictionary);

// Groups the dictionary's words for the suggestions now rather than at the
// first entry selected after a load (some 140 ms for the largest wamerican
// list, 20 ms for the usual one).
void prepareSuggestions(Dictionary &dictionary);

// Where Replace changes a text: the first exact, case-sensitive occurrence
// of entry from the start, also inside a longer word. nullopt when there is
// none (the text then stays as it is) or the entry is empty.
std::optional<qsizetype> replacementPosition(const QString &text, const QString &entry);

// The text after Replace: that one occurrence replaced by suggestion.
QString replaceFirstOccurrence(const QString &text, const QString &entry,
                               const QString &suggestion);
