// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The word rules as they are stated, written plainly: the classifier that
// ClassifyWord's fast paths (FastClassifier.cpp) are tested against. Both
// must give the same class and leave the same word for every word.

#include "spell/ClassifierCore.h"

// ClassifyWord's rules in their order; rewrites word as ClassifyWord does.
WordKind plainClassify(QString &word, Dictionary &dictionary, const QLocale &locale);

// What a lookup looks for: the text lower-cased, in the code page, where a
// surrogate without its other half stands for U+FFFD (it is no character
// the code page could hold, and must not vanish).
QByteArray plainLookupBytes(const QString &text);

// Where each character of text starts: a character outside the BMP is one
// character, its surrogate pair never split.
QList<qsizetype> characterStarts(const QString &text);

// IsNumberWord as it reads: every token tried with the locale's
// conversions, nothing filtered out before.
bool plainIsNumberWord(const QString &word, const QLocale &locale);
