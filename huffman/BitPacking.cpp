// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/BitPacking.h"

quint8 xorOf(const uchar *data, qint64 size)
{
    quint64 wide = 0;
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        wide ^= word;
    }
    quint8 sum = 0;
    for (int shift = 0; shift < 64; shift += 8)
        sum ^= quint8(wide >> shift);
    for (; i < size; ++i)
        sum ^= data[i];
    return sum;
}

quint8 copyXorOf(uchar *dst, const uchar *src, qint64 size)
{
    quint64 wide = 0;
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, src + i, 8);
        std::memcpy(dst + i, &word, 8);
        wide ^= word;
    }
    quint8 sum = 0;
    for (int shift = 0; shift < 64; shift += 8)
        sum ^= quint8(wide >> shift);
    for (; i < size; ++i) {
        dst[i] = src[i];
        sum ^= src[i];
    }
    return sum;
}

namespace {

constexpr int fastCodeBits = 56;
constexpr quint64 codeMask = (quint64(1) << fastCodeBits) - 1;

// Each code as one word, its first bit in bit 0 and its length in the top
// byte: PerFlush codes are added to the accumulator before it is stored.
template<int PerFlush>
uchar *packWords(const uchar *src, qint64 size, const std::array<quint64, 256> &packed, uchar *dst)
{
    BitWriter w(dst);
    qint64 i = 0;
    for (; i + PerFlush <= size; i += PerFlush) {
        for (int k = 0; k < PerFlush; ++k) {
            const quint64 e = packed[src[i + k]];
            w.m_acc |= (e & codeMask) << w.m_count;
            w.m_count += unsigned(e >> fastCodeBits);
        }
        w.flush();
    }
    for (; i < size; ++i) {
        const quint64 e = packed[src[i]];
        w.put(e & codeMask, unsigned(e >> fastCodeBits));
    }
    return w.finish();
}

} // namespace

uchar *packPayload(const uchar *src, qint64 size, const std::array<CodeEntry, 256> &codes, uchar *dst)
{
    int maxLength = 0;
    for (const CodeEntry &code : codes)
        maxLength = std::max<int>(maxLength, code.length);
    if (maxLength > fastCodeBits) {
        // Codes this long need more than 2^31 input bytes of Fibonacci
        // weights, so this path is never taken in practice; it stays exact.
        BitWriter w(dst);
        for (qint64 k = 0; k < size; ++k)
            w.putCode(codes[src[k]]);
        return w.finish();
    }
    std::array<quint64, 256> packed{};
    for (int v = 0; v < 256; ++v) {
        quint64 bits = 0;
        for (int j = 0; j < codes[v].length; ++j)
            bits |= quint64(codes[v].bits[j]) << j;
        packed[v] = (quint64(codes[v].length) << fastCodeBits) | bits;
    }
    // After a flush at most 7 bits wait, so the codes of one flush may
    // take 56 bits together.
    if (maxLength <= 14)
        return packWords<4>(src, size, packed, dst);
    if (maxLength <= 28)
        return packWords<2>(src, size, packed, dst);
    return packWords<1>(src, size, packed, dst);
}
