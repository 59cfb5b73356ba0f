// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/ReplaceAll.h"

#include "platform/TextMatch.h"

#include <algorithm>

namespace {

// One run of the loop over in from from, appending what the text becomes
// to out. Only occurrences that start before limit are taken. base is the
// position of out's first character in the whole text, for the selection.
struct Run
{
    const TextMatch &match;
    QStringView findText;
    QStringView replacement;
    ReplaceAllOutcome &outcome;
    qsizetype textLength;   // of the whole text as it now is
    qsizetype maxLength;

    bool go(QStringView in, qsizetype from, QChar before, qsizetype limit, QString &out,
            qsizetype base)
    {
        const QChar outerBefore = before;
        const qsizetype length = findText.size();
        bool any = false;
        qsizetype pos = from;
        for (qsizetype at; (at = match.findIn(in, pos, before)) >= 0 && at < limit;) {
            out += in.mid(pos, at - pos);
            const QStringView hit = in.mid(at, length);
            ++outcome.found;
            any = true;
            if (hit == findText) {
                textLength += replacement.size() - length;
                if (textLength > maxLength) {
                    outcome.tooLarge = true;
                    return any;
                }
                out += replacement;
                ++outcome.replaced;
                outcome.selStart = base + out.size();
                outcome.selLength = 0;
            } else {
                out += hit;
                outcome.selStart = base + out.size() - length;
                outcome.selLength = length;
            }
            pos = at + length;
            before = out.isEmpty() ? outerBefore : out.back();
        }
        out += in.mid(pos);
        return any;
    }
};

// A position of text that falls inside one character: between the CR and
// the LF of a line break or between the halves of a surrogate pair.
bool inside(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    const QChar left = text.at(at - 1);
    const QChar right = text.at(at);
    return (left == QLatin1Char('\r') && right == QLatin1Char('\n'))
           || (left.isHighSurrogate() && right.isLowSurrogate());
}

} // namespace

ReplaceAllOutcome replaceAll(const QString &text, qsizetype start, const QString &findText,
                             const QString &replaceText, int options, qsizetype maxLength)
{
    ReplaceAllOutcome outcome;
    const TextMatch match(findText, options);
    start = std::clamp<qsizetype>(start, 0, text.size());
    if (match.isEmpty()) {
        outcome.text = text;
        return outcome;
    }
    const QString replacement = withCrlfBreaks(replaceText);
    Run run{match, findText, replacement, outcome, text.size(), maxLength};
    const auto unchanged = [&] {
        ReplaceAllOutcome none;
        none.text = text;
        none.tooLarge = true;
        return none;
    };

    // From the starting point to the end: the text before it stays as it is.
    QString tail;
    tail.reserve(text.size() - start);
    run.go(text, start, start > 0 ? text.at(start - 1) : QChar(), text.size(), tail, start);
    if (outcome.tooLarge)
        return unchanged();
    if (start == 0) {
        outcome.text = std::move(tail);
        return outcome;
    }
    // Wrapped: from the beginning, over the text as it now is, up to the
    // starting point. Replacements there do not move it in the text before.
    const QString wrapped = text.left(start) + tail;
    tail = QString();
    QString out;
    out.reserve(wrapped.size());
    const bool any = run.go(wrapped, 0, QChar(), start, out, 0);
    if (outcome.tooLarge)
        return unchanged();
    if (any)
        outcome.text = std::move(out);
    else
        outcome.text = wrapped;
    return outcome;
}

ChangedSpan changedSpan(QStringView before, QStringView after)
{
    // The span is cut out of before, so its ends must fall between whole
    // characters there; what it puts in is taken whole.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first
                     - before.begin();
    if (inside(before, head))
        --head;
    qsizetype tail = 0;
    while (tail < shorter - head
           && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    if (inside(before, before.size() - tail))
        --tail;
    return {head, before.size() - head - tail, after.size() - head - tail};
}
