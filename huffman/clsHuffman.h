#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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
};
