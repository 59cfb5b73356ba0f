// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/He3Container.h"

#include "huffman/BitPacking.h"
#include "platform/RuntimeError.h"

#include <QtEndian>

#include <cstring>
#include <new>

namespace he3 {

// Run-time failures carry the program's name as their source.
QString runtimeSource()
{
    return QStringLiteral("Penwick");
}

void checksumMismatch()
{
    throw RuntimeError(codecErrorNumber, QStringLiteral("clsHuffman.Decode()"),
                       QStringLiteral("The data might be corrupted (checksum did not match "
                                      "expected value)"));
}

void damaged(const char *what)
{
    throw RuntimeError(RuntimeErrors::indexOutOfRange, runtimeSource(),
                       QStringLiteral("Subscript out of range: the container is damaged (%1)")
                           .arg(QLatin1String(what)));
}

void outOfMemory()
{
    throw RuntimeError(RuntimeErrors::outOfMemory, runtimeSource(), QStringLiteral("Out of memory"));
}

void overflow(const QString &what)
{
    throw RuntimeError(RuntimeErrors::overflow, runtimeSource(), QStringLiteral("Overflow: ") + what);
}

// A length of zero and one equal to the buffer's size both pass.
void checkLength(const QByteArray &bytes, qint32 length)
{
    if (length < 0 || length > bytes.size())
        throw RuntimeError(RuntimeErrors::indexOutOfRange, runtimeSource(),
                           QStringLiteral("Subscript out of range: the length %1 does not fit a "
                                          "buffer of %2 bytes")
                               .arg(length)
                               .arg(bytes.size()));
}

// The bytes start out uninitialised, so the caller has to write all of them. A failed allocation
// leaves as a RuntimeError, not as std::bad_alloc.
QByteArray allocate(qint64 size)
{
    try {
        return QByteArray(qsizetype(size), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        outOfMemory();
    }
}

bool isStored(const uchar *data, qint32 size)
{
    // The view is cut to the size given, so a buffer shorter than four bytes is not read past its
    // end.
    const QByteArrayView id(reinterpret_cast<const char *>(data), std::min<qint32>(size, 4));
    if (size < 4 || (id != compressedId && id != storedId))
        throw RuntimeError(codecErrorNumber, QStringLiteral("HuffmanDecode()"),
                           QStringLiteral("The data either was not compressed with HE3 or is "
                                          "corrupt (identification string not found)"));
    return id == storedId;
}

// Each part is checked against size before it is read, since its extent comes from the data
// itself: first the fixed fields, then the pairs, then the code bits.
Header readHeader(const uchar *data, qint32 size)
{
    if (size < headerSize)
        damaged("the header runs past the end of the data");
    Header header;
    header.checksum = data[4];
    header.length = qFromLittleEndian<qint32>(data + 5);
    const int codeCount = qFromLittleEndian<quint16>(data + 9);
    // The codes stay empty and payloadStart stays 0 on this path.
    if (header.length == 0)
        return header;
    if (header.length < 0)
        damaged("the uncompressed length is negative");

    const qint64 pairsEnd = headerSize + 2 * qint64(codeCount);
    if (pairsEnd > size)
        damaged("the code lengths run past the end of the data");
    for (int i = 0; i < codeCount; ++i) {
        // The table is indexed by byte value, so the order of the pairs does not matter, and for a
        // repeated value the last length stands.
        const quint8 value = data[headerSize + 2 * i];
        const quint8 bits = data[headerSize + 2 * i + 1];
        // Length 0 marks an absent value in the table, so a listed code must have at least one
        // bit.
        if (bits == 0)
            damaged("a code of length 0");
        header.codes[value].length = bits;
    }

    // Summed from the table, not from the pairs, so a repeated value counts once. The bits are
    // padded to a whole byte: 13 bits take 2 bytes.
    qint64 codeBits = 0;
    for (const CodeEntry &code : header.codes)
        codeBits += code.length;
    header.payloadStart = pairsEnd + (codeBits + 7) / 8;
    if (header.payloadStart > size)
        damaged("the code bits run past the end of the data");
    // A bit position counted from the start of data. The codes follow one another without gaps in
    // ascending byte value, lowest bit of each byte first; with pairsEnd 15 the first bit is bit 0
    // of byte 15.
    quint64 pos = quint64(pairsEnd) * 8;
    for (CodeEntry &code : header.codes) {
        for (int i = 0; i < code.length; ++i, ++pos)
            code.bits[i] = (data[pos >> 3] >> (pos & 7)) & 1;
    }
    return header;
}

// Has to agree with the layout readHeader expects: three codes of lengths 1, 2 and 2 give 11 + 6 +
// 1 = 18 bytes.
qint64 headerBytes(const CodeTable &codes)
{
    qint64 count = 0;
    qint64 codeBits = 0;
    for (const CodeEntry &code : codes) {
        count += code.length != 0;
        codeBits += code.length;
    }
    return headerSize + 2 * count + (codeBits + 7) / 8;
}

uchar *writeHeader(uchar *dst, quint8 checksum, qint32 length, const CodeTable &codes)
{
    int codeCount = 0;
    for (const CodeEntry &code : codes)
        codeCount += code.length != 0;
    std::memcpy(dst, compressedId.constData(), 4);
    dst[4] = checksum;
    qToLittleEndian<qint32>(length, dst + 5);
    // The count can reach 256, one more than a single byte holds.
    qToLittleEndian<quint16>(quint16(codeCount), dst + 9);
    uchar *p = dst + headerSize;
    for (int v = 0; v < 256; ++v) {
        if (codes[v].length != 0) {
            *p++ = uchar(v);
            *p++ = codes[v].length;
        }
    }
    // The same ascending order as the pairs above and as the loop in readHeader; changing it in
    // one place would assign bits to the wrong codes.
    BitWriter table(p);
    for (const CodeEntry &code : codes)
        table.putCode(code);
    return table.finish();
}

QByteArray stored(const uchar *data, qint32 size)
{
    // Widened before adding, so a size near the 32-bit maximum does not overflow.
    QByteArray out = allocate(qint64(size) + 4);
    std::memcpy(out.data(), storedId.constData(), 4);
    if (size > 0)
        std::memcpy(out.data() + 4, data, size_t(size));
    return out;
}

} // namespace he3
