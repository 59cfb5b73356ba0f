// SPDX-License-Identifier: GPL-3.0-or-later
// The payload decoded the fast way; the rule is the tree walk of
// TreeWalkDecoder.cpp, which the tests and the fuzz target hold this
// against. Where it departs: twelve bits are looked up at once instead of
// walked (DecodeTable.h), up to three symbols a lookup; several lanes of
// the payload are decoded interleaved, each from a guessed start, and
// joined where the exact decode meets them; a large payload spreads its
// lanes over threads. Codes longer than the table and a payload's last
// bytes fall back to the walk.

#include "huffman/LaneDecoder.h"

#include "huffman/BitPacking.h"
#include "huffman/DecodeTable.h"
#include "huffman/He3Container.h"
#include "huffman/SideBySide.h"

#include <QThread> // idealThreadCount
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#if defined(__x86_64__)
#include <cpuid.h> // which shift and bit-count instructions the processor has
#endif

namespace {

// One decoding position: the next bit, where to stop, and the output.
struct Lane
{
    quint64 pos = 0;
    quint64 end = 0;
    uchar *out = nullptr;
    qint64 produced = 0;
    qint64 cap = 0;
};

// Stores four bytes, lowest first, through a packed 32-bit type: a plain
// byte copy may alias anything, so the compiler would have to keep the
// lanes' pointers in memory around every store of the hot loop.
struct __attribute__((packed)) UnalignedWord
{
    quint32 value;
};
inline void storeWord(uchar *out, quint32 word)
{
    reinterpret_cast<UnalignedWord *>(out)->value = qToLittleEndian(word);
}

// A round is four lookups from one 8-byte load: they index at most 48 of
// the at least 57 bits loaded, so every indexed bit is real payload. It
// emits at most 12 symbols; its last store starts at most 9 bytes in and
// ends at most 13 bytes past where the round began.
constexpr qint64 roundBits = 4 * tableBits;
constexpr qint64 roundSymbols = 4 * maxSymbolsPerEntry;
constexpr qint64 roundSlack = roundSymbols + 4;

class PayloadDecoder
{
public:
    PayloadDecoder(const clsHuffman::NodeTable &nodes, int nodesUsed, const uchar *payload,
                   qint64 payloadSize, uchar *out, qint64 limit)
        : m_nodes(nodes), m_nodesUsed(nodesUsed), m_payload(payload), m_payloadSize(payloadSize),
          m_totalBits(quint64(payloadSize) * 8), m_out(out), m_limit(limit)
    {
    }

    // Returns the number of bytes produced: the limit, or fewer when the
    // payload runs out first.
    qint64 run()
    {
        buildTable(m_nodes, m_table.data());
        splitTable(m_table.data(), m_fast.data(), m_bits.data());
        qint64 produced = 0;
        if (runInLanes(produced))
            return produced;
        Lane lane{0, m_totalBits, m_out, 0, m_limit};
        runUntil(lane, m_totalBits);
        m_checksum = xorOf(m_out, lane.produced);
        return lane.produced;
    }

    // The XOR of the bytes produced by run().
    quint8 checksum() const { return m_checksum; }

private:
    // Lanes interleaved by one thread; a large payload gets a group of them
    // per worker thread, up to maxWorkers.
    static constexpr int groupLanes = 4;
    static constexpr int maxWorkers = 4;
    static constexpr int maxLanes = groupLanes * maxWorkers;
    static constexpr qint64 minThreadedPayload = 1 << 20;
    static constexpr int recorded = 32;

    // The last bit position from which a whole round stays before endBit
    // and its 8-byte load inside the payload; negative when there is none.
    qint64 lastRoundStart(quint64 endBit) const
    {
        return std::min<qint64>(qint64(endBit) - roundBits, (m_payloadSize - 8) * 8 + 7);
    }

    // How many rounds a lane can run before a bound needs checking again.
    static qint64 safeRounds(quint64 pos, qint64 lastStart, const uchar *out,
                             const uchar *lastOut)
    {
        if (qint64(pos) > lastStart || out > lastOut)
            return 0;
        return std::min((lastStart - qint64(pos)) / roundBits, (lastOut - out) / roundSymbols) + 1;
    }

    // A code longer than the table, finished from the node the table
    // reached, on bits loaded afresh from the code's start. Returns false
    // when the code does not end within the loaded bits (or those bits
    // would pass the payload's end), leaving pos and out as they were; the
    // slow step then settles it.
    bool finishLongCode(quint64 &pos, uchar *&out, quint32 e) const
    {
        if (qint64(pos >> 3) + 8 > m_payloadSize)
            return false;
        quint64 word;
        std::memcpy(&word, m_payload + (pos >> 3), 8);
        word = qFromLittleEndian(word) >> (pos & 7);
        int node = nodeOf(e);
        for (int used = tableBits; used < 57; ++used) {
            const int child = ((word >> used) & 1) ? m_nodes[node].child1 : m_nodes[node].child0;
            if (child < 0)
                return false;
            node = child;
            if (m_nodes[node].symbol >= 0) {
                *out++ = uchar(m_nodes[node].symbol);
                pos += quint64(used + 1);
                return true;
            }
        }
        return false;
    }

    // The hot loop: N lanes advanced a round each in turn. Their chains of
    // dependent loads (table entry -> shift -> next index) are independent,
    // so the processor overlaps them; that is where the speed comes from.
    // The lanes live in locals, which the compiler keeps in registers; the
    // bounds are checked once per batch of rounds, not per symbol. A lane
    // that meets a special entry stalls (it consumes nothing) for the rest
    // of its round. A long code is then finished right there and the batch
    // goes on, with its bound checked anew for that lane: English text
    // meets one every thousand symbols or so, and ending the batch for each
    // cost a quarter of the decode. Anything else ends the batch after that
    // round and the slow step resolves it exactly.
    template<int N>
    [[gnu::always_inline]] inline void fastLoopBody(Lane *lanes)
    {
        const quint32 *const table = m_table.data();
        const quint32 *const fast = m_fast.data();
        const quint8 *const bits = m_bits.data();
        const uchar *const payload = m_payload;
        quint64 pos[N];
        uchar *out[N];
        qint64 lastStart[N];
        const uchar *lastOut[N];
        for (int j = 0; j < N; ++j) {
            pos[j] = lanes[j].pos;
            out[j] = lanes[j].out + lanes[j].produced;
            lastStart[j] = lastRoundStart(lanes[j].end);
            lastOut[j] = lanes[j].cap >= roundSlack ? lanes[j].out + (lanes[j].cap - roundSlack)
                                                    : nullptr;
        }
        for (;;) {
            qint64 rounds = std::numeric_limits<qint64>::max();
            for (int j = 0; j < N; ++j)
                rounds = std::min(rounds, lastOut[j] ? safeRounds(pos[j], lastStart[j], out[j],
                                                                 lastOut[j])
                                                     : 0);
            if (rounds == 0)
                break;
            int stalled = -1;
            for (; rounds > 0; --rounds) {
#pragma GCC unroll 8
                for (int j = 0; j < N; ++j) {
                    // The bits from pos on; the round's lookups add up the
                    // bits they use.
                    quint64 word;
                    std::memcpy(&word, payload + (pos[j] >> 3), 8);
                    word = qFromLittleEndian(word) >> (pos[j] & 7);
                    quint32 used = 0;
                    uchar *o = out[j];
                    quint32 f = 0;
#pragma GCC unroll 4
                    for (int k = 0; k < 4; ++k) {
                        // See splitTable for the two parts read here.
                        const quint32 index = quint32(word) & tableMask;
                        f = fast[index];
                        storeWord(o, f);
                        o += f >> 24;
                        const quint32 b = bits[index];
                        word >>= b;
                        used += b;
                    }
                    pos[j] += used;
                    out[j] = o;
                    // After a special entry every later lookup of the round
                    // meets it again, so the last one tells. The round left
                    // room for at least three more symbols, and the bound is
                    // checked again before the next one.
                    if ((f >> 24) == 0) [[unlikely]] {
                        const quint32 e = table[quint32(word) & tableMask];
                        if ((e & longCodeFlag) != 0 && finishLongCode(pos[j], out[j], e))
                            rounds = std::min(rounds, safeRounds(pos[j], lastStart[j], out[j],
                                                                 lastOut[j]) + 1);
                        else
                            stalled = j;
                    }
                }
                if (stalled >= 0)
                    break;
            }
            if (stalled < 0)
                continue;
            // Only the last stalled lane was recorded; any other one is
            // found stalled again by the next batch's first round.
            Lane &lane = lanes[stalled];
            lane.pos = pos[stalled];
            lane.produced = out[stalled] - lane.out;
            slowStep(lane); // at least one more symbol fits: it cannot be capped
            pos[stalled] = lane.pos;
            out[stalled] = lane.out + lane.produced;
        }
        for (int j = 0; j < N; ++j) {
            lanes[j].pos = pos[j];
            lanes[j].produced = out[j] - lanes[j].out;
        }
    }

    template<int N>
    void fastLoop(Lane *lanes)
    {
#if defined(__x86_64__)
        if (hasShiftAndCountInstructions()) {
            fastLoopWide<N>(lanes);
            return;
        }
#endif
        fastLoopBody<N>(lanes);
    }

#if defined(__x86_64__)
    // The same loop with shifts by a register that need not be cl and a
    // leading-zero count of one instruction: about an eighth faster.
    template<int N>
    __attribute__((target("bmi2,lzcnt"))) void fastLoopWide(Lane *lanes)
    {
        fastLoopBody<N>(lanes);
    }

    static bool hasShiftAndCountInstructions()
    {
        static const bool has = [] {
            unsigned a, b, c, d;
            const bool bmi2 = __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_BMI2) != 0;
            const bool lzcnt = __get_cpuid(0x80000001, &a, &b, &c, &d) && (c & bit_LZCNT) != 0;
            return bmi2 && lzcnt;
        }();
        return has;
    }
#endif

    // Runs until the lane passes endBit or fills its output; false when the
    // payload ran out.
    bool runUntil(Lane &lane, quint64 endBit)
    {
        lane.end = endBit;
        for (;;) {
            fastLoop<1>(&lane);
            if (lane.pos >= endBit || lane.produced >= lane.cap)
                return true;
            if (!slowStep(lane))
                return false;
        }
    }

    // Decodes one group of lanes, each to its end.
    void runGroup(Lane *lanes)
    {
        fastLoop<groupLanes>(lanes);
        for (int j = 0; j < groupLanes; ++j) {
            if (!runUntil(lanes[j], lanes[j].end))
                break; // only the last lane can reach the payload's end
        }
    }

    // With a complete tree no code can lead to a missing branch, and every
    // Huffman code resynchronizes within a few symbols from any bit. So the
    // payload is cut in pieces decoded side by side, each from a guessed
    // start: their dependency chains overlap in the processor. A piece is
    // joined where the exact decode of the piece before it meets one of
    // its first recorded symbol starts; when none is met, the exact decode
    // simply carries on. The result is the same as the plain decode.
    bool runInLanes(qint64 &produced)
    {
        if (m_payloadSize < 1024 || !completeTree())
            return false;
        int minLength = 255;
        int maxLength = 0;
        for (int n = 1; n < m_nodesUsed; ++n) {
            if (m_nodes[n].symbol >= 0) {
                int depth = 0;
                for (int up = n; up != 0; up = m_nodes[up].parent)
                    ++depth;
                minLength = std::min(minLength, depth);
                maxLength = std::max(maxLength, depth);
            }
        }
        // Trailing bytes far beyond the stored length are not worth decoding.
        if (quint64(m_limit) * quint64(maxLength) < m_totalBits)
            return false;

        // Threads pay off only where the decode takes milliseconds; below
        // that one thread runs one group and nothing is started.
        const int workers = m_payloadSize >= minThreadedPayload
            ? std::clamp(QThread::idealThreadCount(), 1, maxWorkers)
            : 1;
        const int laneCount = groupLanes * workers;
        Lane lanes[maxLanes];
        QByteArray spare[maxLanes];
        std::array<std::pair<quint64, qint64>, recorded> starts[maxLanes];
        int startCount[maxLanes] = {};
        for (int j = 0; j < laneCount; ++j) {
            Lane &lane = lanes[j];
            lane.pos = quint64(m_payloadSize * j / laneCount) * 8;
            lane.end = j + 1 < laneCount ? quint64(m_payloadSize * (j + 1) / laneCount) * 8
                                         : m_totalBits;
            if (j == 0) {
                lane.out = m_out;
                lane.cap = m_limit;
                continue;
            }
            lane.cap = qint64((lane.end - lane.pos) / quint64(minLength))
                + qint64(recorded) * maxLength + roundSlack + 64;
            try {
                spare[j] = QByteArray(qsizetype(lane.cap), Qt::Uninitialized);
            } catch (const std::bad_alloc &) {
                return false;
            }
            lane.out = reinterpret_cast<uchar *>(spare[j].data());
            for (; startCount[j] < recorded && lane.pos < lane.end; ++startCount[j]) {
                starts[j][startCount[j]] = {lane.pos, lane.produced};
                if (!slowStep(lane))
                    break;
            }
        }

        // The groups touch disjoint lanes and outputs and read only shared
        // constant data, so they need no locks.
        runSideBySide(workers, [this, &lanes](int g) { runGroup(lanes + g * groupLanes); });

        // The joins only decide where each piece's bytes go; they are moved
        // there afterwards, together with the checksum pass.
        Piece pieces[maxLanes];
        int pieceCount = 0;
        Lane exact = lanes[0];
        for (int j = 1; j < laneCount && exact.produced < exact.cap; ++j) {
            int i = 0;
            bool joined = false;
            bool ended = false;
            for (;;) {
                while (i < startCount[j] && starts[j][i].first < exact.pos)
                    ++i;
                if (i == startCount[j])
                    break;
                if (starts[j][i].first == exact.pos) {
                    joined = true;
                    break;
                }
                if (exact.produced >= exact.cap || !slowStep(exact)) {
                    ended = true;
                    break;
                }
            }
            if (ended)
                break;
            if (!joined) {
                runUntil(exact, m_totalBits);
                break;
            }
            const Lane &next = lanes[j];
            const qint64 from = starts[j][i].second;
            const qint64 n = std::min(next.produced - from, exact.cap - exact.produced);
            pieces[pieceCount++] = {exact.produced, next.out + from, n};
            exact.produced += n;
            exact.pos = next.pos;
            exact.end = next.end;
        }
        produced = std::min(exact.produced, exact.cap);
        m_checksum = placePieces(pieces, pieceCount, produced, workers);
        return true;
    }

    // Bytes of a piece decoded aside, and where in the output they belong.
    struct Piece
    {
        qint64 at;
        const uchar *from;
        qint64 size;
    };

    // Copies the pieces (in output order, disjoint) into place and returns
    // the XOR of the first produced output bytes: each part of the output
    // is read once, while it is being copied or where it already lies. The
    // output is cut in one part per worker.
    quint8 placePieces(const Piece *pieces, int pieceCount, qint64 produced, int workers)
    {
        quint8 sums[maxWorkers] = {};
        runSideBySide(workers, [&](int w) {
            const qint64 begin = produced * w / workers;
            const qint64 end = produced * (w + 1) / workers;
            quint8 sum = 0;
            qint64 at = begin;
            for (int k = 0; k < pieceCount && at < end; ++k) {
                const qint64 from = std::max(at, pieces[k].at);
                const qint64 to = std::min(end, pieces[k].at + pieces[k].size);
                if (from >= to)
                    continue;
                sum ^= xorOf(m_out + at, from - at);
                sum ^= copyXorOf(m_out + from, pieces[k].from + (from - pieces[k].at), to - from);
                at = to;
            }
            sums[w] = sum ^ xorOf(m_out + at, end - at);
        });
        quint8 sum = 0;
        for (int w = 0; w < workers; ++w)
            sum ^= sums[w];
        return sum;
    }

    bool completeTree() const
    {
        for (int n = 0; n < m_nodesUsed; ++n) {
            if (m_nodes[n].symbol < 0 && (m_nodes[n].child0 < 0 || m_nodes[n].child1 < 0))
                return false;
        }
        return true;
    }

    // One symbol the plain way: a special entry, or the payload's last
    // bytes. Returns false when the payload has run out.
    bool slowStep(Lane &lane)
    {
        if (qint64(lane.pos >> 3) + 8 <= m_payloadSize) {
            quint64 word;
            std::memcpy(&word, m_payload + (lane.pos >> 3), 8);
            word = qFromLittleEndian(word) >> (lane.pos & 7);
            const quint32 e = m_table[word & tableMask];
            if (countOf(e) == 0) {
                if ((e & longCodeFlag) == 0)
                    he3::damaged("a code leads to a missing branch");
                lane.pos += tableBits;
                return walkFrom(lane, nodeOf(e));
            }
        }
        return walkFrom(lane, 0);
    }

    // The plain tree walk, one bit at a time: returns false when the
    // payload runs out before a symbol is reached.
    bool walkFrom(Lane &lane, int node)
    {
        for (;;) {
            if (lane.pos >= m_totalBits)
                return false;
            const int bit = (m_payload[lane.pos >> 3] >> (lane.pos & 7)) & 1;
            ++lane.pos;
            const int child = bit ? m_nodes[node].child1 : m_nodes[node].child0;
            if (child < 0)
                he3::damaged("a code leads to a missing branch");
            node = child;
            if (m_nodes[node].symbol >= 0) {
                lane.out[lane.produced++] = uchar(m_nodes[node].symbol);
                return true;
            }
        }
    }

    const clsHuffman::NodeTable &m_nodes;
    int m_nodesUsed;
    const uchar *m_payload;
    qint64 m_payloadSize;
    quint64 m_totalBits;
    uchar *m_out;
    qint64 m_limit;
    std::array<quint32, tableSize> m_table;
    // splitTable's parts of m_table.
    std::array<quint32, tableSize> m_fast;
    std::array<quint8, tableSize> m_bits;
    quint8 m_checksum = 0;
};

} // namespace

DecodedPayload decodePayload(const clsHuffman::NodeTable &nodes, int nodesUsed, const uchar *payload,
                             qint64 payloadSize, uchar *out, qint64 limit)
{
    PayloadDecoder decoder(nodes, nodesUsed, payload, payloadSize, out, limit);
    const qint64 produced = decoder.run();
    return {produced, decoder.checksum()};
}
