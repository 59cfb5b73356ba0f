// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Stretches.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// Bytes that are valid UTF-8 (those the strict decoder takes) as the
// characters that decoder gives, a byte order mark included; nullopt for
// any other bytes. Checked and converted by Qt's vectorised code, in count
// stretches side by side (0: as many as the size calls for), each starting
// at the first byte of a character.
std::optional<QString> decodeValidUtf8(QByteArrayView bytes,
                                       int count = 0);

// A byte that goes on with a character begun before it.
inline bool isUtf8Continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// How many of the first bytes go on with a character begun before them,
// up to three (a longer run is invalid wherever it is cut): a stretch
// that would start there starts that much later, at a character.
qsizetype leadingContinuations(QByteArrayView bytes);

// The UTF-16 length of valid UTF-8: a unit for every byte that starts a
// character, and a second for each of four bytes.
qsizetype utf16LengthOfValidUtf8(QByteArrayView bytes);
