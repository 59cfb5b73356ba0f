// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinePieces.h"

#include "platform/PieceCutter.h"

#include <limits>

// Cuts the whole text in one call: no length stops PieceCutter before the end.
QString cutIntoPieces(const QString &text, std::vector<int> &continuations)
{
    return PieceCutter(text).next(std::numeric_limits<qsizetype>::max(), continuations);
}
