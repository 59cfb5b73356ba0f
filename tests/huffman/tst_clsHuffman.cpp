// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/clsHuffman.h"

#include "huffman/PlainEncoder.h"
#include "huffman/TreeWalkDecoder.h"

#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

namespace {

// Tests the codec's byte, string and file commands against fixed containers and against two plain
// reference implementations, plainEncode() and the tree walk. A container is HE0 and a carriage
// return before the raw bytes, or HE3 and a carriage return before checksum, length, code table,
// code bits and payload. The helpers build inputs and damaged containers, and codecDecode() and
// referenceDecode() turn every decode into a Result, so that bytes and kinds of failure can be
// compared alike. Random inputs come from fixed seeds, so a failure repeats on the next run.
const QString identificationText = QStringLiteral(
    "The data either was not compressed with HE3 or is corrupt (identification string not found)");
const QString checksumText =
    QStringLiteral("The data might be corrupted (checksum did not match expected value)");

// fromHex() skips characters that are not hex digits, so the byte lists can be written with blanks
// between the bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Packs a text of '0' and '1' least significant bit first, the last byte
// filled up with 0 bits.
QByteArray packBits(const QByteArray &bits)
{
    // The size is rounded up, so 9 bits take 2 bytes. The zero fill matters because the loop sets
    // only the 1 bits.
    QByteArray out((bits.size() + 7) / 8, '\0');
    for (qsizetype i = 0; i < bits.size(); ++i) {
        // For "01011" the bits 1, 3 and 4 are set, which gives 2 + 8 + 16 = 26, the byte 1A.
        if (bits[i] == '1')
            out[i / 8] = char(uchar(out[i / 8]) | (1u << (i % 8)));
    }
    return out;
}

QByteArray le32(qint32 value)
{
    QByteArray out(4, '\0');
    // The value is shifted as unsigned, so a negative length keeps its two's complement bytes: -5
    // becomes FB FF FF FF.
    for (int i = 0; i < 4; ++i)
        out[i] = char(quint32(value) >> (8 * i));
    return out;
}

// A compressed container put together field by field, damage included.
QByteArray container(quint8 checksum, qint32 length, quint16 codeCount, const QByteArray &pairs,
                     const QByteArray &codeBits, const QByteArray &payloadBits)
{
    // The fixed header puts the mark at 0, the checksum at 4, the length at 5 to 8, the code count
    // at 9 and 10, and the pairs from 11 on. Other helpers read and patch these offsets directly.
    // Nothing is checked against anything else here, so a test can make the fields contradict each
    // other.
    QByteArray out = QByteArrayLiteral("HE3\r");
    out += char(checksum);
    out += le32(length);
    out += char(codeCount & 0xff);
    out += char(codeCount >> 8);
    out += pairs;
    // Code bits and payload are packed separately, so the payload starts on a byte boundary.
    // payloadStartOf() relies on that when it rounds the code bits up.
    out += packBits(codeBits);
    out += packBits(payloadBits);
    return out;
}

// Equal bytes cancel in pairs, so "cc" adds 0 and a loss of such a pair goes unnoticed. One of the
// cut-off rows uses this.
quint8 xorOf(const QByteArray &bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum ^= quint8(c);
    return sum;
}

// Container c of plain with its length field claiming only length bytes,
// and the checksum of exactly those.
QByteArray claimingLength(QByteArray c, const QByteArray &plain, qint64 length)
{
    // The four length bytes at offset 5 are replaced in place and the checksum sits at offset 4,
    // so the code table and the payload stay as they were encoded.
    c.replace(5, 4, le32(qint32(length)));
    c[4] = char(xorOf(plain.left(length)));
    return c;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure, not just a file that cannot be opened.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The kinds of result a decode can have. The tests compare these rather than error texts, because
// the tree walk and the codec have to agree on the kind of failure.
enum class Outcome { decoded, identification, checksum, damaged, other };

// The bytes are filled in for a decoded result. After an ordinary failure they stay empty, so
// comparing them is valid for failures too.
struct Result
{
    Outcome outcome = Outcome::other;
    QByteArray bytes;
};

// A missing mark and a wrong checksum carry the same error number, so the Source tells them apart.
// Damage is recognised by its number alone, and an error that fits none of these becomes other.
Outcome classify(const RuntimeError &error)
{
    if (error.Number == codecErrorNumber && error.Source == QLatin1String("HuffmanDecode()"))
        return Outcome::identification;
    if (error.Number == codecErrorNumber && error.Source == QLatin1String("clsHuffman.Decode()"))
        return Outcome::checksum;
    if (error.Number == RuntimeErrors::indexOutOfRange)
        return Outcome::damaged;
    return Outcome::other;
}

// Decodes a copy, since DecodeByte() replaces its argument, and keeps the given bytes to compare
// with after a failure.
Result codecDecode(const QByteArray &bytes)
{
    QByteArray buffer = bytes;
    clsHuffman codec;
    try {
        codec.DecodeByte(buffer, qint32(buffer.size()));
    } catch (const RuntimeError &error) {
        // A failed decode has to leave its buffer alone. A violation is reported as other with a
        // text in the bytes, so that a comparison with the tree walk's result fails and shows the
        // reason.
        if (buffer != bytes)
            return {Outcome::other, QByteArrayLiteral("buffer changed by a failure")};
        return {classify(error), {}};
    }
    return {Outcome::decoded, buffer};
}

// The plain tree walk of the codec, the oracle of the table decoder.
// walked, when given, receives the bytes the walk produced, whatever the
// checksum says.
Result referenceDecode(const QByteArray &c, QByteArray *walked = nullptr)
{
    try {
        // This runs before the decode that checks the checksum, so the walked bytes are already
        // stored when the next line throws for a mismatch.
        if (walked)
            *walked = treeWalkBytes(c);
        return {Outcome::decoded, treeWalkDecode(c)};
    } catch (const RuntimeError &error) {
        return {classify(error), {}};
    }
}

// EncodeByte() works in place, so the parameter is taken by value and the caller's data stays as
// it was.
QByteArray encoded(QByteArray bytes)
{
    clsHuffman codec;
    codec.EncodeByte(bytes, qint32(bytes.size()));
    return bytes;
}

// Counts in Fibonacci proportion give the deepest trees: codes of n - 1
// bits for n byte values.
QByteArray fibonacciBytes(int values, QRandomGenerator *shuffle)
{
    // The counts run 1, 1, 2, 3, 5 and so on. Five values make 12 bytes and get codes of 4, 4, 3,
    // 2 and 1 bits, because each merged node is again among the two lightest. The multiplier 7
    // keeps the byte values distinct for the up to 31 values used here.
    QByteArray out;
    qint64 a = 1;
    qint64 b = 1;
    for (int v = 0; v < values; ++v) {
        out += QByteArray(qsizetype(a), char(v * 7 + 3));
        const qint64 next = a + b;
        a = b;
        b = next;
    }
    // Unshuffled, the rarest values and so the longest codes come in a row;
    // shuffled, they sit between short ones.
    for (qsizetype i = out.size() - 1; shuffle && i > 0; --i)
        std::swap(out[i], out[shuffle->bounded(i + 1)]);
    return out;
}

// A few thousand byte strings of the shapes that matter to the codec.
QList<QByteArray> generatedInputs()
{
    QRandomGenerator rng(20240601);
    // The list starts with an empty input, so every test that loops over it also covers the
    // container that is nothing but the mark.
    QList<QByteArray> inputs{QByteArray()};
    for (int i = 0; i < 3000; ++i) {
        // The large sizes fall on multiples of 100, which leave 0, 4 or 2 when divided by 6. So
        // only the one-value, the skewed and the text-like shape get long inputs, and the other
        // shapes stay below 300 random bytes.
        const int size = i % 100 == 0 ? int(rng.bounded(20000, 200000)) : int(rng.bounded(1, 300));
        QByteArray x(size, '\0');
        switch (i % 6) {
        case 0: // one value
            x.fill(char(rng.bounded(256)));
            break;
        case 1: { // two values
            const char v[2] = {char(rng.bounded(256)), char(rng.bounded(256))};
            for (char &c : x)
                c = v[rng.bounded(2)];
            break;
        }
        // The top bit set by the OR caps the zero count at 31. As 31 * 9 = 279 does not fit a
        // byte, the product is clipped to 255.
        case 2: // skewed: value k with chance about 2^-k
            for (char &c : x)
                c = char(std::min(qCountTrailingZeroBits(rng.generate() | 0x80000000u) * 9, 255u));
            break;
        case 3: // every value at least once
            for (qsizetype k = 0; k < x.size(); ++k)
                x[k] = char(k < 256 ? k : rng.bounded(256));
            // The padding only provides the length. The loop after it overwrites the first 256
            // bytes with 0 to 255, which guarantees that each value occurs.
            if (x.size() < 256)
                x += QByteArray(256 - x.size(), 'z');
            for (int k = 0; k < 256; ++k)
                x[k] = char(k);
            break;
        case 4: // text-like
            for (char &c : x)
                c = "etaoin shrdlu\r\ncmfwyp"[rng.bounded(21)];
            break;
        default: // uniform random
            for (char &c : x)
                c = char(rng.bounded(256));
            break;
        }
        inputs.append(x);
    }
    // 14 values already give 13-bit codes, one bit more than the 12-bit table can index, and 31
    // values give 30-bit codes in about 3.5 million bytes.
    for (int values : {14, 15, 16, 17, 20, 27, 31}) {
        inputs.append(fibonacciBytes(values, &rng));
        // Rotated so that the run of long codes meets every bit alignment.
        const QByteArray run = fibonacciBytes(values, nullptr);
        // The bytes moved to the front belong to the commonest value, whose code is one bit long,
        // so each of them pushes the long codes on by one bit. Above 20 values only the shifts 0,
        // 3 and 6 are used.
        for (int shift = 0; shift < 8; shift += values <= 20 ? 1 : 3)
            inputs.append(run.right(shift) + run.chopped(shift));
    }
    return inputs;
}

// A container over a random prefix code: a tree grown by splitting
// random leaves, deep ones preferred so that long codes are common, and a
// payload that picks leaves uniformly, so long codes come in runs.
QByteArray randomTreeContainer(QRandomGenerator &rng)
{
    // Starting from the two codes 0 and 1, each split replaces a leaf by its two children. No code
    // can therefore be the start of another, and each path of bits ends in a leaf.
    QList<QByteArray> leaves{QByteArray("0"), QByteArray("1")};
    // Half of the trees get 2 to 9 leaves, the other half up to 256, which is as many as there are
    // byte values.
    const int wanted = 2 + int(rng.bounded(rng.bounded(2) ? 8 : 255));
    while (leaves.size() < wanted) {
        qsizetype pick = rng.bounded(leaves.size());
        if (rng.bounded(3) != 0) { // prefer the deepest of a few
            for (int k = 0; k < 3; ++k) {
                const qsizetype other = rng.bounded(leaves.size());
                if (leaves[other].size() > leaves[pick].size())
                    pick = other;
            }
        }
        // No code grows past 60 bits. A tree that reaches this depth stops early and may have
        // fewer leaves than wanted.
        if (leaves[pick].size() >= 60)
            break;
        const QByteArray code = leaves.takeAt(pick);
        leaves.append(code + '0');
        leaves.append(code + '1');
    }
    QList<int> values(256);
    for (int v = 0; v < 256; ++v)
        values[v] = v;
    // The shuffled values keep the depth of a leaf independent of its byte value, so no order
    // among the codes can be relied on.
    for (int i = 255; i > 0; --i)
        std::swap(values[i], values[rng.bounded(i + 1)]);
    QByteArray codes[256];
    for (qsizetype i = 0; i < leaves.size(); ++i)
        codes[values[i]] = leaves[i];

    QByteArray pairs;
    QByteArray codeBits;
    // Pairs and code bits must be written in the same order, since the code bits carry no
    // separators and are divided only by the lengths in the pairs. Ascending byte values match the
    // encoder's own tables.
    for (int v = 0; v < 256; ++v) {
        if (!codes[v].isEmpty()) {
            pairs += char(v);
            pairs += char(codes[v].size());
            codeBits += codes[v];
        }
    }
    QByteArray data;
    QByteArray payload;
    // One container in four may hold up to 2999 symbols, the others at most 39. Zero is possible
    // too and gives an empty payload.
    const int count = int(rng.bounded(rng.bounded(4) == 0 ? 3000 : 40));
    for (int i = 0; i < count; ++i) {
        const qsizetype leaf = rng.bounded(leaves.size());
        data += char(values[leaf]);
        payload += leaves[leaf];
    }
    // Sometimes the length stops early, or the payload is cut.
    qint32 length = qint32(data.size());
    // The checksum below is taken over the shortened data, so a smaller length is still a valid
    // claim and the decode has to stop there.
    if (rng.bounded(4) == 0 && length > 0)
        length = qint32(rng.bounded(length + 1));
    // A cut payload can hold fewer symbols than claimed. Whether the checksum still matches
    // depends on the bytes lost, so the tests take the expected result from the tree walk.
    if (rng.bounded(4) == 0)
        payload.truncate(rng.bounded(payload.size() + 1));
    return container(xorOf(data.left(length)), length, quint16(leaves.size()), pairs, codeBits,
                     payload);
}

qint64 payloadStartOf(const QByteArray &c)
{
    // The count is stored low byte first, and each byte goes through uchar so that values from 80
    // up do not turn negative.
    const int count = uchar(c[9]) | uchar(c[10]) << 8;
    qint64 codeBits = 0;
    for (int i = 0; i < count; ++i)
        codeBits += uchar(c[11 + 2 * i + 1]);
    // For "abc" this is 11 + 6 bytes of pairs + 1 byte for its 5 code bits, so the payload starts
    // at 18, the last byte of that 19-byte container.
    return 11 + 2 * qint64(count) + (codeBits + 7) / 8;
}

// Text-like bytes whose container's payload passes 1 MiB, the size from
// which the decode spreads over threads. Some values get codes longer than
// the 12-bit table, so long codes fall near the pieces' edges too.
QByteArray largeText(QRandomGenerator &rng)
{
    QByteArray text(1800000, '\0');
    for (char &c : text) {
        // One byte in sixteen from a run of values each half as common
        // as the one before: their codes grow a bit longer each time.
        const quint32 r = rng.generate();
        // The value 0x80 + k comes up with a chance of about 2^-(k + 5) and so gets a code of
        // roughly k + 5 bits, which passes 12 bits from k = 8 on. The OR limits k to 19.
        c = (r & 15) == 0 ? char(0x80 + qCountTrailingZeroBits((r >> 4) | 0x80000u))
                          : "etaoin shrdlu\r\ncmfwyp,.THE"[(r >> 4) % 27];
    }
    return text;
}

// The first byte whose code is not wholly before bit: there a piece that
// starts at bit picks up the decode.
qint64 symbolAtBit(const QByteArray &plain, const QByteArray &c, qint64 bit)
{
    // Values that the table does not list keep length 0. They do not occur in plain, because c was
    // encoded from it.
    int lengths[256] = {};
    const int count = uchar(c[9]) | uchar(c[10]) << 8;
    for (int i = 0; i < count; ++i)
        lengths[uchar(c[11 + 2 * i])] = uchar(c[11 + 2 * i + 1]);
    qint64 used = 0;
    qint64 i = 0;
    // With the code lengths 2, 2 and 1 of "abc" and bit 3, a ends at 2 and is passed, while b
    // would end at 4, so the result is 1. A bit past the payload gives the size of plain.
    while (i < plain.size() && used + lengths[uchar(plain[i])] <= bit)
        used += lengths[uchar(plain[i++])];
    return i;
}

} // namespace

// The object has no fields: each test makes its own codec, buffers and temporary folder, so the
// order of the tests does not matter. Many tests come in pairs with a table of rows, and one table
// of known containers serves both directions of the codec.
class tst_clsHuffman : public QObject
{
    Q_OBJECT

private slots:
    void knownContainers_data();
    void encodeGivesTheContainer();
    // Qt Test looks for the rows under the test's name with _data added, so this forwards to the
    // shared table.
    void encodeGivesTheContainer_data() { knownContainers_data(); }
    void decodeGivesTheData();
    void decodeGivesTheData_data() { knownContainers_data(); }
    void decodeStringPassesBytesThrough();
    void onlyTheGivenLengthIsEncoded();

    void checksumMismatchLeavesBufferUntouched_data();
    void checksumMismatchLeavesBufferUntouched();
    void foreignDataFailsIdentification_data();
    void foreignDataFailsIdentification();
    void zeroLengthFieldReturnsBufferUnchanged();
    void trailingBytesAreIgnored();
    void cutOffPayloadGivesFewerBytes_data();
    void cutOffPayloadGivesFewerBytes();
    void overclaimedLengthDecodesWhatThePayloadHolds();
    void damagedContainerFailsAsIndexOutOfRange_data();
    void damagedContainerFailsAsIndexOutOfRange();
    void lengthBeyondTheBufferIsRefused_data();
    void lengthBeyondTheBufferIsRefused();
    void bitTotalBeyond32BitsOverflows();

    void roundTripIsExactAndStable();
    void tableDecoderAgreesWithTreeWalk();
    void encoderWritesWhatThePlainEncoderWrites();
    void damagedVariantsFailLikeTheTreeWalk();
    void randomCodeTreesDecodeLikeTheTreeWalk();
    void pieceBoundariesDecodeLikeTheTreeWalk_data();
    void pieceBoundariesDecodeLikeTheTreeWalk();
    void largePayloadStopsExactlyAtEveryPieceEdge();
    void largePayloadAroundTheThreadThresholdDecodes_data();
    void largePayloadAroundTheThreadThresholdDecodes();
    void damageInALatePieceDecodesLikeTheTreeWalk_data();
    void damageInALatePieceDecodesLikeTheTreeWalk();

    void decodeFileInPlace();
    void encodeFileInPlace();
    void fileCommandsOnMissingSourceCreateNothing_data();
    void fileCommandsOnMissingSourceCreateNothing();
    void failedDecodeLeavesTheFileAlone_data();
    void failedDecodeLeavesTheFileAlone();
    void destinationIsReplacedWhole();
    void unwritableDestinationIsAFileAccessError();
};

void tst_clsHuffman::knownContainers_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("container");
    QTest::addColumn<bool>("compressed");

    QTest::newRow("empty") << QByteArray() << hex("48 45 30 0D") << false;
    QTest::newRow("one byte stored") << QByteArray("a") << hex("48 45 30 0D 61") << false;
    QTest::newRow("aaaa stored") << QByteArray("aaaa") << hex("48 45 30 0D 61 61 61 61") << false;
    // The checksum is 61 ^ 62 ^ 63 = 60. The codes are a = 10, b = 11 and c = 0, so the table and
    // the payload both hold the bits 10110, packed as 0D. Stored, the data would need only 7 bytes
    // instead of 19, so size alone does not choose the form.
    QTest::newRow("abc") << QByteArray("abc")
                         << hex("48 45 33 0D 60 03 00 00 00 03 00 61 02 62 02 63 01 0D 0D")
                         << true;
    // One 1-bit code used five times and four 3-bit codes used six times make 23 payload bits,
    // hence 3 bytes. The 13 code bits before them take 2.
    QTest::newRow("abracadabra")
        << QByteArray("abracadabra")
        << hex("48 45 33 0D 66 0B 00 00 00 05 00 61 01 62 03 63 03 64 03 72 03 BA 07 1A 73 0D")
        << true;
    QTest::newRow("new dictionary")
        << QByteArray("dictionary\r\n")
        << hex("48 45 33 0D 1F 0C 00 00 00 0B 00 0A 04 0D 04 61 04 63 04 64 04 69 03 6E 04 6F 03"
               " 72 03 74 03 79 03 D5 B3 97 27 2C 97 75 F8 03 75 01")
        << true;
    QTest::newRow("ab") << QByteArray("ab")
                        << hex("48 45 33 0D 03 02 00 00 00 02 00 61 01 62 01 02 02") << true;
    // Equal picks: a later, lighter node replaces pick A, not B.
    QTest::newRow("tie between the picks")
        << QByteArray("aabbc") << hex("48 45 33 0D 63 05 00 00 00 03 00 61 01 62 02 63 02 0E 7C")
        << true;
    QTest::newRow("tie among four")
        << QByteArray("aabbccd")
        << hex("48 45 33 0D 64 07 00 00 00 04 00 61 02 62 02 63 02 64 02 39 A5 0F") << true;
    // The byte FF must be sorted and written as unsigned. As a signed value it would come before
    // 61 in the table.
    QTest::newRow("two values, one of them high")
        << QByteArray("a\xff") << hex("48 45 33 0D 9E 02 00 00 00 02 00 61 01 FF 01 02 02")
        << true;
}

void tst_clsHuffman::encodeGivesTheContainer()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, container);
    QFETCH(bool, compressed);

    clsHuffman codec;
    QList<qint16> progress;
    codec.Progress = [&](qint16 procent) { progress.append(procent); };
    QByteArray buffer = data;
    codec.EncodeByte(buffer, qint32(buffer.size()));
    QCOMPARE(buffer.toHex(' '), container.toHex(' '));
    // The compressed form reports exactly one step, 100, and the stored form reports none.
    QCOMPARE(progress, compressed ? QList<qint16>{100} : QList<qint16>{});
}

void tst_clsHuffman::decodeGivesTheData()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, container);
    QFETCH(bool, compressed);

    clsHuffman codec;
    QList<qint16> progress;
    codec.Progress = [&](qint16 procent) { progress.append(procent); };
    QByteArray buffer = container;
    codec.DecodeByte(buffer, qint32(buffer.size()));
    QCOMPARE(buffer, data);
    QCOMPARE(progress, compressed ? QList<qint16>{100} : QList<qint16>{});
    // Encoding the result again must give the same container, which ties this direction to the
    // encoder's table.
    QCOMPARE(encoded(buffer).toHex(' '), container.toHex(' '));
}

void tst_clsHuffman::decodeStringPassesBytesThrough()
{
    clsHuffman codec;
    QCOMPARE(codec.DecodeString(encoded("dictionary\r\nsecond\r\n")),
             QByteArray("dictionary\r\nsecond\r\n"));
    try {
        codec.DecodeString("dictionary\r\n");
        // Reached only when nothing was thrown. QFAIL returns from the test, so a silent success
        // cannot slip through.
        QFAIL("plain text was decoded");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, codecErrorNumber);
        QCOMPARE(error.Description, identificationText);
    }
}

void tst_clsHuffman::onlyTheGivenLengthIsEncoded()
{
    clsHuffman codec;
    QByteArray buffer("abcXYZ");
    // The length limits what is read, and the whole buffer is then replaced, so XYZ is in neither
    // the container nor what remains.
    codec.EncodeByte(buffer, 3);
    QCOMPARE(buffer, hex("48 45 33 0D 60 03 00 00 00 03 00 61 02 62 02 63 01 0D 0D"));

    QByteArray stored = hex("48 45 30 0D 61 62 63 64");
    // On decoding, the length counts the bytes of the container: 6 less the 4 of the mark leaves
    // the two data bytes.
    codec.DecodeByte(stored, 6);
    QCOMPARE(stored, QByteArray("ab"));
}

void tst_clsHuffman::checksumMismatchLeavesBufferUntouched_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("abc") << QByteArray("abc");
    QTest::newRow("abracadabra") << QByteArray("abracadabra");
    QTest::newRow("new dictionary") << QByteArray("dictionary\r\n");
    QTest::newRow("long text") << QByteArray("the quick brown fox jumps over the lazy dog\r\n").repeated(500);
}

void tst_clsHuffman::checksumMismatchLeavesBufferUntouched()
{
    QFETCH(QByteArray, data);
    // The lowest bit, the highest bit and the whole byte are flipped in turn. Each changes the
    // stored value, so none of them can match by chance.
    for (quint8 flip : {0x01, 0x80, 0xff}) {
        QByteArray damaged = encoded(data);
        damaged[4] = char(uchar(damaged[4]) ^ flip);
        QByteArray buffer = damaged;
        clsHuffman codec;
        bool progressed = false;
        // No progress may be reported either, since the checksum is known only after all the bytes
        // are decoded.
        codec.Progress = [&](qint16) { progressed = true; };
        try {
            codec.DecodeByte(buffer, qint32(buffer.size()));
            QFAIL("a wrong checksum was accepted");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.Number, codecErrorNumber);
            QCOMPARE(error.Source, QStringLiteral("clsHuffman.Decode()"));
            QCOMPARE(error.Description, checksumText);
        }
        QCOMPARE(buffer, damaged);
        QVERIFY(!progressed);
    }
}

void tst_clsHuffman::foreignDataFailsIdentification_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain word list") << QByteArray("dictionary\r\nword\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("three letters of the mark") << QByteArray("HE3");
    // The size is given because the text holds zero bytes, at which the constructor would
    // otherwise stop.
    QTest::newRow("mark without carriage return") << QByteArray("HE3\n\x00\x01\x00\x00\x00", 9);
    QTest::newRow("other version") << QByteArray("HE1\rabc");
    QTest::newRow("lower case") << QByteArray("he0\rabc");
}

void tst_clsHuffman::foreignDataFailsIdentification()
{
    QFETCH(QByteArray, bytes);
    QByteArray buffer = bytes;
    clsHuffman codec;
    try {
        codec.DecodeByte(buffer, qint32(buffer.size()));
        QFAIL("foreign data was decoded");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, codecErrorNumber);
        QCOMPARE(error.Source, QStringLiteral("HuffmanDecode()"));
        QCOMPARE(error.Description, identificationText);
    }
    // Whatever was refused is still in the buffer, so a caller can go on to treat it as plain
    // data.
    QCOMPARE(buffer, bytes);
}

void tst_clsHuffman::zeroLengthFieldReturnsBufferUnchanged()
{
    // Everything after the length is garbage: none of it is read.
    const QByteArray bytes = hex("48 45 33 0D 77 00 00 00 00 FF FF 00 00 00");
    QByteArray buffer = bytes;
    clsHuffman codec;
    bool progressed = false;
    codec.Progress = [&](qint16) { progressed = true; };
    // A length of 0 leaves the container itself in the buffer instead of emptying it, and the
    // stored checksum 77 is not held against it.
    codec.DecodeByte(buffer, qint32(buffer.size()));
    QCOMPARE(buffer, bytes);
    QVERIFY(!progressed);
}

void tst_clsHuffman::trailingBytesAreIgnored()
{
    const QByteArray data("dictionary\r\n");
    clsHuffman codec;
    // The length field ends the decode, so neither zero bits nor one bits after the payload may
    // add a symbol, even when the tail is much longer than the container.
    for (const QByteArray &tail : {QByteArray("\0", 1), QByteArray("\xff\xff\xff"), QByteArray(5000, 'x')}) {
        QByteArray buffer = encoded(data) + tail;
        codec.DecodeByte(buffer, qint32(buffer.size()));
        QCOMPARE(buffer, data);
    }
}

void tst_clsHuffman::cutOffPayloadGivesFewerBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("result"); // empty: the checksum fails

    const QByteArray dictionary = encoded("dictionary\r\n");
    QTest::newRow("dictionary less one byte") << dictionary.chopped(1) << QByteArray();
    // The payload of this container is exactly its last 6 bytes. Nothing is decoded, so the sum is
    // 0 and does not match the stored 1F.
    QTest::newRow("dictionary without payload") << dictionary.chopped(6) << QByteArray();
    const QByteArray text = encoded(QByteArray("a long enough line of text\r\n").repeated(40));
    QTest::newRow("long text cut in the middle") << text.left(text.size() / 2) << QByteArray();
    // a=0, b=10, c=11 for "aabbaacc": the last byte held "cc", which XORs
    // to 0, so the checksum still matches the shorter result.
    QTest::newRow("cut whose XOR still matches")
        << container(xorOf("aabbaacc"), 8, 3, hex("61 01 62 02 63 02"), "01011", "00101000")
        << QByteArray("aabbaa");
    QTest::newRow("the same, whole")
        << container(xorOf("aabbaacc"), 8, 3, hex("61 01 62 02 63 02"), "01011", "00101000" "1111")
        << QByteArray("aabbaacc");
}

void tst_clsHuffman::cutOffPayloadGivesFewerBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, result);
    const Result decoded = codecDecode(bytes);
    // An empty expected result stands for a checksum failure, because none of these rows decodes
    // to nothing.
    if (result.isEmpty()) {
        QCOMPARE(decoded.outcome, Outcome::checksum);
    } else {
        QCOMPARE(decoded.outcome, Outcome::decoded);
        QCOMPARE(decoded.bytes, result);
    }
}

void tst_clsHuffman::overclaimedLengthDecodesWhatThePayloadHolds()
{
    // The length field claims 2^31 - 1 bytes of a payload of two bytes.
    const QByteArray claim = container(xorOf("aabbaa"), 0x7fffffff, 3, hex("61 01 62 02 63 02"),
                                       "01011", "00101000");
    // The payload bits read 0 0 10 10 0 0, which is aabbaa. The decode ends with the payload, not
    // with the claimed length, and the checksum is taken over what was found.
    const Result result = codecDecode(claim);
    QCOMPARE(result.outcome, Outcome::decoded);
    QCOMPARE(result.bytes, QByteArray("aabbaa"));

    // The XOR of aabbaa is 0, so with a stored 55 the same short result has to be refused.
    QCOMPARE(codecDecode(container(0x55, 0x7fffffff, 3, hex("61 01 62 02 63 02"), "01011",
                                   "00101000"))
                 .outcome,
             Outcome::checksum);
}

void tst_clsHuffman::damagedContainerFailsAsIndexOutOfRange_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The only code is 1, so the first payload bit, a 0, leads nowhere.
    QTest::newRow("missing branch at the first bit")
        << container('a', 1, 1, hex("61 01"), "1", "0");
    // With a = 0 and b = 10, the bits 11 have no leaf. The 700 zeros on either side keep them away
    // from both ends of the payload.
    QTest::newRow("missing branch inside a long payload")
        << container('a', 5000, 2, hex("61 01 62 02"), "010",
                     QByteArray(700, '0') + "11" + QByteArray(700, '0'));
    QTest::newRow("missing branch at the payload's last bits")
        << container('a', 5000, 2, hex("61 01 62 02"), "010", "00000011");
    // The code of b is fifteen ones and a zero, and sixteen ones leave it at the last bit. That
    // lies beyond 12 bits, so a table lookup alone cannot notice it.
    QTest::newRow("missing branch inside a long code")
        << container('a', 5000, 2, hex("61 01 62 10"), "0" "1111111111111110",
                     QByteArray(300, '0') + QByteArray(16, '1') + QByteArray(300, '0'));
    // The bytes end after the first of the four length bytes.
    QTest::newRow("header cut short") << hex("48 45 33 0D 01 02");
    QTest::newRow("pairs past the end") << container('a', 1, 3, hex("61 01"), "", "");
    // C8 claims a code of 200 bits where the container has a single byte left.
    QTest::newRow("code bits past the end") << container('a', 1, 1, hex("61 C8"), "0", "");
    // A code without bits would put its leaf at the root, where no payload bit can reach it.
    QTest::newRow("code length 0") << container('b', 1, 2, hex("61 00 62 01"), "0", "0");
    QTest::newRow("negative length") << container('a', -5, 1, hex("61 01"), "0", "0000");
    // 0^255 and 1^255 fill the table up to 511 nodes; 1 0^254 needs more.
    QTest::newRow("more than 512 nodes")
        << container(0, 1, 3, hex("00 FF 01 FF 02 FF"),
                     QByteArray(255, '0') + QByteArray(255, '1') + "1" + QByteArray(254, '0'),
                     QByteArray(255, '0'));
}

void tst_clsHuffman::damagedContainerFailsAsIndexOutOfRange()
{
    QFETCH(QByteArray, bytes);
    QByteArray buffer = bytes;
    clsHuffman codec;
    try {
        codec.DecodeByte(buffer, qint32(buffer.size()));
        QFAIL("a damaged container was decoded");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, RuntimeErrors::indexOutOfRange);
        QVERIFY2(error.Description.contains(QLatin1String("damaged")), qPrintable(error.Description));
    }
    QCOMPARE(buffer, bytes);
    // The tree walk has to call the same bytes damaged, which also checks the oracle that the
    // random tests depend on.
    QCOMPARE(referenceDecode(bytes).outcome, Outcome::damaged);
}

void tst_clsHuffman::lengthBeyondTheBufferIsRefused_data()
{
    QTest::addColumn<bool>("encode");
    QTest::addColumn<int>("length");
    QTest::newRow("decode, negative") << false << -1;
    // The container below has 19 bytes, so 20 is the first length that does not fit.
    QTest::newRow("decode, past the end") << false << 20;
    QTest::newRow("encode, negative") << true << -1;
    QTest::newRow("encode, past the end") << true << 20;
}

void tst_clsHuffman::lengthBeyondTheBufferIsRefused()
{
    QFETCH(bool, encode);
    QFETCH(int, length);
    const QByteArray bytes = hex("48 45 33 0D 60 03 00 00 00 03 00 61 02 62 02 63 01 0D 0D");
    QByteArray buffer = bytes;
    clsHuffman codec;
    try {
        if (encode)
            codec.EncodeByte(buffer, length);
        else
            codec.DecodeByte(buffer, length);
        QFAIL("a length that does not fit the buffer was accepted");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, RuntimeErrors::indexOutOfRange);
    }
    // The refusal has to come before any change, for encoding as well as for decoding.
    QCOMPARE(buffer, bytes);
}

void tst_clsHuffman::bitTotalBeyond32BitsOverflows()
{
    // Every value equally often gives 8-bit codes: 2^28 + 256 bytes hold
    // 2^31 + 2048 bits, just past the signed 32-bit range.
    QByteArray block(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        block[i] = char(i);
    const QByteArray data = block.repeated(1 << 20) + block;
    QByteArray buffer = data;
    clsHuffman codec;
    try {
        codec.EncodeByte(buffer, qint32(buffer.size()));
        QFAIL("the bit total wrapped around");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, RuntimeErrors::overflow);
    }
    // The total has to be found too large before the buffer is replaced.
    QVERIFY(buffer == data);
}

void tst_clsHuffman::roundTripIsExactAndStable()
{
    clsHuffman codec;
    for (const QByteArray &x : generatedInputs()) {
        const QByteArray once = encoded(x);
        QByteArray back = once;
        codec.DecodeByte(back, qint32(back.size()));
        if (back != x)
            QFAIL(qPrintable(QStringLiteral("decode(encode(x)) differs for %1 bytes starting %2")
                                 .arg(x.size())
                                 .arg(QString::fromLatin1(x.left(16).toHex()))));
        // Encoding the decoded bytes again must give the same container, so the choice of codes
        // may depend on nothing but the data.
        if (encoded(back) != once)
            QFAIL(qPrintable(QStringLiteral("encoding is not stable for %1 bytes").arg(x.size())));
        const bool wantsStore = once.startsWith("HE0\r");
        // The mark HE0 must go with exactly the raw bytes behind it, and the other form must not
        // look like that.
        QCOMPARE(wantsStore, once.size() == x.size() + 4 && once.mid(4) == x);
    }
}

void tst_clsHuffman::tableDecoderAgreesWithTreeWalk()
{
    // Counts the codes of more than 12 bits over all inputs. Without enough of them the comparison
    // would pass while the path for long codes stayed untried.
    int longCodes = 0;
    for (const QByteArray &x : generatedInputs()) {
        const QByteArray c = encoded(x);
        const Result table = codecDecode(c);
        const Result walk = referenceDecode(c);
        QCOMPARE(table.outcome, walk.outcome);
        QCOMPARE(table.bytes, walk.bytes);
        if (c.startsWith("HE3\r")) {
            const int count = uchar(c[9]) | uchar(c[10]) << 8;
            for (int i = 0; i < count; ++i)
                longCodes += uchar(c[11 + 2 * i + 1]) > 12 ? 1 : 0;
        }
    }
    // The generated shapes must reach the codes that pass the table.
    QVERIFY(longCodes > 20);
}

// Few distinct counts among many byte values: every merge meets ties,
// between leaves, between inner nodes and across both, where the picks'
// order decides the codes.
QList<QByteArray> tiedInputs()
{
    QRandomGenerator rng(8080);
    QList<QByteArray> inputs;
    for (int round = 0; round < 1500; ++round) {
        const int values = 2 + int(rng.bounded(round % 3 == 0 ? 255 : 20));
        // The counts are one of up to four steps times a scale: spread 3 and scale 2 allow 2, 4
        // and 6. With up to 256 values, many of them must share a count.
        const int spread = 1 + int(rng.bounded(4));
        const int scale = 1 + int(rng.bounded(3));
        QByteArray x;
        // As 37 is odd, v * 37 + round gives different bytes for each v below 256, so no two
        // values merge into one count.
        for (int v = 0; v < values; ++v)
            x += QByteArray((1 + int(rng.bounded(spread))) * scale, char((v * 37 + round) & 0xff));
        for (qsizetype i = x.size() - 1; i > 0; --i)
            std::swap(x[i], x[rng.bounded(i + 1)]);
        inputs.append(x);
    }
    return inputs;
}

void tst_clsHuffman::encoderWritesWhatThePlainEncoderWrites()
{
    const QList<QByteArray> inputs = generatedInputs() + tiedInputs();
    for (const QByteArray &x : inputs) {
        const QByteArray fast = encoded(x);
        // The plain encoder settles what the codes must be. A round trip alone would also accept
        // other codes of equal length, and those would change the container's bytes.
        const QByteArray plain = plainEncode(x);
        if (fast != plain)
            QFAIL(qPrintable(QStringLiteral("the encoder differs from the plain one on %1 bytes "
                                            "starting %2:\n%3\n%4")
                                 .arg(x.size())
                                 .arg(QString::fromLatin1(x.left(16).toHex()))
                                 .arg(QString::fromLatin1(fast.left(48).toHex()))
                                 .arg(QString::fromLatin1(plain.left(48).toHex()))));
    }
}

void tst_clsHuffman::damagedVariantsFailLikeTheTreeWalk()
{
    QRandomGenerator rng(77);
    QList<QByteArray> seeds;
    for (const QByteArray &x : generatedInputs()) {
        const QByteArray c = encoded(x);
        // Stored containers have no code table to damage, and the size limit keeps 20000 rounds
        // affordable.
        if (c.startsWith("HE3\r") && c.size() < 3000)
            seeds.append(c);
    }
    QVERIFY(seeds.size() > 500);
    for (int round = 0; round < 20000; ++round) {
        QByteArray c = seeds[rng.bounded(seeds.size())];
        const int edits = 1 + int(rng.bounded(3));
        // A truncation may empty the container. The loop then stops, because the other edits need
        // at least one byte to pick.
        for (int e = 0; e < edits && !c.isEmpty(); ++e) {
            switch (rng.bounded(4)) {
            case 0: // anywhere
                // The new byte may equal the old one, which leaves a valid container. That is
                // fine, as the test asks only for agreement with the tree walk.
                c[rng.bounded(c.size())] = char(rng.bounded(256));
                break;
            // The first 40 bytes cover the mark, the checksum, the length, the code count and the
            // first pairs, where one byte can change the meaning of all that follows.
            case 1: // the header and the code table
                c[rng.bounded(std::min<qsizetype>(c.size(), 40))] = char(rng.bounded(256));
                break;
            case 2: // one bit of the payload side
                c[c.size() - 1 - rng.bounded(std::min<qsizetype>(c.size(), 64))] ^=
                    char(1 << rng.bounded(8));
                break;
            default:
                c.truncate(rng.bounded(c.size() + 1));
                break;
            }
        }
        const Result table = codecDecode(c);
        const Result walk = referenceDecode(c);
        if (table.outcome != walk.outcome || table.bytes != walk.bytes)
            QFAIL(qPrintable(QStringLiteral("differs from the tree walk on %1")
                                 .arg(QString::fromLatin1(c.toHex()))));
    }
}

void tst_clsHuffman::randomCodeTreesDecodeLikeTheTreeWalk()
{
    QRandomGenerator rng(4242);
    // These trees need not come from byte counts, so they reach shapes and depths, up to 60 bits,
    // that the encoder would not produce for such short data.
    for (int round = 0; round < 3000; ++round) {
        const QByteArray c = randomTreeContainer(rng);
        const Result table = codecDecode(c);
        const Result walk = referenceDecode(c);
        if (table.outcome != walk.outcome || table.bytes != walk.bytes)
            QFAIL(qPrintable(QStringLiteral("differs from the tree walk in round %1 on %2")
                                 .arg(round)
                                 .arg(QString::fromLatin1(c.toHex()))));
    }
}

// A large payload is decoded in pieces that are joined afterwards. Cuts of
// the container and shorter claimed lengths near each quarter of the
// payload land on a piece's edge, where an off-by-one in the join or in a
// piece's stop would show.
void tst_clsHuffman::pieceBoundariesDecodeLikeTheTreeWalk_data()
{
    QTest::addColumn<QByteArray>("plain");
    QRandomGenerator rng(9107);
    QByteArray skewed(60000, '\0');
    // The values are multiples of 7, each about half as common as the one before, so the code
    // lengths grow by about one bit from value to value.
    for (char &c : skewed) // codes far longer than the table's index
        c = char(std::min(qCountTrailingZeroBits(rng.generate() | 0x80000000u) * 7, 255u));
    QByteArray text(70000, '\0');
    for (char &c : text)
        c = "etaoin shrdlu\r\ncmfwyp,.THE"[rng.bounded(27)];
    QTest::newRow("skewed") << skewed;
    QTest::newRow("text-like") << text;
    QTest::newRow("fibonacci 20") << fibonacciBytes(20, &rng);
}

void tst_clsHuffman::pieceBoundariesDecodeLikeTheTreeWalk()
{
    QFETCH(QByteArray, plain);
    const QByteArray c = encoded(plain);
    QVERIFY(c.startsWith("HE3\r"));
    const int count = uchar(c[9]) | uchar(c[10]) << 8;
    qint64 codeBits = 0;
    for (int i = 0; i < count; ++i)
        codeBits += uchar(c[11 + 2 * i + 1]);
    const qint64 payloadStart = 11 + 2 * qint64(count) + (codeBits + 7) / 8;
    const qint64 payloadSize = c.size() - payloadStart;
    // A quarter is then at least 1024 bytes, so the cuts of 9 bytes either way stay well inside
    // the payload.
    QVERIFY(payloadSize >= 4096);

    for (int quarter = 1; quarter < 4; ++quarter) {
        const qint64 edge = payloadStart + payloadSize * quarter / 4;
        // Cutting the container also moves the edges, since the pieces follow the size of the
        // payload that is left. The 19 cuts around each quarter cover the different roundings of
        // that size.
        for (qint64 cut = edge - 9; cut <= edge + 9; ++cut) {
            const QByteArray cutOff = c.left(cut);
            const Result table = codecDecode(cutOff);
            const Result walk = referenceDecode(cutOff);
            if (table.outcome != walk.outcome || table.bytes != walk.bytes)
                QFAIL(qPrintable(QStringLiteral("cut at %1 of %2 differs").arg(cut).arg(c.size())));
        }
        // Claimed lengths around the symbols decoded from that edge, with the
        // checksum of exactly those bytes: the decode must stop right there.
        const qint64 symbol = plain.size() * quarter / 4;
        for (qint64 length = symbol - 40; length <= symbol + 40; length += 3) {
            const Result table = codecDecode(claimingLength(c, plain, length));
            QCOMPARE(table.outcome, Outcome::decoded);
            if (table.bytes != plain.left(length))
                QFAIL(qPrintable(QStringLiteral("length %1 decodes wrongly").arg(length)));
        }
    }
}

// From 1 MiB of payload the pieces are 4, 8, 12 or 16, as many groups of
// four as threads are used. Claimed lengths with matching checksums stop
// the decode on the bytes around every such edge: one wrong byte or one
// missing in a join would show.
void tst_clsHuffman::largePayloadStopsExactlyAtEveryPieceEdge()
{
    QRandomGenerator rng(31337);
    const QByteArray plain = largeText(rng);
    const QByteArray c = encoded(plain);
    QVERIFY(c.startsWith("HE3\r"));
    const qint64 payloadStart = payloadStartOf(c);
    const qint64 payloadSize = c.size() - payloadStart;
    QVERIFY(payloadSize >= 1 << 20);
    int longest = 0;
    for (int i = 0; i < (uchar(c[9]) | uchar(c[10]) << 8); ++i)
        longest = std::max<int>(longest, uchar(c[11 + 2 * i + 1]));
    // Without codes longer than the table's 12 bits, the edges would be tried with short codes
    // only.
    QVERIFY(longest > 12);

    QList<qint64> edges;
    for (int pieces : {4, 8, 12, 16}) {
        for (int j = 1; j < pieces; ++j) {
            const qint64 bit = payloadSize * j / pieces * 8;
            // Many edges coincide, such as 1/4, 2/8, 3/12 and 4/16. Of the 36 computed, 23 remain.
            if (!edges.contains(bit))
                edges.append(bit);
        }
    }
    const Result whole = codecDecode(c);
    QCOMPARE(whole.outcome, Outcome::decoded);
    QVERIFY(whole.bytes == plain);
    for (qint64 bit : edges) {
        const qint64 symbol = symbolAtBit(plain, c, bit);
        // The lengths end the result just before, at and just after the symbol that crosses the
        // edge, and once well inside the next piece.
        for (qint64 length : {symbol - 1, symbol, symbol + 1, symbol + 40}) {
            const Result table = codecDecode(claimingLength(c, plain, length));
            QCOMPARE(table.outcome, Outcome::decoded);
            if (table.bytes != plain.left(length))
                QFAIL(qPrintable(QStringLiteral("length %1 at the edge of bit %2 decodes wrongly")
                                     .arg(length)
                                     .arg(bit)));
        }
    }
}

// Trailing bytes count as payload for the split, so they set its size to
// the byte around the threshold; the result must not change.
void tst_clsHuffman::largePayloadAroundTheThreadThresholdDecodes_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::newRow("one byte below") << qint64(-1);
    QTest::newRow("exactly") << qint64(0);
    QTest::newRow("one byte above") << qint64(1);
}

void tst_clsHuffman::largePayloadAroundTheThreadThresholdDecodes()
{
    QFETCH(qint64, offset);
    QRandomGenerator rng(555);
    QByteArray plain = largeText(rng);
    QByteArray c = encoded(plain);
    // Cut the text so that its payload ends just short of 1 MiB.
    const qint64 fullPayload = c.size() - payloadStartOf(c);
    // The aim is 64 bytes below 1 MiB, which leaves room to fill up to the exact size with
    // trailing bytes.
    const qint64 over = fullPayload - ((1 << 20) - 64);
    QVERIFY(over > 0);
    // The text is shortened in proportion to its payload. The extra 64 bytes allow for the codes
    // changing a little with the shorter text, and the check below confirms the result.
    plain.chop(over * plain.size() / fullPayload + 64);
    c = encoded(plain);
    const qint64 payloadSize = c.size() - payloadStartOf(c);
    QVERIFY(payloadSize < 1 << 20);
    // The filler brings the payload to exactly 2^20 + offset bytes. It decodes to nothing, because
    // the claimed length is used up before it.
    c += QByteArray((1 << 20) + offset - payloadSize, '\x5a');
    const Result table = codecDecode(c);
    QCOMPARE(table.outcome, Outcome::decoded);
    QVERIFY(table.bytes == plain);
}

// A flipped bit in a later piece changes the bytes from there on; the
// pieces must still be joined where the exact decode meets them.
void tst_clsHuffman::damageInALatePieceDecodesLikeTheTreeWalk_data()
{
    QTest::addColumn<int>("sixteenth");
    QTest::addColumn<int>("bit");
    QTest::newRow("last piece") << 15 << 3;
    QTest::newRow("last piece, near its end") << 16 << 0;
    QTest::newRow("thirteenth piece") << 12 << 5;
    QTest::newRow("at the edge of the ninth") << 8 << 7;
    QTest::newRow("second piece") << 1 << 1;
}

void tst_clsHuffman::damageInALatePieceDecodesLikeTheTreeWalk()
{
    QFETCH(int, sixteenth);
    QFETCH(int, bit);
    QRandomGenerator rng(2718);
    const QByteArray plain = largeText(rng);
    QByteArray c = encoded(plain);
    const qint64 payloadStart = payloadStartOf(c);
    const qint64 payloadSize = c.size() - payloadStart;
    // The damage lies 100 bytes after the chosen sixteenth. For 16 that would be past the end, so
    // the third byte from the end is taken instead.
    const qint64 at = std::min(payloadStart + payloadSize * sixteenth / 16 + 100, c.size() - 3);
    c[at] = char(uchar(c[at]) ^ (1u << bit));

    // With the stored checksum the damage fails; with the checksum of what
    // the damaged payload holds it decodes to exactly that.
    QByteArray walked;
    const Result walk = referenceDecode(c, &walked);
    const Result table = codecDecode(c);
    QCOMPARE(table.outcome, walk.outcome);
    QCOMPARE(table.bytes, walk.bytes);
    // Guards the test itself: a flip that changed no decoded byte would prove nothing.
    QVERIFY(walked != plain);
    // Now the checksum fits the damaged bytes, so the decode runs to its end and a wrong join
    // would show in the data.
    c[4] = char(xorOf(walked));
    const Result fixed = codecDecode(c);
    QCOMPARE(fixed.outcome, Outcome::decoded);
    QVERIFY(fixed.bytes == walked);
}

void tst_clsHuffman::decodeFileInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dictionary.db"));
    QVERIFY(QFile::copy(QStringLiteral(PENWICK_FIXTURES "/he3/new-dictionary.he3"), path));
    // QFile::copy() takes over the permissions of the fixture, which may be read-only, and the
    // codec has to write to this path.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    clsHuffman codec;
    codec.DecodeFile(path, path);
    QCOMPARE(readFile(path), QByteArray("dictionary\r\n"));
    // The file is the only one in the folder, so no temporary file was left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Dictionary.db")});
}

void tst_clsHuffman::encodeFileInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dictionary.db"));
    QVERIFY(writeFile(path, "abracadabra"));
    clsHuffman codec;
    codec.EncodeFile(path, path);
    QCOMPARE(readFile(path),
             hex("48 45 33 0D 66 0B 00 00 00 05 00 61 01 62 03 63 03 64 03 72 03 BA 07 1A 73 0D"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Dictionary.db")});
}

void tst_clsHuffman::fileCommandsOnMissingSourceCreateNothing_data()
{
    QTest::addColumn<bool>("encode");
    QTest::addColumn<bool>("samePath");
    QTest::newRow("decode in place") << false << true;
    QTest::newRow("decode to another file") << false << false;
    QTest::newRow("encode in place") << true << true;
    QTest::newRow("encode to another file") << true << false;
}

void tst_clsHuffman::fileCommandsOnMissingSourceCreateNothing()
{
    QFETCH(bool, encode);
    QFETCH(bool, samePath);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Dictionary.db"));
    const QString dest = samePath ? source : dir.filePath(QStringLiteral("out.db"));
    clsHuffman codec;
    try {
        if (encode)
            codec.EncodeFile(source, dest);
        else
            codec.DecodeFile(source, dest);
        QFAIL("a missing source was accepted");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, codecErrorNumber);
        // The number is the same for both commands, so the Source has to name the one that failed.
        QCOMPARE(error.Source, encode ? QStringLiteral("clsHuffman.EncodeFile()")
                                      : QStringLiteral("clsHuffman.DecodeFile()"));
        QCOMPARE(error.Description, QStringLiteral("Source file does not exist"));
    }
    // Hidden files are counted too, so neither an empty destination nor a leftover temporary file
    // would pass.
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void tst_clsHuffman::failedDecodeLeavesTheFileAlone_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("number");
    QTest::newRow("plain word list") << QStringLiteral("plain-wordlist.txt") << codecErrorNumber;
    QTest::newRow("wrong checksum") << QStringLiteral("bad-checksum.he3") << codecErrorNumber;
    QTest::newRow("missing branch") << QStringLiteral("missing-branch.he3")
                                    << RuntimeErrors::indexOutOfRange;
    QTest::newRow("empty file") << QStringLiteral("empty.he3") << codecErrorNumber;
}

void tst_clsHuffman::failedDecodeLeavesTheFileAlone()
{
    QFETCH(QString, fixture);
    QFETCH(int, number);
    const QByteArray original = readFile(QStringLiteral(PENWICK_FIXTURES "/he3/") + fixture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dictionary.db"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    QVERIFY(writeFile(path, original));
    // These contents differ from anything the decode could write, so a destination that was opened
    // and cut before the failure would show.
    QVERIFY(writeFile(other, "older, longer contents\r\n"));
    clsHuffman codec;
    // The first round decodes in place, the second to the other file. The source must survive the
    // first, or the second would fail with a different error.
    for (const QString &dest : {path, other}) {
        try {
            codec.DecodeFile(path, dest);
            QFAIL("a bad container was decoded");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.Number, number);
        }
    }
    QCOMPARE(readFile(path), original);
    QCOMPARE(readFile(other), QByteArray("older, longer contents\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void tst_clsHuffman::destinationIsReplacedWhole()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("in.db"));
    const QString dest = dir.filePath(QStringLiteral("out.txt"));
    QVERIFY(writeFile(source, encoded("abc")));
    // The destination is far longer than the 3 bytes written to it, so any old bytes left at the
    // end would show.
    QVERIFY(writeFile(dest, QByteArray(10000, 'x')));
    clsHuffman codec;
    codec.DecodeFile(source, dest);
    QCOMPARE(readFile(dest), QByteArray("abc"));
    codec.EncodeFile(dest, dest);
    QCOMPARE(readFile(dest), encoded("abc"));
}

void tst_clsHuffman::unwritableDestinationIsAFileAccessError()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("in.db"));
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QVERIFY(writeFile(source, encoded("abc")));
    QVERIFY(writeFile(notAFolder, "x"));
    // The parent of this path is a regular file, so creating the destination fails whatever
    // permissions the user has.
    const QString dest = notAFolder + QStringLiteral("/out.txt");
    clsHuffman codec;
    for (bool encode : {false, true}) {
        try {
            if (encode)
                codec.EncodeFile(source, dest);
            else
                codec.DecodeFile(source, dest);
            QFAIL("writing below a file succeeded");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.Number, RuntimeErrors::fileAccess);
            // The message must name the destination in the platform's own notation, so that the
            // user can tell which of the two files failed.
            QVERIFY2(error.Description.contains(QDir::toNativeSeparators(dest)),
                     qPrintable(error.Description));
        }
    }
    QCOMPARE(readFile(source), encoded("abc"));
}

QTEST_GUILESS_MAIN(tst_clsHuffman)
#include "tst_clsHuffman.moc"
