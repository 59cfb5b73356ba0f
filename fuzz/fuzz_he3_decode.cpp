// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeByte on arbitrary bytes against the plain tree walk: the same
// bytes or the same failure, never a crash, a hang or a touch of memory it
// does not own, and a failure leaves the buffer as it was. A compressed
// input is also tried with its payload repeated past 1 MiB, where the
// decode runs on threads, checksum set to what the walk produces.

#include "huffman/PlainEncoder.h"
#include "huffman/TreeWalkDecoder.h"
#include "huffman/clsHuffman.h"
#include "platform/RuntimeError.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

struct Outcome
{
    std::optional<QByteArray> bytes; // none: failed
    int number = 0;
    QString source;
    bool operator==(const Outcome &) const = default;
};

Outcome fast(const QByteArray &input)
{
    QByteArray buffer = input;
    try {
        clsHuffman().DecodeByte(buffer, qint32(buffer.size()));
    } catch (const RuntimeError &error) {
        if (buffer != input)
            std::abort();
        return {std::nullopt, error.Number, error.Source};
    }
    return {buffer, 0, {}};
}

Outcome plain(const QByteArray &input)
{
    try {
        return {treeWalkDecode(input), 0, {}};
    } catch (const RuntimeError &error) {
        return {std::nullopt, error.Number, error.Source};
    }
}

qint64 payloadStart(const QByteArray &c)
{
    const int count = uchar(c[9]) | uchar(c[10]) << 8;
    qint64 codeBits = 0;
    for (int i = 0; i < count && 12 + 2 * i < c.size(); ++i)
        codeBits += uchar(c[11 + 2 * i + 1]);
    return 11 + 2 * qint64(count) + (codeBits + 7) / 8;
}

void compare(const QByteArray &input)
{
    const Outcome got = fast(input);
    if (!(got == plain(input)))
        std::abort();
    // A decoded container encodes and decodes back to the same data.
    if (got.bytes) {
        QByteArray again = *got.bytes;
        clsHuffman codec;
        codec.EncodeByte(again, qint32(again.size()));
        if (again != plainEncode(*got.bytes))
            std::abort();
        codec.DecodeByte(again, qint32(again.size()));
        if (again != *got.bytes)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    compare(input);
    if (size < 11 || !input.startsWith("HE3\r"))
        return 0;
    const qint64 start = payloadStart(input);
    if (start + 4 > input.size())
        return 0;
    const QByteArray payload = input.mid(start);
    QByteArray large = input.left(start) + payload.repeated((1 << 20) / payload.size() + 2);
    for (int i = 0; i < 4; ++i) // claim more than the payload can hold
        large[5 + i] = char(i == 3 ? 0x7f : 0xff);
    // The walk once, for the checksum and as the expected outcome.
    Outcome expected;
    try {
        const QByteArray walked = treeWalkBytes(large);
        quint8 sum = 0;
        for (char c : walked)
            sum ^= quint8(c);
        large[4] = char(sum);
        expected.bytes = walked;
    } catch (const RuntimeError &error) {
        expected = {std::nullopt, error.Number, error.Source};
    }
    if (!(fast(large) == expected))
        std::abort();
    return 0;
}
