// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Stretches.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of text made on a Western European Windows
// system, both ways. Its five unassigned bytes stand for the C1 controls
// of the same value, so every byte string reads as text and back.
// A large text is decoded in count stretches side by side (0: as many as
// the size calls for).
QString decodeWindows1252(QByteArrayView bytes, int count = 0);

// The byte of c in Windows-1252, or -1 when it has none.
int windows1252ByteOf(QChar c);
