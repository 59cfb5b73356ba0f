// SPDX-License-Identifier: GPL-3.0-or-later
// encode then decode gives the input back, the encoder writes what the
// plain encoder writes, and encoding is stable. An input whose first byte
// is below 16 is also tried repeated to 2 MiB: from four bits a byte its
// payload passes 1 MiB, where the decode runs on threads.

#include "huffman/PlainEncoder.h"
#include "huffman/clsHuffman.h"

#include <cstdint>
#include <cstdlib>

namespace {

void roundTrip(const QByteArray &input)
{
    clsHuffman codec;
    QByteArray container = input;
    codec.EncodeByte(container, qint32(container.size()));
    if (container != plainEncode(input))
        std::abort();
    QByteArray back = container;
    codec.DecodeByte(back, qint32(back.size()));
    if (back != input)
        std::abort();
    QByteArray again = back;
    codec.EncodeByte(again, qint32(again.size()));
    if (again != container)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    roundTrip(input);
    if (size >= 64 && data[0] < 16)
        roundTrip(input.repeated((2 << 20) / input.size() + 1));
    return 0;
}
