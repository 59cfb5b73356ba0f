// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ValidUtf8.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

qsizetype leadingContinuations(QByteArrayView bytes)
{
    qsizetype count = 0;
    while (count < 3 && count < bytes.size() && isUtf8Continuation(bytes[count]))
        ++count;
    return count;
}

qsizetype utf16LengthOfValidUtf8(QByteArrayView bytes)
{
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    qsizetype continuations = 0;
    qsizetype fourByteLeads = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time, each lane counting in a byte, the lanes
    // summed before 256 blocks can overflow one. The word-wide count below
    // (popcount without the instruction) took half the first pass over a
    // gigabyte's file.
    const __m128i zero = _mm_setzero_si128();
    const __m128i aboveContinuation = _mm_set1_epi8(char(0xC0));  // as signed, above them all
    const __m128i fourByteLead = _mm_set1_epi8(char(0xF0));
    const auto lanesSum = [&](__m128i counts) {
        const __m128i sums = _mm_sad_epu8(counts, zero);
        return qsizetype(_mm_cvtsi128_si32(sums)) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    };
    while (end - at >= 16) {
        const qsizetype blocks = std::min<qsizetype>((end - at) / 16, 255);
        __m128i inContinuations = zero;
        __m128i inFourByteLeads = zero;
        for (qsizetype block = 0; block < blocks; ++block, at += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            // 0x80 to 0xBF are the signed bytes below 0xC0; a true lane is
            // all ones, -1, so subtracting it counts.
            inContinuations = _mm_sub_epi8(inContinuations, _mm_cmplt_epi8(v, aboveContinuation));
            inFourByteLeads = _mm_sub_epi8(
                    inFourByteLeads, _mm_cmpeq_epi8(_mm_max_epu8(v, fourByteLead), v));
        }
        continuations += lanesSum(inContinuations);
        fourByteLeads += lanesSum(inFourByteLeads);
    }
#else
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    for (; end - at >= 8; at += 8) {
        std::uint64_t w;
        std::memcpy(&w, at, 8);
        // A byte's top bit beside the bit below it, shifted into its place.
        continuations += std::popcount(w & ~(w << 1) & highBits);
        fourByteLeads += std::popcount(w & (w << 1) & (w << 2) & (w << 3) & highBits);
    }
#endif
    for (; at < end; ++at) {
        const auto b = static_cast<unsigned char>(*at);
        continuations += isUtf8Continuation(b);
        fourByteLeads += b >= 0xF0;
    }
    return bytes.size() - continuations + fourByteLeads;
}

std::optional<QString> decodeValidUtf8(QByteArrayView bytes, int count)
{
    if (count == 0)
        count = stretches::countFor(bytes.size());
    if (count <= 1) {
        if (!bytes.isValidUtf8())
            return std::nullopt;
        // fromUtf8 drops a leading byte order mark; the decoder told to
        // keep it gives the same characters otherwise.
        if (!bytes.startsWith("\xEF\xBB\xBF"))
            return QString::fromUtf8(bytes);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(bytes);
    }
    // The first stretch starts at the first byte, whatever it is.
    std::vector<qsizetype> starts(count + 1, 0);
    for (int k = 1; k <= count; ++k) {
        const qsizetype at = stretches::startOf(k, count, bytes.size());
        starts[k] = at + leadingContinuations(bytes.sliced(at));
    }
    std::vector<qsizetype> lengths(count, -1);
    stretches::forEach(count, [&](int k) {
        const QByteArrayView stretch = bytes.sliced(starts[k], starts[k + 1] - starts[k]);
        if (stretch.isValidUtf8())
            lengths[k] = utf16LengthOfValidUtf8(stretch);
    });
    qsizetype total = 0;
    for (const qsizetype length : lengths) {
        if (length < 0)
            return std::nullopt;
        total += length;
    }
    QString text(total, Qt::Uninitialized);
    std::vector<qsizetype> outAt(count + 1, 0);
    for (int k = 0; k < count; ++k)
        outAt[k + 1] = outAt[k] + lengths[k];
    QChar *const out = text.data();
    std::vector<char> exact(count, 0);
    stretches::forEach(count, [&](int k) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom
                                                        | QStringConverter::Flag::Stateless);
        const QChar *end = utf8.appendToBuffer(
            out + outAt[k], bytes.sliced(starts[k], starts[k + 1] - starts[k]));
        exact[k] = end == out + outAt[k + 1] && !utf8.hasError();
    });
    // Every stretch was valid on its own, so each filled its room exactly;
    // a decoder that did otherwise would leave characters unset.
    for (const char filled : exact) {
        if (!filled)
            return decodeValidUtf8(bytes, 1);
    }
    return text;
}
