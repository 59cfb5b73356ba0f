// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinePieces.h"

#include "platform/PieceCutter.h"
#include "platform/Stretches.h"

#include <algorithm>
#include <limits>

qsizetype longestLine(QStringView text)
{
    return measureLines(text).longest;
}

namespace {

LineMeasure measureLinesHere(QStringView text)
{
    // No line is longer than the run between two LFs that holds it, less
    // the CR of a CR LF: the runs no longer than the longest line so far
    // are passed over, found by indexOf's vectorised search, and only the
    // others are read character by character for a CR or U+2029. The
    // opening of a 100 MB file spent a tenth of a second here reading
    // every character.
    qsizetype longest = 0;
    qsizetype lineFeeds = 0;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype at = text.indexOf(u'\n', from);
        if (at < 0)
            at = text.size();
        else
            ++lineFeeds;
        const qsizetype bound = at - from - (at > from && text[at - 1] == u'\r' ? 1 : 0);
        if (bound > longest) {
            qsizetype run = 0;
            for (const QChar c : text.sliced(from, at - from)) {
                run = isLineBreak(c) ? 0 : run + 1;
                longest = std::max(longest, run);
            }
        }
        from = at + 1;
    }
    return {longest, lineFeeds};
}

// A stretch measured on its own, and the parts of its first and last
// lines in it, which go on in the stretches beside it.
struct StretchLines
{
    LineMeasure inside;
    qsizetype first = 0;   // up to the first break; the whole stretch without one
    qsizetype last = 0;    // after the last break
    bool broken = false;   // a break in it
};

StretchLines measureStretch(QStringView stretch)
{
    StretchLines lines{measureLinesHere(stretch)};
    const auto breakAt = std::find_if(stretch.begin(), stretch.end(), isLineBreak);
    lines.first = breakAt - stretch.begin();
    lines.broken = breakAt != stretch.end();
    if (lines.broken) {
        const auto lastBreak = std::find_if(stretch.rbegin(), stretch.rend(), isLineBreak);
        lines.last = lastBreak - stretch.rbegin();
    }
    return lines;
}

} // namespace

LineMeasure measureLines(QStringView text, int count)
{
    if (count == 0)
        count = stretches::countFor(text.size());
    if (count == 1)
        return measureLinesHere(text);
    std::vector<StretchLines> parts(count);
    stretches::forEach(count, [&](int k) {
        const qsizetype from = stretches::startOf(k, count, text.size());
        parts[k] = measureStretch(text.sliced(from, stretches::startOf(k + 1, count, text.size()) - from));
    });
    // A line cut by a stretch's end is the last part of one stretch, the
    // whole of any without a break, and the first part of the next.
    LineMeasure whole;
    qsizetype running = 0;
    for (const StretchLines &part : parts) {
        whole.longest = std::max(whole.longest, part.inside.longest);
        whole.lineFeeds += part.inside.lineFeeds;
        if (!part.broken) {
            running += part.first;
            continue;
        }
        whole.longest = std::max(whole.longest, running + part.first);
        running = part.last;
    }
    whole.longest = std::max(whole.longest, running);
    return whole;
}

QString cutIntoPieces(const QString &text, std::vector<int> &continuations)
{
    return PieceCutter(text).next(std::numeric_limits<qsizetype>::max(), continuations);
}
