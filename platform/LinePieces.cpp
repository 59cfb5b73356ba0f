// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinePieces.h"

#include "platform/PieceCutter.h"

#include <algorithm>
#include <limits>

namespace {

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
}

} // namespace

qsizetype longestLine(QStringView text)
{
    return measureLines(text).longest;
}

LineMeasure measureLines(QStringView text)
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
                run = isBreak(c) ? 0 : run + 1;
                longest = std::max(longest, run);
            }
        }
        from = at + 1;
    }
    return {longest, lineFeeds};
}

QString cutIntoPieces(const QString &text, std::vector<int> &continuations)
{
    return PieceCutter(text).next(std::numeric_limits<qsizetype>::max(), continuations);
}
