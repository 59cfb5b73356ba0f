// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinePieces.h"

#include <algorithm>

namespace {

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
}

// How far back from a piece's full length a blank may end it.
constexpr qsizetype blankReach = 100;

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
    QString shown;
    shown.reserve(text.size() + text.size() / pieceLength + 1);
    int block = 0;
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (isBreak(c)) {
            if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
                ++at;
            shown += QChar::ParagraphSeparator;
            ++block;
            run = 0;
            continue;
        }
        shown += c;
        ++run;
        const bool full = run >= pieceLength || (run >= pieceLength - blankReach && c == u' ');
        if (full && at + 1 < text.size() && !isBreak(text.at(at + 1))) {
            shown += QChar::ParagraphSeparator;
            continuations.push_back(++block);
            run = 0;
        }
    }
    return shown;
}
