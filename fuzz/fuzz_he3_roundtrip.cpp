// encode then decode gives the input back, and encoding is stable.

#include "huffman/clsHuffman.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    clsHuffman codec;
    QByteArray container = input;
    codec.EncodeByte(container, qint32(container.size()));
    QByteArray back = container;
    codec.DecodeByte(back, qint32(back.size()));
    if (back != input)
        std::abort();
    QByteArray again = back;
    codec.EncodeByte(again, qint32(again.size()));
    if (again != container)
        std::abort();
    return 0;
}
