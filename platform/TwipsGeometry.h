// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

// A control's place given in twips (left, top, width, height), in pixels.
QRect twipsRect(int left, int top, int width, int height);

// Where a window of the given outer size goes to sit in the middle of
// another: the other's top plus half its height minus half the window's
// height, likewise for the left, all in twips and in single precision, as
// the forms runtime works it out.
struct TwipsPosition
{
    float left = 0;
    float top = 0;
};
TwipsPosition centredPosition(int outerLeft, int outerTop, int outerWidth, int outerHeight,
                              int width, int height);

// Moves window so that its frame is centred on the frame of on. A window
// never shown yet counts as large as its client area.
void centreOn(QWidget &window, const QWidget &on);
