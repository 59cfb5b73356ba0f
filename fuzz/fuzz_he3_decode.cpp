// DecodeByte on arbitrary bytes: it may fail with a RuntimeError, never
// crash, hang or touch memory it does not own, and a failure must leave the
// buffer as it was.

#include "huffman/clsHuffman.h"
#include "platform/RuntimeError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray buffer = input;
    clsHuffman codec;
    try {
        codec.DecodeByte(buffer, qint32(buffer.size()));
    } catch (const RuntimeError &) {
        if (buffer != input)
            std::abort();
        return 0;
    }
    // A decoded container encodes and decodes back to the same data.
    QByteArray again = buffer;
    codec.EncodeByte(again, qint32(again.size()));
    codec.DecodeByte(again, qint32(again.size()));
    if (again != buffer)
        std::abort();
    return 0;
}
