// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/WindowFit.h"

#include <algorithm>

namespace {

qint64 overlap(qint64 from, qint64 to, qint64 otherFrom, qint64 otherTo)
{
    return std::max<qint64>(0, std::min(to, otherTo) - std::max(from, otherFrom));
}

// Distance from a point to a rectangle, squared; 0 inside it.
qint64 distanceSquared(qint64 x, qint64 y, const QRect &r)
{
    const qint64 dx = x < r.left() ? r.left() - x : (x > r.right() ? x - r.right() : 0);
    const qint64 dy = y < r.top() ? r.top() - y : (y > r.bottom() ? y - r.bottom() : 0);
    return dx * dx + dy * dy;
}

// x within [low, high]; low wins when the range is empty.
qint64 within(qint64 x, qint64 low, qint64 high)
{
    return std::max(low, std::min(x, high));
}

} // namespace

QRect fitToScreens(qint64 x, qint64 y, qint64 width, qint64 height, const QList<QRect> &screens,
                   int titleBarHeight)
{
    if (screens.isEmpty())
        return QRect(0, 0, minimumWindowSize.width(), minimumWindowSize.height());

    // Values far beyond any screen act alike; bounding them keeps every sum
    // and square below within 64 bits.
    constexpr qint64 reach = qint64(1) << 28;
    x = within(x, -reach, reach);
    y = within(y, -reach, reach);
    width = within(width, -reach, reach);
    height = within(height, -reach, reach);
    const qint64 bar = std::max(1, titleBarHeight);

    // The title bar as stored, with the width it would get.
    const qint64 barWidth = std::max<qint64>(width, minimumWindowSize.width());
    const QRect *screen = nullptr;
    qint64 best = 0;
    for (const QRect &s : screens) {
        const qint64 shown = overlap(x, x + barWidth, s.left(), s.right() + 1)
                             * overlap(y, y + bar, s.top(), s.bottom() + 1);
        if (shown > best) {
            best = shown;
            screen = &s;
        }
    }
    // Between the minimum (or the whole screen, if smaller) and the screen.
    const auto sizeOn = [width, height](const QRect &s) {
        return QSize(int(within(width, std::min(minimumWindowSize.width(), s.width()), s.width())),
                     int(within(height, std::min(minimumWindowSize.height(), s.height()), s.height())));
    };
    if (screen) {
        const QRect &s = *screen;
        const QSize size = sizeOn(s);
        const qint64 w = size.width();
        const qint64 h = size.height();
        const qint64 grip = std::min<qint64>(w, titleBarGrip);
        const qint64 left = within(x, s.left() - (w - grip), s.right() + 1 - grip);
        const qint64 top = within(y, s.top(), s.bottom() + 1 - std::min(bar, h));
        return QRect(int(left), int(top), int(w), int(h));
    }

    // A title bar on no screen at all: the whole window onto the screen
    // nearest to its corner.
    qint64 nearest = -1;
    for (const QRect &s : screens) {
        const qint64 d = distanceSquared(x, y, s);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            screen = &s;
        }
    }
    const QRect &s = *screen;
    const QSize size = sizeOn(s);
    const qint64 left = within(x, s.left(), s.right() + 1 - size.width());
    const qint64 top = within(y, s.top(), s.bottom() + 1 - size.height());
    return QRect(QPoint(int(left), int(top)), size);
}
