// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A long text checked in spans side by side, their entries handed over in
// the text's order: the outcome is that of one span.

#include "spell/SpanCheck.h"

#include <vector>

// Where the spans of a split check end: blanks near equal shares of the
// text, each span at least minChars long. The last ends at the text's end.
std::vector<qsizetype> spanEnds(QStringView all, int spans, qsizetype minChars);

// Checks all in spans ending at ends (blanks, the last the text's end),
// the first on the calling thread and each other on a thread of its own.
// The lookups must only read the dictionary (a sound index, see
// longestWordOfSoundIndex): the spans share it.
SpanCounts checkInSpans(QStringView all, const std::vector<qsizetype> &ends, Dictionary &dictionary,
                        const QLocale &locale, LookupMemo &lookups, CheckEntrySink &sink);

// checkTextInto with the spans ending at ends as given (blanks, the last
// the text's end), so that tests can place them where a fault in a join
// would show. Like checkTextInto it splits only a text of 65,536
// characters or more over a sound index, else checks it in one go.
CheckResult checkTextAt(const QString &text, Dictionary &dictionary, const QLocale &locale,
                        CheckEntrySink &sink, const std::vector<qsizetype> &ends);
