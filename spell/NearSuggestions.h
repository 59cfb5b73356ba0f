// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct Dictionary;
class WordFrequencies;

// Up to limit suggestions for a wrong word, the word most likely meant first, the typed word's letter case kept.
//
// The word loses its punctuation as the classifier strips it and is
// lower-cased. First come the dictionary words one edit away from it (a
// letter dropped, added or replaced, or two neighbouring letters swapped)
// and, when those are few, the words two edits away, ranked by the kind of
// edit, the nearness of the keys on a keyboard and how often the word
// occurs in English prose; then the suggestions of SuggestWords in the
// Spelling dialog's order. No word twice, not the typed word itself.
// A Capitalized word gets Capitalized suggestions, a word in CAPITALS
// (two letters or more) suggestions in capitals. The frequencies are
// WordFrequencies::forDictionary(dictionary.path).
QStringList nearSuggestions(const QString &word, const Dictionary &dictionary, int limit = 8);

// The same with the frequencies given (an empty list ranks without them).
QStringList nearSuggestions(const QString &word, const Dictionary &dictionary,
                            const WordFrequencies &frequencies, int limit = 8);
