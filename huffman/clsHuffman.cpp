// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/clsHuffman.h"

#include "huffman/BitPacking.h"
#include "huffman/CodeTree.h"
#include "huffman/He3Container.h"
#include "huffman/LaneDecoder.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <limits>
#include <new>

// The codec's face. Its parts: the container (He3Container), the code tree
// (CodeTree), the table decoder (DecodeTable, LaneDecoder), the bit packing
// (BitPacking); the plain forms they are tested against are
// TreeWalkDecoder and PlainEncoder.

using he3::outOfMemory;
using he3::runtimeSource;

namespace {

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeErrors::fileAccess, runtimeSource(),
                           QStringLiteral("Path/File access error: %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (file.size() > std::numeric_limits<qint32>::max())
        he3::overflow(QStringLiteral("%1 is larger than 2147483647 bytes")
                          .arg(QDir::toNativeSeparators(path)));
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc &) {
        outOfMemory();
    }
    if (bytes.size() != file.size())
        throw RuntimeError(RuntimeErrors::fileAccess, runtimeSource(),
                           QStringLiteral("Path/File access error: %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

// Writes beside the destination and renames over it, so a failure leaves
// the old file (or its absence) as it was.
void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!replaceWholeFile(path, bytes, reason))
        throw RuntimeError(RuntimeErrors::fileAccess, runtimeSource(),
                           QStringLiteral("Path/File access error: %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason));
}
} // namespace

void clsHuffman::raiseProgress()
{
    if (Progress)
        Progress(100);
}

bool clsHuffman::FileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

void clsHuffman::DecodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    he3::checkLength(ByteArray, ByteLen);
    const auto *data = reinterpret_cast<const uchar *>(ByteArray.constData());
    if (he3::isStored(data, ByteLen)) {
        ByteArray = ByteArray.mid(4, ByteLen - 4);
        return;
    }
    const he3::Header header = he3::readHeader(data, ByteLen);
    if (header.length == 0)
        return;
    NodeTable nodes;
    const int nodesUsed = buildDecodingTree(header.codes, nodes);

    // Every code is at least one bit long, so the payload can never yield
    // more than eight bytes per byte: a larger claim is not allocated.
    const qint64 payloadSize = ByteLen - header.payloadStart;
    const qint64 limit = std::min<qint64>(header.length, payloadSize * 8);
    // Built aside and moved over only after the checksum matched: a failed
    // decode must leave the caller's bytes untouched.
    QByteArray out = he3::allocate(limit);
    const DecodedPayload decoded = decodePayload(nodes, nodesUsed, data + header.payloadStart, payloadSize,
                                                 reinterpret_cast<uchar *>(out.data()), limit);
    if (decoded.checksum != header.checksum)
        he3::checksumMismatch();
    out.truncate(decoded.produced);
    ByteArray = std::move(out);
    raiseProgress();
}

QByteArray clsHuffman::DecodeString(const QByteArray &strText)
{
    if (strText.size() > std::numeric_limits<qint32>::max())
        he3::overflow(QStringLiteral("the text is longer than 2147483647 bytes"));
    QByteArray bytes = strText;
    DecodeByte(bytes, qint32(bytes.size()));
    return bytes;
}

void clsHuffman::DecodeFile(const QString &SourceFile, const QString &DestFile)
{
    if (!FileExists(SourceFile))
        throw RuntimeError(codecErrorNumber, QStringLiteral("clsHuffman.DecodeFile()"),
                           QStringLiteral("Source file does not exist"));
    QByteArray bytes = readWholeFile(SourceFile);
    DecodeByte(bytes, qint32(bytes.size()));
    writeWholeFile(DestFile, bytes);
}

// The rule reads plainly in PlainEncoder.cpp, which the tests hold this
// against. Where it departs: four counters, the checksum from the counts,
// the merges' scan over a list of the nodes without a parent
// (CodeTree.cpp), and codes packed a word at a time (BitPacking.cpp).
void clsHuffman::EncodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    he3::checkLength(ByteArray, ByteLen);
    if (ByteLen == 0) {
        ByteArray = he3::storedId;
        return;
    }
    const auto *data = reinterpret_cast<const uchar *>(ByteArray.constData());

    // Four interleaved tables keep repeated bytes from stalling on one counter.
    std::array<std::array<quint32, 256>, 4> partial{};
    qint32 i = 0;
    for (; i + 4 <= ByteLen; i += 4) {
        ++partial[0][data[i]];
        ++partial[1][data[i + 1]];
        ++partial[2][data[i + 2]];
        ++partial[3][data[i + 3]];
    }
    for (; i < ByteLen; ++i)
        ++partial[0][data[i]];
    std::array<qint32, 256> counts{};
    for (int v = 0; v < 256; ++v)
        counts[v] = qint32(partial[0][v] + partial[1][v] + partial[2][v] + partial[3][v]);

    NodeTable nodes;
    const int created = buildEncodingTree(counts, nodes);
    he3::CodeTable codes{};
    assignCodes(nodes, created - 1, CodeEntry{}, codes);

    qint32 totalBits = 0;
    for (int v = 0; v < 256; ++v) {
        qint32 product;
        if (__builtin_mul_overflow(qint32(codes[v].length), counts[v], &product)
            || __builtin_add_overflow(totalBits, product, &totalBits))
            he3::overflow(QStringLiteral("the packed data would exceed 2147483647 bits"));
    }
    const qint32 packedSize = totalBits / 8 + (totalBits % 8 != 0 ? 1 : 0);
    if (packedSize > ByteLen || packedSize == 0) {
        ByteArray = he3::stored(data, ByteLen);
        return;
    }

    QByteArray out = he3::allocate(he3::headerBytes(codes) + packedSize + 8);
    auto *dst = reinterpret_cast<uchar *>(out.data());
    // The data's XOR from the counts, without a pass over the data: a value
    // that occurs an even number of times cancels out.
    quint8 checksum = 0;
    for (int v = 0; v < 256; ++v)
        checksum ^= (counts[v] & 1) ? quint8(v) : quint8(0);
    uchar *payload = he3::writeHeader(dst, checksum, ByteLen, codes);
    const uchar *end = packPayload(data, ByteLen, codes, payload);
    out.truncate(end - dst);
    ByteArray = std::move(out);
    raiseProgress();
}

void clsHuffman::EncodeFile(const QString &SourceFile, const QString &DestFile)
{
    if (!FileExists(SourceFile))
        throw RuntimeError(codecErrorNumber, QStringLiteral("clsHuffman.EncodeFile()"),
                           QStringLiteral("Source file does not exist"));
    QByteArray bytes = readWholeFile(SourceFile);
    EncodeByte(bytes, qint32(bytes.size()));
    writeWholeFile(DestFile, bytes);
}
