// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstring>

// Whether the eight bytes at p are ASCII without CR or LF: the bulk of a
// text, which the decoders copy eight at a time.
inline bool isPlainAsciiEight(const uchar *p)
{
    constexpr quint64 highs = 0x8080808080808080ull;
    constexpr quint64 ones = 0x0101010101010101ull;
    quint64 chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    const quint64 cr = chunk ^ (ones * '\r');
    const quint64 lf = chunk ^ (ones * '\n');
    // Bytes below 0x80 only: then a zero byte of cr or lf is flagged
    // exactly (it may also flag a byte above it, which only sends these
    // bytes the byte-by-byte way).
    const quint64 breaks = ((cr - ones) & ~cr) | ((lf - ones) & ~lf);
    return ((chunk | breaks) & highs) == 0;
}

// The eight bytes at p written to out as UTF-16 when they are ASCII
// without CR or LF; false, writing nothing, otherwise.
inline bool copyPlainAsciiEight(const uchar *p, char16_t *out)
{
    if (!isPlainAsciiEight(p))
        return false;
    for (int i = 0; i < 8; ++i)
        out[i] = p[i];
    return true;
}
