// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The HE3 container around the packed data: the identification, the header
// fields, the code lengths and the code bits, read and written; and the
// codec's errors.

#include "huffman/clsHuffman.h"

#include <QByteArray>

#include <array>

namespace he3 {

inline const QByteArray compressedId = QByteArrayLiteral("HE3\r");
inline const QByteArray storedId = QByteArrayLiteral("HE0\r");
constexpr int headerSize = 11; // identification, checksum, length, code count

using CodeTable = std::array<CodeEntry, 256>;

// What a compressed container says before its payload.
struct Header
{
    quint8 checksum = 0;
    qint32 length = 0; // of the uncompressed data; 0 means "return the buffer as it is"
    CodeTable codes{};
    qint64 payloadStart = 0;
};

// The identification test; throws the codec's identification error when
// the size bytes at data are neither container. True for a stored one.
bool isStored(const uchar *data, qint32 size);

// Reads a compressed container's header. When the length field is 0 only
// the fields up to the code count are read, as the rest is never used.
// A header that runs past size throws as damaged.
Header readHeader(const uchar *data, qint32 size);

// Writes the compressed header (identification, checksum, length, the
// pairs and the code bits) at dst; returns where the payload starts.
// dst needs eight bytes of slack beyond the header.
uchar *writeHeader(uchar *dst, quint8 checksum, qint32 length, const CodeTable &codes);
// The size writeHeader writes.
qint64 headerBytes(const CodeTable &codes);

// The stored container of size bytes.
QByteArray stored(const uchar *data, qint32 size);

// The codec's and the run-time's failures as the codec raises them.
[[noreturn]] void checksumMismatch();
[[noreturn]] void damaged(const char *what);
[[noreturn]] void outOfMemory();
[[noreturn]] void overflow(const QString &what);
QString runtimeSource();
// A length that is negative or beyond the buffer.
void checkLength(const QByteArray &bytes, qint32 length);
QByteArray allocate(qint64 size);

} // namespace he3
