// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LineMeasure.h"

#include "platform/Stretches.h"

#include <algorithm>
#include <bit>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

qsizetype longestLine(QStringView text)
{
    return measureLines(text).longest;
}

namespace {

// Calls found with the place of each LF in text, front to back.
template <typename Found>
void eachLineFeed(QStringView text, Found &&found)
{
    const char16_t *const chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
#ifdef __SSE2__
    // Eight characters at a time, with a pair of bits for each: a search
    // per line (indexOf) cost more than the search itself at 150 characters
    // a line.
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    for (; size - at >= 8; at += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + at));
        auto pairs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, lineFeed)));
        for (; pairs != 0; pairs &= pairs - 1, pairs &= pairs - 1)
            found(at + std::countr_zero(pairs) / 2);
    }
#endif
    for (; at < size; ++at) {
        if (chars[at] == u'\n')
            found(at);
    }
}

LineMeasure measureLinesHere(QStringView text)
{
    // No line is longer than the run between two LFs that holds it, less
    // the CR of a CR LF: the runs no longer than the longest line so far
    // are passed over, and only the others are read character by character
    // for a CR or U+2029. The opening of a 100 MB file spent a tenth of a
    // second here reading every character.
    qsizetype longest = 0;
    qsizetype lineFeeds = 0;
    qsizetype from = 0;
    const auto run = [&](qsizetype to) {
        const qsizetype bound = to - from - (to > from && text[to - 1] == u'\r' ? 1 : 0);
        if (bound > longest) {
            qsizetype line = 0;
            for (const QChar c : text.sliced(from, to - from)) {
                line = isLineBreak(c) ? 0 : line + 1;
                longest = std::max(longest, line);
            }
        }
        from = to + 1;
    };
    eachLineFeed(text, [&](qsizetype at) {
        ++lineFeeds;
        run(at);
    });
    run(text.size());
    return {longest, lineFeeds};
}

} // namespace

void LineMeasurer::add(QStringView part)
{
    LineMeasurer next;
    next.m_inside = measureLinesHere(part);
    const auto breakAt = std::find_if(part.begin(), part.end(), isLineBreak);
    next.m_first = breakAt - part.begin();
    next.m_broken = breakAt != part.end();
    if (next.m_broken)
        next.m_last = std::find_if(part.rbegin(), part.rend(), isLineBreak) - part.rbegin();
    add(next);
}

void LineMeasurer::add(const LineMeasurer &next)
{
    // A line cut between them is the last part of these and the first of
    // the next; a run without a break joins whatever is beside it.
    m_inside.lineFeeds += next.m_inside.lineFeeds;
    m_inside.longest = std::max(m_inside.longest, next.m_inside.longest);
    if (!m_broken) {
        m_first += next.m_first;
        m_last = next.m_last;
        m_broken = next.m_broken;
        m_inside.longest = std::max(m_inside.longest, m_first);
    } else if (!next.m_broken) {
        m_last += next.m_first;
        m_inside.longest = std::max(m_inside.longest, m_last);
    } else {
        m_inside.longest = std::max(m_inside.longest, m_last + next.m_first);
        m_last = next.m_last;
    }
}

LineMeasure measureLines(QStringView text, int count)
{
    if (count == 0)
        count = stretches::countFor(text.size());
    if (count == 1)
        return measureLinesHere(text);
    std::vector<LineMeasurer> parts(count);
    stretches::forEach(count, [&](int k) {
        const qsizetype from = stretches::startOf(k, count, text.size());
        parts[k].add(text.sliced(from, stretches::startOf(k + 1, count, text.size()) - from));
    });
    LineMeasurer whole;
    for (const LineMeasurer &part : parts)
        whole.add(part);
    return whole.measure();
}
