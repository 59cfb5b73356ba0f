// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The system's code page is the locale's (UTF-8 on a usual Linux desktop).
// Text that is hashed, stored in the dictionary or passed to the codec is
// handled as bytes in it.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);
// Whether that code page is UTF-8, where faster ways of converting apply.
bool codePageIsUtf8();

// Writes the character c (not a surrogate) as UTF-8 at out, one to four
// bytes; returns the end of what it wrote.
inline char *writeUtf8(char32_t c, char *out)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}
