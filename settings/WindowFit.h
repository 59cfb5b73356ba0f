// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// The smallest outer size a stored window geometry is given, in pixels:
// room for the menu bar and a few lines of text.
inline constexpr QSize minimumWindowSize{200, 120};

// How much of a title bar must stay on a screen, across, for the user to
// grab it, in pixels.
inline constexpr int titleBarGrip = 64;

// The outer rectangle, in pixels, at which to place a window whose stored
// geometry says left x, top y, width and height: the size within the
// minimum and the screen's available area, the title bar (the top
// titleBarHeight pixels) on a screen, grabbable. A geometry that already
// fits, also one partly off a screen's edge, comes back as it is. The
// screen is the one that holds most of the title bar; a window whose title
// bar is on no screen comes whole onto the one nearest to its corner.
// Screens are available areas, the first the primary. Takes 64-bit values
// so that no stored number can overflow on the way.
QRect fitToScreens(qint64 x, qint64 y, qint64 width, qint64 height, const QList<QRect> &screens,
                   int titleBarHeight);
