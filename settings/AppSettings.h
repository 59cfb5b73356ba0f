// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The ten stored settings, with the defaults the store is created with.
struct AppSettings
{
    QString lfFontFace = QStringLiteral("Courier");
    qint16 lfFontSize = 10;
    qint16 lfFontBold = 0;     // only 1 is on
    qint16 lfFontItalic = 0;   // only 1 is on
    qint16 lfWordWrap = 0;     // only 1 is on
    qint16 lfSpellCheck = 0;   // only 1 is on
    qint32 pgHeight = 7320;    // window's outer height, twips
    qint32 pgWidth = 9615;     // window's outer width, twips
    qint32 xPos = 0;           // window's left edge, twips
    qint32 yPos = 0;           // window's top edge, twips

    bool operator==(const AppSettings &) const = default;
};

// Stored flags are "1" or "0"; any other number reads as off.
constexpr bool flagOn(qint16 value)
{
    return value == 1;
}

// The program-wide record, alive for the whole run.
AppSettings &appSettings();
