#include "huffman/clsHuffman.h"

#include "platform/RuntimeError.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread> // idealThreadCount
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#if defined(__x86_64__)
#include <cpuid.h> // which shift and bit-count instructions the processor has
#endif

namespace {

const QByteArray compressedId = QByteArrayLiteral("HE3\r");
const QByteArray storedId = QByteArrayLiteral("HE0\r");
constexpr int headerSize = 11; // identification, checksum, length, code count

// Run-time failures carry the program's name as their source.
QString runtimeSource()
{
    return QStringLiteral("Penwick");
}

[[noreturn]] void damaged(const char *what)
{
    throw RuntimeError(RuntimeErrors::indexOutOfRange, runtimeSource(),
                       QStringLiteral("Subscript out of range: the container is damaged (%1)")
                           .arg(QLatin1String(what)));
}

[[noreturn]] void outOfMemory()
{
    throw RuntimeError(RuntimeErrors::outOfMemory, runtimeSource(), QStringLiteral("Out of memory"));
}

void checkLength(const QByteArray &bytes, qint32 length)
{
    if (length < 0 || length > bytes.size())
        throw RuntimeError(RuntimeErrors::indexOutOfRange, runtimeSource(),
                           QStringLiteral("Subscript out of range: the length %1 does not fit a "
                                          "buffer of %2 bytes")
                               .arg(length)
                               .arg(bytes.size()));
}

QByteArray allocate(qint64 size)
{
    try {
        return QByteArray(qsizetype(size), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        outOfMemory();
    }
}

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

// Copies size bytes and returns their XOR, reading them once.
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

// Runs work(0) .. work(count - 1), work(0) on the calling thread and the
// others on threads of their own. The calls touch disjoint data. A thread
// that cannot be started leaves its call to the calling thread, which
// gives the same result; a failure passes to the caller once all ended.
template<typename Work>
void runSideBySide(int count, const Work &work)
{
    constexpr int most = 8;
    std::exception_ptr failure[most];
    std::thread helpers[most];
    bool started[most] = {};
    for (int i = 1; i < count; ++i) {
        try {
            helpers[i] = std::thread([&work, &failure, i] {
                try {
                    work(i);
                } catch (...) {
                    failure[i] = std::current_exception();
                }
            });
            started[i] = true;
        } catch (const std::system_error &) {
        }
    }
    try {
        work(0);
    } catch (...) {
        failure[0] = std::current_exception();
    }
    for (int i = 1; i < count; ++i) {
        if (started[i]) {
            helpers[i].join();
        } else if (!failure[0]) {
            try {
                work(i);
            } catch (...) {
                failure[i] = std::current_exception();
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        if (failure[i])
            std::rethrow_exception(failure[i]);
    }
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeErrors::fileAccess, runtimeSource(),
                           QStringLiteral("Path/File access error: %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (file.size() > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeErrors::overflow, runtimeSource(),
                           QStringLiteral("Overflow: %1 is larger than 2147483647 bytes")
                               .arg(QDir::toNativeSeparators(path)));
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc &) {
        outOfMemory();
    }
    if (bytes.size() != file.size())
        throw RuntimeError(RuntimeErrors::fileAccess, runtimeSource(),
                           QStringLiteral("Path/File access error: %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

// Writes beside the destination and renames over it, so a failure leaves
// the old file (or its absence) as it was.
void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!replaceWholeFile(path, bytes, reason))
        throw RuntimeError(RuntimeErrors::fileAccess, runtimeSource(),
                           QStringLiteral("Path/File access error: %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason));
}

// --- Decoding -------------------------------------------------------------

// A lookup table indexed by the next tableBits payload bits (first bit in
// bit 0). Each 32-bit entry says what the tree walk from the root does with
// them: emit up to three symbols, or stop at a special case (a missing
// branch, or a code longer than the table).
//
// Layout: bits consumed in 0..5, the symbols from bit 6 on, first symbol
// lowest, the symbol count in 30..31. A special entry has count 0 and
// consumes 0 bits. Its bit 6 tells a long code (then bits 7..16 hold the
// node reached after tableBits bits) from a missing branch. The hot loop
// reads the table split in two (see splitTable); the slow steps read it
// whole.
constexpr int tableBits = 12;
constexpr quint32 tableSize = 1u << tableBits;
constexpr quint32 tableMask = tableSize - 1;
constexpr int maxSymbolsPerEntry = 3;
constexpr int symbolShift = 6;
constexpr int countShift = 30;
constexpr quint32 longCodeFlag = 1u << symbolShift;

constexpr quint32 entry(quint32 consumed, quint32 count, quint32 symbols)
{
    return consumed | (symbols << symbolShift) | (count << countShift);
}
constexpr quint32 consumedOf(quint32 e) { return e & 63; }
constexpr quint32 countOf(quint32 e) { return e >> countShift; }
constexpr quint32 symbolsOf(quint32 e) { return e >> symbolShift; }
constexpr quint32 longCode(int node) { return longCodeFlag | (quint32(node) << (symbolShift + 1)); }
constexpr int nodeOf(quint32 e) { return int((e >> (symbolShift + 1)) & 0x3ff); }
constexpr quint32 missingBranch = 0;

void fill(quint32 *table, quint32 prefix, int depth, quint32 value)
{
    const quint32 step = 1u << depth;
    for (quint32 i = prefix; i < tableSize; i += step)
        table[i] = value;
}

void fillSingle(const clsHuffman::NodeTable &nodes, int node, int depth, quint32 prefix,
                quint32 *table)
{
    if (depth > 0 && nodes[node].symbol >= 0) {
        fill(table, prefix, depth, entry(quint32(depth), 1, quint32(nodes[node].symbol)));
        return;
    }
    if (depth == tableBits) {
        table[prefix] = longCode(node);
        return;
    }
    for (quint32 bit = 0; bit < 2; ++bit) {
        const int child = bit ? nodes[node].child1 : nodes[node].child0;
        const quint32 next = prefix | (bit << depth);
        if (child < 0)
            fill(table, next, depth + 1, missingBranch);
        else
            fillSingle(nodes, child, depth + 1, next, table);
    }
}

// Chains the symbols that follow one another within the indexed bits. The
// entry of a shifted index is only trusted when its code lies wholly in
// the bits that are really there.
void buildTable(const clsHuffman::NodeTable &nodes, quint32 *table)
{
    std::array<quint32, tableSize> single;
    fillSingle(nodes, 0, 0, 0, single.data());
    for (quint32 i = 0; i < tableSize; ++i) {
        quint32 symbols = 0;
        quint32 count = 0;
        quint32 used = 0;
        while (count < maxSymbolsPerEntry) {
            const quint32 next = single[i >> used];
            if (countOf(next) != 1 || consumedOf(next) > tableBits - used)
                break;
            symbols |= (symbolsOf(next) & 0xff) << (8 * count);
            used += consumedOf(next);
            ++count;
        }
        table[i] = count == 0 ? single[i] : entry(used, count, symbols);
    }
}

// The table as the hot loop reads it, in two parts read side by side, so
// that the next index waits for one load only: the symbols with their count
// in the top byte, stored as they are (four bytes a lookup, the top one
// overwritten by the next store), and the bits consumed. Both are zero for
// a special entry: a lane that meets one stalls until the slow step
// resolves it. 2^12 entries keep both at 20 KiB, inside L1.
void splitTable(const quint32 *table, quint32 *fast, quint8 *bits)
{
    for (quint32 i = 0; i < tableSize; ++i) {
        const quint32 e = table[i];
        const bool plain = countOf(e) != 0;
        fast[i] = plain ? (symbolsOf(e) & 0xffffff) | (countOf(e) << 24) : 0;
        bits[i] = plain ? quint8(consumedOf(e)) : 0;
    }
}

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
                    damaged("a code leads to a missing branch");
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
                damaged("a code leads to a missing branch");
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

// --- Encoding -------------------------------------------------------------

// Packs bits least significant first through a 64-bit accumulator. Every
// put stores eight bytes, so the buffer needs eight bytes of slack.
struct BitWriter
{
    explicit BitWriter(uchar *dst) : m_dst(dst) {}

    // bits holds n ≤ 56 bits, nothing above them.
    void put(quint64 bits, unsigned n)
    {
        m_acc |= bits << m_count;
        m_count += n;
        flush();
    }

    void putCode(const CodeEntry &code)
    {
        for (int i = 0; i < code.length; i += 32) {
            const int n = std::min(32, code.length - i);
            quint64 bits = 0;
            for (int j = 0; j < n; ++j)
                bits |= quint64(code.bits[i + j]) << j;
            put(bits, unsigned(n));
        }
    }

    // Closes the section: a partly filled last byte counts as written.
    uchar *finish()
    {
        uchar *end = m_dst + (m_count > 0 ? 1 : 0);
        m_dst = end;
        m_acc = 0;
        m_count = 0;
        return end;
    }

    uchar *m_dst;
    quint64 m_acc = 0;
    unsigned m_count = 0;

    void flush()
    {
        const quint64 le = qToLittleEndian(m_acc);
        std::memcpy(m_dst, &le, 8);
        m_dst += m_count >> 3;
        m_acc >>= (m_count & ~7u);
        m_count &= 7;
    }
};

constexpr int fastCodeBits = 56;
constexpr quint64 codeMask = (quint64(1) << fastCodeBits) - 1;

// Code and length in one word: the code's first bit in bit 0, the length
// in the top byte.
template<int PerFlush>
uchar *packPayload(const uchar *src, qint64 size, const std::array<quint64, 256> &packed, uchar *dst)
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

void clsHuffman::raiseProgress()
{
    if (Progress)
        Progress(100);
}

bool clsHuffman::FileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

void clsHuffman::InsertCode(NodeTable &nodes, int &nextFree, int value, const CodeEntry &code)
{
    int node = 0;
    for (int i = 0; i < code.length; ++i) {
        qint16 &child = code.bits[i] ? nodes[node].child1 : nodes[node].child0;
        if (child < 0) {
            if (nextFree >= nodeCount)
                damaged("its codes need more than 512 tree nodes");
            nodes[nextFree] = TreeNode{};
            nodes[nextFree].parent = qint16(node);
            child = qint16(nextFree++);
        }
        node = child;
    }
    nodes[node].symbol = qint16(value);
}

void clsHuffman::DecodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    checkLength(ByteArray, ByteLen);
    const auto *data = reinterpret_cast<const uchar *>(ByteArray.constData());
    const QByteArrayView id(ByteArray.constData(), std::min<qint32>(ByteLen, 4));
    if (ByteLen < 4 || (id != compressedId && id != storedId))
        throw RuntimeError(codecErrorNumber, QStringLiteral("HuffmanDecode()"),
                           QStringLiteral("The data either was not compressed with HE3 or is "
                                          "corrupt (identification string not found)"));
    if (id == storedId) {
        ByteArray = ByteArray.mid(4, ByteLen - 4);
        return;
    }

    if (ByteLen < headerSize)
        damaged("the header runs past the end of the data");
    const quint8 checksum = data[4];
    const qint32 length = qFromLittleEndian<qint32>(data + 5);
    const int codeCount = qFromLittleEndian<quint16>(data + 9);
    if (length == 0)
        return;
    if (length < 0)
        damaged("the uncompressed length is negative");

    const qint64 pairsEnd = headerSize + 2 * qint64(codeCount);
    if (pairsEnd > ByteLen)
        damaged("the code lengths run past the end of the data");
    std::array<CodeEntry, 256> codes{};
    for (int i = 0; i < codeCount; ++i) {
        const quint8 value = data[headerSize + 2 * i];
        const quint8 bits = data[headerSize + 2 * i + 1];
        if (bits == 0)
            damaged("a code of length 0");
        codes[value].length = bits;
    }

    qint64 codeBits = 0;
    for (const CodeEntry &code : codes)
        codeBits += code.length;
    const qint64 payloadStart = pairsEnd + (codeBits + 7) / 8;
    if (payloadStart > ByteLen)
        damaged("the code bits run past the end of the data");
    quint64 pos = quint64(pairsEnd) * 8;
    for (CodeEntry &code : codes) {
        for (int i = 0; i < code.length; ++i, ++pos)
            code.bits[i] = (data[pos >> 3] >> (pos & 7)) & 1;
    }

    NodeTable nodes;
    nodes[0] = TreeNode{};
    int nextFree = 1;
    for (int value = 0; value < 256; ++value) {
        if (codes[value].length != 0)
            InsertCode(nodes, nextFree, value, codes[value]);
    }

    // Every code is at least one bit long, so the payload can never yield
    // more than eight bytes per byte: a larger claim is not allocated.
    const qint64 payloadSize = ByteLen - payloadStart;
    const qint64 limit = std::min<qint64>(length, payloadSize * 8);
    // Built aside and moved over only after the checksum matched: a failed
    // decode must leave the caller's bytes untouched.
    QByteArray out = allocate(limit);
    PayloadDecoder decoder(nodes, nextFree, data + payloadStart, payloadSize,
                           reinterpret_cast<uchar *>(out.data()), limit);
    const qint64 produced = decoder.run();
    if (decoder.checksum() != checksum)
        throw RuntimeError(codecErrorNumber, QStringLiteral("clsHuffman.Decode()"),
                           QStringLiteral("The data might be corrupted (checksum did not match "
                                          "expected value)"));
    out.truncate(produced);
    ByteArray = std::move(out);
    raiseProgress();
}

QByteArray clsHuffman::DecodeString(const QByteArray &strText)
{
    if (strText.size() > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeErrors::overflow, runtimeSource(),
                           QStringLiteral("Overflow: the text is longer than 2147483647 bytes"));
    QByteArray bytes = strText;
    DecodeByte(bytes, qint32(bytes.size()));
    return bytes;
}

void clsHuffman::DecodeFile(const QString &SourceFile, const QString &DestFile)
{
    if (!FileExists(SourceFile))
        throw RuntimeError(codecErrorNumber, QStringLiteral("clsHuffman.DecodeFile()"),
                           QStringLiteral("Source file does not exist"));
    QByteArray bytes = readWholeFile(SourceFile);
    DecodeByte(bytes, qint32(bytes.size()));
    writeWholeFile(DestFile, bytes);
}

void clsHuffman::AssignCodes(const NodeTable &nodes, int index, CodeEntry code,
                             std::array<CodeEntry, 256> &codes)
{
    const TreeNode &node = nodes[index];
    if (node.symbol >= 0) {
        codes[node.symbol] = code;
        return;
    }
    // A tree of at most 256 leaves is at most 255 levels deep, so the
    // length never passes 255.
    if (node.child0 != -1) {
        CodeEntry zero = code;
        zero.bits[zero.length++] = 0;
        AssignCodes(nodes, node.child0, zero, codes);
    }
    if (node.child1 != -1) {
        CodeEntry one = code;
        one.bits[one.length++] = 1;
        AssignCodes(nodes, node.child1, one, codes);
    }
}

void clsHuffman::EncodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    checkLength(ByteArray, ByteLen);
    if (ByteLen == 0) {
        ByteArray = storedId;
        return;
    }
    const auto *data = reinterpret_cast<const uchar *>(ByteArray.constData());

    // Four interleaved tables keep repeated bytes from stalling on one counter.
    std::array<std::array<quint32, 256>, 4> partial{};
    qint32 i = 0;
    for (; i + 4 <= ByteLen; i += 4) {
        ++partial[0][data[i]];
        ++partial[1][data[i + 1]];
        ++partial[2][data[i + 2]];
        ++partial[3][data[i + 3]];
    }
    for (; i < ByteLen; ++i)
        ++partial[0][data[i]];
    std::array<qint32, 256> counts{};
    for (int v = 0; v < 256; ++v)
        counts[v] = qint32(partial[0][v] + partial[1][v] + partial[2][v] + partial[3][v]);

    NodeTable nodes;
    int created = 0;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] > 0) {
            nodes[created] = TreeNode{};
            nodes[created].symbol = qint16(v);
            nodes[created].weight = counts[v];
            ++created;
        }
    }

    // The picks follow the scan order exactly: a later node replaces a pick
    // only when strictly lighter than the heavier pick, and then replaces A
    // when A is at least as heavy as B. The containers depend on it.
    for (int roots = created; roots > 1; --roots) {
        int a = -1;
        int b = -1;
        for (int n = 0; n < created; ++n) {
            if (nodes[n].parent != -1)
                continue;
            if (a < 0) {
                a = n;
            } else if (b < 0) {
                b = n;
            } else if (nodes[n].weight < std::max(nodes[a].weight, nodes[b].weight)) {
                if (nodes[a].weight >= nodes[b].weight)
                    a = n;
                else
                    b = n;
            }
        }
        TreeNode &merged = nodes[created];
        merged = TreeNode{};
        merged.weight = nodes[a].weight + nodes[b].weight; // at most ByteLen
        merged.child0 = qint16(a);
        merged.child1 = qint16(b);
        nodes[a].parent = qint16(created);
        nodes[b].parent = qint16(created);
        ++created;
    }

    std::array<CodeEntry, 256> codes{};
    AssignCodes(nodes, created - 1, CodeEntry{}, codes);

    qint32 totalBits = 0;
    int codeCount = 0;
    int maxLength = 0;
    qint64 codeBits = 0;
    for (int v = 0; v < 256; ++v) {
        if (codes[v].length == 0)
            continue;
        qint32 product;
        if (__builtin_mul_overflow(qint32(codes[v].length), counts[v], &product)
            || __builtin_add_overflow(totalBits, product, &totalBits))
            throw RuntimeError(RuntimeErrors::overflow, runtimeSource(),
                               QStringLiteral("Overflow: the packed data would exceed "
                                              "2147483647 bits"));
        ++codeCount;
        maxLength = std::max<int>(maxLength, codes[v].length);
        codeBits += codes[v].length;
    }
    const qint32 packedSize = totalBits / 8 + (totalBits % 8 != 0 ? 1 : 0);

    if (packedSize > ByteLen || packedSize == 0) {
        QByteArray stored = allocate(qint64(ByteLen) + 4);
        std::memcpy(stored.data(), storedId.constData(), 4);
        std::memcpy(stored.data() + 4, data, size_t(ByteLen));
        ByteArray = std::move(stored);
        return;
    }

    const qint64 size = headerSize + 2 * qint64(codeCount) + (codeBits + 7) / 8 + packedSize;
    QByteArray out = allocate(size + 8);
    auto *dst = reinterpret_cast<uchar *>(out.data());
    std::memcpy(dst, compressedId.constData(), 4);
    dst[4] = xorOf(data, ByteLen);
    qToLittleEndian<qint32>(ByteLen, dst + 5);
    qToLittleEndian<quint16>(quint16(codeCount), dst + 9);
    uchar *p = dst + headerSize;
    for (int v = 0; v < 256; ++v) {
        if (codes[v].length != 0) {
            *p++ = uchar(v);
            *p++ = codes[v].length;
        }
    }
    BitWriter table(p);
    for (const CodeEntry &code : codes)
        table.putCode(code);
    p = table.finish();

    uchar *end;
    if (maxLength <= fastCodeBits) {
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
            end = packPayload<4>(data, ByteLen, packed, p);
        else if (maxLength <= 28)
            end = packPayload<2>(data, ByteLen, packed, p);
        else
            end = packPayload<1>(data, ByteLen, packed, p);
    } else {
        // Codes this long need more than 2^31 input bytes of Fibonacci
        // weights, so this path is never taken in practice; it stays exact.
        BitWriter w(p);
        for (qint32 k = 0; k < ByteLen; ++k)
            w.putCode(codes[data[k]]);
        end = w.finish();
    }
    out.truncate(end - dst);
    ByteArray = std::move(out);
    raiseProgress();
}

void clsHuffman::EncodeFile(const QString &SourceFile, const QString &DestFile)
{
    if (!FileExists(SourceFile))
        throw RuntimeError(codecErrorNumber, QStringLiteral("clsHuffman.EncodeFile()"),
                           QStringLiteral("Source file does not exist"));
    QByteArray bytes = readWholeFile(SourceFile);
    EncodeByte(bytes, qint32(bytes.size()));
    writeWholeFile(DestFile, bytes);
}
