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
    qsizetype run = 0;
    qsizetype longest = 0;
    for (const QChar c : text) {
        run = isBreak(c) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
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
