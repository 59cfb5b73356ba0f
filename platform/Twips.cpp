// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The screen's logical DPI decides how many twips a pixel is (96 DPI:
// 15 twips). Without a screen (no GUI application yet) the usual 96 is
// taken, so conversions never divide by zero.
constexpr double fallbackDotsPerInch = 96.0;

double dotsPerInchX()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0.0;
    return dpi > 0 ? dpi : fallbackDotsPerInch;
}

double dotsPerInchY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    return dpi > 0 ? dpi : fallbackDotsPerInch;
}

// Clamped first: a stored geometry far outside the screen must not
// overflow an int on the way.
int roundToInt(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return int(std::lround(std::clamp(value, lowest, highest)));
}

} // namespace

int twipsToPixelsX(int twips)
{
    return roundToInt(double(twips) * dotsPerInchX() / twipsPerInch);
}

int twipsToPixelsY(int twips)
{
    return roundToInt(double(twips) * dotsPerInchY() / twipsPerInch);
}

int pixelsToTwipsX(int pixels)
{
    return roundToInt(double(pixels) * twipsPerInch / dotsPerInchX());
}

int pixelsToTwipsY(int pixels)
{
    return roundToInt(double(pixels) * twipsPerInch / dotsPerInchY());
}
