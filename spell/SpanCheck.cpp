// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/SpanCheck.h"

#include "spell/TokenMemo.h"

#include <exception>

// Where the check departs from its plain form (PlainCheck.cpp):
// - the tokens are views of the text, never copied, and each distinct one
//   is classified once: the address test, the classification and what the
//   article test needs of it are kept as its outcome (TokenMemo);
// - the tokens are spanned some rounds ahead of their check, so that their
//   memo slots are in the cache when their turn comes;
// - the four steps then only read outcomes: the address test and the
//   classification are flags, the capitalization test reads the next
//   token's first character in place.

namespace {

bool isArticle(QStringView token)
{
    const auto isA = [](QChar c) { return c == u'a' || c == u'A'; };
    return (token.size() == 1 && isA(token[0]))
            || (token.size() == 2 && isA(token[0]) && (token[1] == u'n' || token[1] == u'N'));
}

quint8 articleFlags(QStringView classified)
{
    quint8 flags = 0;
    if (isArticle(classified))
        flags |= classified.size() == 1 ? tokenArticleA : tokenArticleAn;
    if (ArticleFits(u"a", classified))
        flags |= tokenFitsA;
    if (ArticleFits(u"an", classified))
        flags |= tokenFitsAn;
    return flags;
}

// The address test and the classification of one token, each guarded on its
// own. sound is cleared when a step failed: such an outcome is not to be
// remembered.
TokenOutcome classifyToken(QStringView token, ClassifierScratch &scratch, QString &addressBuffer,
                           Dictionary &dictionary, const QLocale &locale, bool &sound)
{
    TokenOutcome outcome;
    outcome.classified = token;
    TokenScan scan;
    bool scanned = false;
    try {
        scan = scanToken(token, scratch);
        scanned = true;
    } catch (const std::exception &) {
    }
    bool address = false;
    try {
        if (!scanned || scan.carriageReturn)
            address = IsEmailOrWebpage(withoutCrLf(token, addressBuffer));
        else
            address = scan.addressMark && IsEmailOrWebpage(token);
    } catch (const std::exception &) {
        sound = false;
    }
    if (address) {
        outcome.flags = tokenAddress;
        return outcome;
    }
    try {
        if (classifyView(token, outcome.classified, scratch, dictionary, locale, scanned ? &scan : nullptr)
            == WordKind::invalidWord)
            outcome.flags |= tokenInvalid;
    } catch (const std::exception &) {
        outcome.classified = token;
        sound = false;
    }
    outcome.flags |= articleFlags(outcome.classified);
    return outcome;
}

} // namespace

SpanCounts checkSpan(QStringView all, qsizetype from, qsizetype to, Dictionary &dictionary,
                     const QLocale &locale, LookupMemo &lookups, SharedOutcomes *shared,
                     CheckEntrySink &sink)
{
    TokenMemo memo;
    return checkSpan(all, from, to, dictionary, locale, lookups, shared, sink, memo);
}

SpanCounts checkSpan(QStringView all, qsizetype from, qsizetype to, Dictionary &dictionary,
                     const QLocale &locale, LookupMemo &lookups, SharedOutcomes *shared,
                     CheckEntrySink &sink, TokenMemo &memo, const TokenMemo *known)
{
    const char16_t *const chars = all.utf16();
    const qsizetype size = all.size();
    // Two scratch sets used in turn: the previous token's classified form,
    // which the article test needs, stays valid while the current one is
    // classified (when neither is in the memo).
    ClassifierScratch scratch[2];
    scratch[0].memo = scratch[1].memo = &lookups;
    QString addressBuffer;
    const auto outcomeOf = [&](QStringView token, quint64 hash, ClassifierScratch &with) {
        TokenOutcome outcome;
        if (known && known->find(token.utf16(), token.size(), hash, outcome))
            return outcome;
        if (memo.find(token.utf16(), token.size(), hash, outcome))
            return outcome;
        bool sound = true;
        if (!shared || !shared->find(token, hash, outcome)) {
            outcome = classifyToken(token, with, addressBuffer, dictionary, locale, sound);
            if (sound && shared) {
                try {
                    shared->remember(token, hash, outcome);
                } catch (const std::exception &) {
                }
            }
        }
        if (sound) {
            try {
                outcome = memo.remember(token, hash, outcome);
            } catch (const std::exception &) {
            }
        }
        return outcome;
    };

    TokenOutcome previous;
    bool havePrevious = false;
    if (from > 0) {
        const qsizetype before = all.first(from - 1).lastIndexOf(u' ') + 1;
        const TokenSpan span = spanToken(chars, before, size);
        previous = outcomeOf(all.sliced(before, span.end - before), span.hash, scratch[0]);
        havePrevious = true;
    }
    SpanCounts counts;

    // Tokens are spanned (and their memo slots asked for) some rounds
    // before they are checked, their texts half as many rounds before; see
    // TokenMemo::prefetchSlot.
    constexpr qint64 ahead = 8;
    struct Spanned
    {
        qsizetype start;
        TokenSpan span;
    };
    Spanned ring[ahead];
    qint64 spanned = 0;
    qsizetype spanFrom = from;
    bool allSpanned = false;
    const auto spanOne = [&] {
        const TokenSpan span = spanToken(chars, spanFrom, size);
        ring[spanned % ahead] = {spanFrom, span};
        ++spanned;
        memo.prefetchSlot(span.hash);
        allSpanned = span.end == to;
        spanFrom = span.end + 1;
    };
    while (!allSpanned && spanned < ahead)
        spanOne();

    qint64 &tokens = counts.tokens;
    for (;;) {
        const Spanned here = ring[tokens % ahead];
        const TokenSpan span = here.span;
        const qsizetype start = here.start;
        ++tokens;
        if (!allSpanned)
            spanOne(); // into the place just read
        if (tokens + ahead / 2 <= spanned)
            memo.prefetchText(ring[(tokens + ahead / 2 - 1) % ahead].span.hash);
        const QStringView token(chars + start, span.end - start);
        const qsizetype nextStart = span.end + 1;
        const bool last = span.end == size;

        const TokenOutcome current = outcomeOf(token, span.hash, scratch[tokens % 2]);

        // The four steps of PlainCheck.cpp, each guarded on its own: one
        // that fails is skipped. 1. An address is passed over.
        if (!(current.flags & tokenAddress)) {
            try {
                // 2. The capital after a full stop: the next token's first
                // character decides; a blank there means an empty token.
                if (!last && token.endsWith(u'.')) {
                    const bool nextEmpty = nextStart == size || chars[nextStart] == u' ';
                    if (!StartsWithCapital(all.sliced(nextStart, nextEmpty ? 0 : 1))) {
                        const qsizetype nextEnd = all.indexOf(u' ', nextStart);
                        const QStringView next = all.sliced(nextStart, (nextEnd < 0 ? size : nextEnd) - nextStart);
                        sink.entry(token, next);
                        ++counts.entries;
                    }
                }
            } catch (const std::exception &) {
            }
            try { // 3. The classification.
                if (current.flags & tokenInvalid) {
                    sink.entry(current.classified);
                    ++counts.entries;
                }
            } catch (const std::exception &) {
            }
            try { // 4. The article before it.
                const quint8 fits = (previous.flags & tokenArticleA) ? tokenFitsA : tokenFitsAn;
                if (havePrevious && (previous.flags & (tokenArticleA | tokenArticleAn)) && !(current.flags & fits)) {
                    sink.entry(previous.classified, current.classified);
                    ++counts.entries;
                }
            } catch (const std::exception &) {
            }
        }
        previous = current;
        havePrevious = true;
        if (span.end == to)
            break;
    }
    return counts;
}
