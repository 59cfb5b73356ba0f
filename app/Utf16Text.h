// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text files that begin with a UTF-16 byte order mark: FF FE for little
// endian, FE FF for big endian.
enum class Utf16Order { None, LittleEndian, BigEndian };

Utf16Order utf16OrderOf(QByteArrayView bytes);

struct Utf16Decoded
{
    QString text;     // without the byte order mark
    QString problem;  // empty when the bytes are valid UTF-16, else why not
};

// The characters after the mark, which bytes begin with. An odd number of
// bytes or a surrogate without its partner makes the file invalid: problem
// then says so, and text holds U+FFFD in place of what could not be read.
// A large text is decoded in count stretches side by side (0: as many as
// the size calls for).
Utf16Decoded decodeUtf16(QByteArrayView bytes, Utf16Order order, int count = 0);

// The byte order mark followed by text's code units in that order. A
// surrogate without its partner, which no valid UTF-16 holds, is written
// as U+FFFD, so that the file opens again.
QByteArray encodeUtf16(const QString &text, Utf16Order order);
