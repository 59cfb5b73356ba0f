// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LineMeasure.h"

#include <QString>
#include <QStringView>

#include <vector>

// The editor widget lays a line out whole, at every change in it, and
// cannot place glyphs further than 2^25 pixels from the line's start: a
// line of millions of characters that does not wrap paints as glyphs piled
// on each other, after seconds (20 million characters: 10.7 s). From here
// on, lines are shown wrapped at the widget's width and laid out without
// shaping (for Latin text the same glyphs, found about 1.7 times faster).
inline constexpr qsizetype giantLineLength = 100000;

// Even wrapped, a line is laid out whole at every key (20 million
// characters: 2.5 s), and past some 80 million the widget lays it out no
// more and shows nothing. A text with a line longer than this is shown in
// pieces of at most pieceLength characters.
inline constexpr qsizetype piecesFromLength = 1000000;
inline constexpr qsizetype pieceLength = 10000;

// The text as the widget shows it: line breaks as U+2029, and every line
// longer than pieceLength cut into pieces by a U+2029 too, after a blank
// where one is near the piece's end. continuations receives, ascending, the
// numbers of the widget's lines that go on with the line before them.
QString cutIntoPieces(const QString &text, std::vector<int> &continuations);
