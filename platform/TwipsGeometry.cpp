// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TwipsGeometry.h"

#include "platform/Twips.h"

#include <QWidget>

#include <cmath>

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                 twipsToPixelsY(height));
}

TwipsPosition centredPosition(int outerLeft, int outerTop, int outerWidth, int outerHeight,
                              int width, int height)
{
    TwipsPosition p;
    p.top = float(outerTop) + float(outerHeight) / 2.0f - float(height) / 2.0f;
    p.left = float(outerLeft) + float(outerWidth) / 2.0f - float(width) / 2.0f;
    return p;
}

void centreOn(QWidget &window, const QWidget &on)
{
    const QRect outer = on.frameGeometry();
    QRect frame = window.frameGeometry();
    // Before its first show a window knows nothing of its frame; it gets
    // the one its owner has.
    if (!window.testAttribute(Qt::WA_WState_Created) || frame == window.geometry())
        frame.setSize(frame.size() + outer.size() - on.size());
    const TwipsPosition p = centredPosition(
        pixelsToTwipsX(outer.x()), pixelsToTwipsY(outer.y()), pixelsToTwipsX(outer.width()),
        pixelsToTwipsY(outer.height()), pixelsToTwipsX(frame.width()),
        pixelsToTwipsY(frame.height()));
    // move() places the frame, as Left and Top do.
    window.move(twipsToPixelsX(int(std::lround(p.left))), twipsToPixelsY(int(std::lround(p.top))));
}
