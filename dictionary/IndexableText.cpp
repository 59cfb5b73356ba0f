// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/IndexableText.h"

#include "dictionary/mdArrayfunctions.h"

#include <QByteArray>

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Whether needle (two bytes or more) occurs in text. Its first and last
// bytes are compared sixteen places at a time, and only where both match is
// the rest compared: a word list of one separated word a line almost never
// has both (Qt's own search costs 0.9 ms on a 1.2 MB list, a load's tenth).
bool occurs(QByteArrayView text, QByteArrayView needle)
{
    const qsizetype k = needle.size();
    if (text.size() < k)
        return false;
    const char *p = text.data();
    const char *const last = p + text.size() - k; // the last place it could start
    const char *const rest = needle.data() + 1;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i final = _mm_set1_epi8(needle[k - 1]);
    for (; last - p >= 16; p += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k - 1));
        unsigned hits = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, final))));
        for (; hits; hits &= hits - 1) {
            if (std::memcmp(p + std::countr_zero(hits) + 1, rest, size_t(k - 1)) == 0)
                return true;
        }
    }
#endif
    for (; p <= last; ++p) {
        if (*p == needle[0] && std::memcmp(p + 1, rest, size_t(k - 1)) == 0)
            return true;
    }
    return false;
}

} // namespace

void refuseUnindexableText(QByteArrayView text, QByteArrayView sep)
{
    if (text.isEmpty() || sep.isEmpty())
        return; // no word ended by a separator: the load tells that itself
    // A word is empty only where a separator opens the text or follows the
    // one before it, which one search over the text rules out.
    const bool emptyWordPossible = text.startsWith(sep) || occurs(text, sep.toByteArray().repeated(2));
    const std::size_t mostWords = std::size_t(text.size() / (sep.size() + 1));
    if (!emptyWordPossible && mostWords <= maxIndexedWords)
        return;
    // The separators as the split finds them, from the left without overlap.
    std::size_t words = 0;
    for (qsizetype from = 0, at = text.indexOf(sep); at >= 0; at = text.indexOf(sep, from)) {
        if (at == from)
            throwEmptyWordError(words);
        ++words;
        from = at + sep.size();
    }
    if (words > maxIndexedWords)
        throwTooManyWordsError(words);
}
