// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

// One node of the code tree. Index fields are -1 for none.
struct TreeNode
{
    qint16 parent = -1;
    qint16 child1 = -1;
    qint16 child0 = -1;
    qint16 symbol = -1;
    qint32 weight = 0; // used by the encoder only
};

// The code of one byte value: bits[0] is the first bit from the root,
// each 0 or 1. length 0 means the byte value has no code.
struct CodeEntry
{
    quint8 length = 0;
    std::array<quint8, 256> bits{};
};

// Static Huffman codec writing and reading HE3 containers. Keeps nothing
// between calls, so one instance can serve the program. Failures are
// thrown as RuntimeError (platform/RuntimeError.h).
class clsHuffman
{
public:
    // Replaces ByteArray by the decoded data. On any failure the buffer is
    // left exactly as it was passed.
    void DecodeByte(QByteArray &ByteArray, qint32 ByteLen);
    void DecodeFile(const QString &SourceFile, const QString &DestFile);
    // strText holds a container as text in the system's code page, which is
    // one byte a character: the bytes themselves.
    QByteArray DecodeString(const QByteArray &strText);
    // Replaces ByteArray by the container of its first ByteLen bytes.
    void EncodeByte(QByteArray &ByteArray, qint32 ByteLen);
    void EncodeFile(const QString &SourceFile, const QString &DestFile);

    // Raised with 100 when a compressed container was read or written.
    std::function<void(qint16 Procent)> Progress;

    static constexpr int nodeCount = 512;
    using NodeTable = std::array<TreeNode, nodeCount>;

private:
    static bool FileExists(const QString &path);
    void raiseProgress();
};
