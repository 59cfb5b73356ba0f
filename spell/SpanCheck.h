// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fast check of one span of a text's tokens; the check's rule reads
// plainly in PlainCheck.cpp, which the tests hold this against.

#include "spell/CheckEntries.h"
#include "spell/ClassifierCore.h"

class SharedOutcomes;
class TokenMemo;

// What the check of one span of tokens counted.
struct SpanCounts
{
    qint64 tokens = 0;
    qint64 entries = 0;
};

// Checks the tokens that start in from..to, where to is a blank or the
// text's end. The token before from (when from > 0) is classified first,
// unreported and uncounted: the article test of the span's first token
// needs it. The capitalization test reads on past to, as the next token is
// wherever the text has it. shared, when given, is the memo of the other
// spans checked side by side.
SpanCounts checkSpan(QStringView all, qsizetype from, qsizetype to, Dictionary &dictionary,
                     const QLocale &locale, LookupMemo &lookups, SharedOutcomes *shared,
                     CheckEntrySink &sink);

// The same with memo as the outcomes known of earlier tokens, kept on
// for the spans checked after this one on the same thread; known, when
// given, is asked first: outcomes found before, which no thread changes
// any more.
SpanCounts checkSpan(QStringView all, qsizetype from, qsizetype to, Dictionary &dictionary,
                     const QLocale &locale, LookupMemo &lookups, SharedOutcomes *shared,
                     CheckEntrySink &sink, TokenMemo &memo, const TokenMemo *known = nullptr);
