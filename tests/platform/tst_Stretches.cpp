// SPDX-License-Identifier: GPL-3.0-or-later
// Work cut into stretches done side by side: every way of cutting gives
// what the whole done at once gives, wherever the cuts fall (inside a
// character's bytes, inside a CR LF, inside a long line).
#include "app/DecodedAhead.h"
#include "app/Utf16Text.h"
#include "app/Utf8FileOnThreads.h"
#include "app/ValidUtf8.h"
#include "platform/FreeOnPool.h"
#include "platform/LineMeasure.h"
#include "platform/Stretches.h"
#include "platform/WholeFile.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <utility>
#include <stdexcept>

namespace {

// Replaces what the path held, so the loops below can reuse one name. The file closes, and so
// flushes, when it goes out of scope, before the caller reads it back. A short write counts as
// failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The expected values come from Qt's own decoder, from a run with a single stretch or from numbers
// worked out by hand; the tests then vary the count of stretches, and in places the chunk size,
// and ask for the same answer. Random data comes from generators with fixed seeds, so a failing
// round returns on the next run.
class tst_Stretches : public QObject
{
    Q_OBJECT

private slots:
    void utf8DecodesAsTheStrictDecoder_data();
    void utf8DecodesAsTheStrictDecoder();
    void utf8OfRandomBytesDecodesAsTheStrictDecoder();
    void utf16LengthCountsAsTheDecoder();
    void windows1252DecodesEveryByte();
    void utf16DecodesAsAWhole();
    void linesMeasureAsAWhole_data();
    void linesMeasureAsAWhole();
    void containsFindsACharacterInAnyStretch();
    void everyStretchRunsAndAFailureComesBack();
    void aLargeFileReadsAndDecodesWhole();
    void utf8FileDecodesAsItsBytes();
    void aheadGivesTheFileAsItIsWhenRead_data();
    void aheadGivesTheFileAsItIsWhenRead();
    void aBufferFreedOnThePoolLeavesItsCopies();
};

namespace {

// What the strict decoder makes of bytes: nullopt where it finds an error.
std::optional<QString> strictly(QByteArrayView bytes)
{
    // ConvertInitialBom keeps a leading byte order mark as U+FEFF instead of dropping it, so the
    // decoder under test has to keep it as well. Stateless makes a character cut off at the end an
    // error, where a decoder with state would hold its bytes for the next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom
                                                    | QStringConverter::Flag::Stateless);
    // decode() returns a lazy object, and the conversion to QString is what runs it. With auto
    // here, the error check below would come before any decoding.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

void tst_Stretches::utf8DecodesAsTheStrictDecoder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row is repeated so that every cut, for every count, falls at
    // every offset inside its characters.
    QTest::newRow("ASCII") << QByteArray("plain words\r\n");
    QTest::newRow("two, three and four bytes")
        << QByteArray("caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80 \xE2\x80\xA9");
    // One mark leads and one stands inside, and the repeats bring more inside; each must come out
    // as a character.
    QTest::newRow("byte order marks") << QByteArray("\xEF\xBB\xBFmark \xEF\xBB\xBF");
    // U+FDD0, U+FFFF and U+10FFFF: reserved, yet well-formed UTF-8, so they must be accepted.
    QTest::newRow("noncharacters") << QByteArray("\xEF\xB7\x90\xEF\xBF\xBF\xF4\x8F\xBF\xBF");
    // C0 AF spells the slash, U+002F, in two bytes where one is enough; the strict decoder refuses
    // such forms.
    QTest::newRow("an overlong form") << QByteArray("ab\xC0\xAF cd");
    // ED A0 80 would be U+D800, half of a surrogate pair, which UTF-8 may not encode.
    QTest::newRow("an encoded surrogate") << QByteArray("ab\xED\xA0\x80 cd");
    // F4 90 80 80 would be U+110000, one past the last code point.
    QTest::newRow("above U+10FFFF") << QByteArray("ab\xF4\x90\x80\x80 cd");
    QTest::newRow("a lone continuation byte") << QByteArray("ab\x80 cd");
    // The first four bytes are a complete character, so the fifth has no lead byte. A cut between
    // them must not make it look like the start of something valid.
    QTest::newRow("four continuation bytes") << QByteArray("ab\xF0\x9F\x98\x80\x80 cd");
    // Alone, the fault lies at the very end of the text; repeated, the missing byte is also
    // noticed when the next "a" follows.
    QTest::newRow("a cut-off character") << QByteArray("ab \xE2\x80");
    // The length is given because the constructor would otherwise stop at the NUL.
    QTest::newRow("NUL and controls") << QByteArray("a\0b\x01\x7F", 5);
}

void tst_Stretches::utf8DecodesAsTheStrictDecoder()
{
    QFETCH(QByteArray, bytes);
    for (const int times : {1, 7, 40}) {
        const QByteArray text = bytes.repeated(times);
        const std::optional<QString> expected = strictly(text);
        // Counts may exceed the text: the cut-off row is 5 bytes at one repeat, so nine stretches
        // cannot each have a byte.
        for (int count = 1; count <= 9; ++count) {
            const std::optional<QString> decoded = decodeValidUtf8(text, count);
            // Both must accept or both refuse. This comes first because the comparison below
            // dereferences decoded whenever the strict decoder accepted.
            QVERIFY2(decoded.has_value() == expected.has_value(),
                     qPrintable(QStringLiteral("%1 times, %2 stretches").arg(times).arg(count)));
            if (expected)
                QCOMPARE(*decoded, *expected);
        }
    }
}

void tst_Stretches::utf8OfRandomBytesDecodesAsTheStrictDecoder()
{
    // Valid pieces and now and then a byte of anything.
    const QByteArray pieces[] = {"a", " ", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                 "\xEF\xBB\xBF"};
    QRandomGenerator random(21);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int length = int(random.bounded(1, 200));
        while (bytes.size() < length) {
            // About one piece in sixty is an arbitrary byte, so some rounds stay valid and others
            // break, and both outcomes are tried. The byte may also be ASCII and do no harm.
            if (random.bounded(60) == 0)
                bytes += char(random.bounded(256));
            else
                bytes += pieces[random.bounded(int(std::size(pieces)))];
        }
        const std::optional<QString> expected = strictly(bytes);
        // The upper bound is exclusive: 1 to 11 stretches.
        const int count = int(random.bounded(1, 12));
        const std::optional<QString> decoded = decodeValidUtf8(bytes, count);
        QVERIFY2(decoded.has_value() == expected.has_value(), bytes.toHex().constData());
        if (expected)
            QCOMPARE(*decoded, *expected);
    }
}

void tst_Stretches::utf16LengthCountsAsTheDecoder()
{
    // Lengths about the counting's blocks: 16 bytes, and 255 of them
    // before the counts are summed.
    const QByteArray characters[] = {"a", "\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80",
                                     "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"};
    QRandomGenerator random(30);
    // 16 times 255 is 4080, so 4079, 4080 and 4081 stand just before, on and just after the point
    // where the counts are summed; 15, 16 and 17 do the same for one block.
    for (const int length : {0, 1, 15, 16, 17, 100, 4079, 4080, 4081, 8200, 20000}) {
        for (int round = 0; round < 8; ++round) {
            // One character throughout, then runs of one character, so that
            // a byte's place in a block holds a continuation byte or a lead
            // of four block after block; ASCII fills what is left.
            QByteArray bytes;
            for (;;) {
                // Round 0 takes index 2, the two-byte C2 80, and round 1 takes index 6, the
                // four-byte F0 90 80 80. Later rounds draw a character for each run.
                const QByteArray &character =
                        round < 2 ? characters[2 + 4 * round]
                                  : characters[random.bounded(int(std::size(characters)))];
                const QByteArray run = character.repeated(int(random.bounded(1, 40)));
                // A run that does not fit is dropped whole, so a character is never cut and the
                // bytes stay valid, as the function requires. For length 0 this leaves the loop at
                // once.
                if (bytes.size() + run.size() > length)
                    break;
                bytes += run;
            }
            bytes += QByteArray(length - bytes.size(), 'a');
            // Characters of four bytes count as two UTF-16 units, the others as one.
            QCOMPARE(utf16LengthOfValidUtf8(bytes), QString::fromUtf8(bytes).size());
        }
    }
}

void tst_Stretches::windows1252DecodesEveryByte()
{
    // Every byte, in runs that cross the cuts and the eight-byte steps.
    QByteArray bytes;
    // Runs of 1 to 11 equal bytes shift the following ones against the steps of eight, so byte
    // values fall on differing places in a step.
    for (int b = 0; b < 256; ++b)
        bytes += QByteArray(1 + b % 11, char(b));
    QString expected;
    // Decoding one byte at a time allows neither a cut nor a step of eight. This shows only that
    // the ways agree; the fixed values checked next tie the table to real characters.
    for (const char b : bytes)
        expected += decodeWindows1252(QByteArrayView(&b, 1), 1);
    // 0x81 has no character in Windows-1252 and must come out as the control U+0081 rather than as
    // a replacement character.
    QCOMPARE(decodeWindows1252(QByteArray("\x80\x9F\xA0\x81"), 1),
             QString::fromUtf16(u"\u20AC\u0178\u00A0\u0081"));
    for (int count = 1; count <= 9; ++count)
        QCOMPARE(decodeWindows1252(bytes, count), expected);
}

void tst_Stretches::utf16DecodesAsAWhole()
{
    // Pairs, lone halves of either kind, and an odd last byte, cut
    // anywhere: the same characters and the same first fault.
    const std::u16string tokens[] = {u"a", u"\U0001F600", u"\U0001F600\U0010FFFF", u"\xD800",
                                     u"\xDFFF", u"\xDBFF\xDBFF\xDC00", u"\n"};
    QRandomGenerator random(16);
    for (int round = 0; round < 300; ++round) {
        for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian}) {
            // The byte order mark stays in the buffer handed to the decoder, though it does not
            // appear in the text.
            QByteArray bytes = order == Utf16Order::LittleEndian ? "\xFF\xFE" : "\xFE\xFF";
            const int length = int(random.bounded(0, 40));
            for (int n = 0; n < length; ++n) {
                for (const char16_t unit : tokens[random.bounded(int(std::size(tokens)))]) {
                    // Each unit is split by hand, so the same tokens, lone halves included, can be
                    // written in both byte orders.
                    const char high = char(unit >> 8), low = char(unit & 0xFF);
                    bytes.append(order == Utf16Order::LittleEndian ? low : high);
                    bytes.append(order == Utf16Order::LittleEndian ? high : low);
                }
            }
            // Leaves an odd number of bytes in about one case of eight, so the end holds half a
            // unit.
            if (random.bounded(8) == 0)
                bytes += 'x';
            // One stretch is the reference. The problem text is compared too, so a cut must not
            // change which fault is reported first, even if a later stretch meets its own fault
            // earlier.
            const Utf16Decoded whole = decodeUtf16(bytes, order, 1);
            const int count = int(random.bounded(2, 12));
            const Utf16Decoded cut = decodeUtf16(bytes, order, count);
            QCOMPARE(cut.text, whole.text);
            QCOMPARE(cut.problem, whole.problem);
        }
    }
    // The whole way itself, on one case of each fault.
    const QByteArray loneHigh("\xFF\xFE" "a\0" "\x00\xD8" "b\0", 8);
    const Utf16Decoded lone = decodeUtf16(loneHigh, Utf16Order::LittleEndian, 3);
    QCOMPARE(lone.text, QString::fromUtf16(u"a\uFFFDb"));
    // Positions count from the start of the buffer, mark included: FF FE at 0, "a" at 2, the lone
    // D800 at 4. The cut into three must not turn this into an offset within a stretch.
    QVERIFY(lone.problem.contains(QLatin1String("byte 4")));
}

void tst_Stretches::linesMeasureAsAWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("longest");
    QTest::addColumn<qsizetype>("lineFeeds");
    QTest::newRow("empty") << QString() << qsizetype(0) << qsizetype(0);
    QTest::newRow("one line") << QString(500, u'x') << qsizetype(500) << qsizetype(0);
    QTest::newRow("the longest first")
        << QString(300, u'x') + QStringLiteral("\r\n") + QString(20, u'y') << qsizetype(300) << qsizetype(1);
    // The CR ends a line but is not a line feed, so the count is 1, not 2.
    QTest::newRow("the longest last")
        << QStringLiteral("ab\ncd\r") + QString(301, u'z') << qsizetype(301) << qsizetype(1);
    // U+2029 has to end a line: otherwise "cc", the separator and the 77 letters would make 80.
    // The feeds are one from the CR LF and two at the end.
    QTest::newRow("every break")
        << QString::fromUtf16(u"aaa\r\nbbbbbb\rcc\u2029") + QString(77, u'd') + QStringLiteral("\n\n") << qsizetype(77)
        << qsizetype(3);
    QString many;
    for (int n = 0; n < 200; ++n)
        many += QString(n % 37, u'w') + (n % 3 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    // The lengths run over n % 37, so the longest is 36, and each of the 200 lines ends in exactly
    // one LF, with or without a CR.
    QTest::newRow("many lines") << many << qsizetype(36) << qsizetype(200);
}

void tst_Stretches::linesMeasureAsAWhole()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, longest);
    QFETCH(qsizetype, lineFeeds);
    // Up to 13 stretches, more than the empty text and the shortest rows could fill.
    for (int count = 1; count <= 13; ++count) {
        const LineMeasure lines = measureLines(text, count);
        QCOMPARE(lines.longest, longest);
        QCOMPARE(lines.lineFeeds, lineFeeds);
    }
    // A part at a time, as a decode measures what it writes, and parts
    // measured apart and then joined, as its stretches are.
    for (const qsizetype length : {1, 2, 3, 5, 40, 1000}) {
        LineMeasurer inTurn;
        LineMeasurer joined;
        LineMeasurer apart;   // three parts at a time
        int parts = 0;
        for (qsizetype from = 0; from < text.size(); from += length) {
            const QStringView part = QStringView(text).sliced(from).first(std::min(length, text.size() - from));
            inTurn.add(part);
            apart.add(part);
            // Hands over a group of three parts and starts a fresh measurer for the next. For 500
            // letters in parts of 40 a group covers 120, so no group sees the whole line: joining
            // has to add up the open ends of neighbours.
            if (++parts % 3 == 0)
                joined.add(std::exchange(apart, LineMeasurer()));
        }
        // The one or two parts left over, here the 13th of that example. If the parts divide
        // evenly by three, apart is fresh, and joining it must change nothing.
        joined.add(apart);
        for (const LineMeasure &lines : {inTurn.measure(), joined.measure()}) {
            QCOMPARE(lines.longest, longest);
            QCOMPARE(lines.lineFeeds, lineFeeds);
        }
    }
}

void tst_Stretches::containsFindsACharacterInAnyStretch()
{
    const QString text(3'000'000, u'a');
    // The first and last places, the two on either side of 2^20, and 1'999'999, the last place in
    // the second of three equal parts.
    for (const qsizetype at : {qsizetype(0), qsizetype(1'048'575), qsizetype(1'048'576),
                               qsizetype(1'999'999), text.size() - 1}) {
        QString holding = text;
        holding[at] = u'\r';
        for (const int count : {1, 2, 3, 7})
            QVERIFY(stretches::contains(holding, u'\r', count));
    }
    for (const int count : {1, 2, 3, 7})
        QVERIFY(!stretches::contains(text, u'\r', count));
}

void tst_Stretches::everyStretchRunsAndAFailureComesBack()
{
    // Atomic because the stretches may run on several threads; each index must be run exactly
    // once, neither skipped nor repeated.
    std::atomic<int> done[9] = {};
    stretches::forEach(9, [&](int k) { ++done[k]; });
    for (const std::atomic<int> &runs : done)
        QCOMPARE(runs.load(), 1);
    std::atomic<int> ran = 0;
    // The exception must reach the caller, yet only after the other stretches have finished, since
    // they still use ran by reference. The count goes up before the throw, so the failing stretch
    // is among the five.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, stretches::forEach(5, [&](int k) {
        ++ran;
        if (k == 2)
            throw std::runtime_error("stretch 2");
    }));
    QCOMPARE(ran.load(), 5);
    // The cuts cover the whole, in order.
    for (const qsizetype size : {qsizetype(0), qsizetype(5), qsizetype(1'000'003)}) {
        // With size 0 or 5 and up to nine stretches some are empty, which is why neighbouring
        // starts may be equal but never decrease.
        for (int count = 1; count <= 9; ++count) {
            QCOMPARE(stretches::startOf(0, count, size), 0);
            QCOMPARE(stretches::startOf(count, count, size), size);
            for (int k = 0; k < count; ++k)
                QVERIFY(stretches::startOf(k, count, size) <= stretches::startOf(k + 1, count, size));
        }
    }
}

void tst_Stretches::aLargeFileReadsAndDecodesWhole()
{
    // Large enough to be read in stretches, with no two of them alike.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray bytes(stretches::fromSize + 12'345, Qt::Uninitialized);
    QRandomGenerator random(5);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    // More than one stretch is expected unless the machine has a single hardware thread, or does
    // not say how many it has (0).
    QVERIFY(stretches::countFor(bytes.size()) > 1 || std::thread::hardware_concurrency() < 2);
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    QVERIFY(writeBytes(path, bytes));
    QByteArray read;
    QString reason;
    QVERIFY2(readWholeFile(path, read, reason), qPrintable(reason));
    QVERIFY(read == bytes);
    // Random bytes are not UTF-8: left to the usual way.
    QVERIFY(!readUtf8FileOnThreads(path, bytes.size()));

    // Text of every length of character, decoded straight from the file
    // at its own count of stretches and size of chunks.
    QByteArray text;
    text.reserve(bytes.size());
    const QByteArray line = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 words\r\n";
    // Adds whole lines, so the text does not end inside a character and stays valid.
    while (text.size() < stretches::fromSize + 7'777)
        text += line;
    QVERIFY(writeBytes(path, text));
    // The limit equals the file's size here and is one byte less in the last check: a file of
    // exactly the limit is accepted, one byte more is refused.
    const std::optional<Utf8FileText> decoded = readUtf8FileOnThreads(path, text.size());
    QVERIFY(decoded);
    const QString expected = QString::fromUtf8(text);
    QVERIFY(decoded->text == expected);
    QVERIFY(!decoded->holdsNul);
    const LineMeasure lines = measureLines(expected);
    // The lines are measured during the decode, stretch by stretch, and must match a measurement
    // of the finished text.
    QCOMPARE(decoded->lines.longest, lines.longest);
    QCOMPARE(decoded->lines.lineFeeds, lines.lineFeeds);
    QVERIFY(!readUtf8FileOnThreads(path, text.size() - 1));
}

void tst_Stretches::utf8FileDecodesAsItsBytes()
{
    // Straight from the file, cut into stretches and read a few bytes at a
    // time: every cut and chunk end falls inside some character.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    const auto write = [&](const QByteArray &bytes) { return writeBytes(path, bytes); };
    // NUL, last, only in every other round.
    const QByteArray pieces[] = {"a", " ", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                 "\xEF\xBB\xBF", "\xF4\x8F\xBF\xBF", "\n", "\r", "\xE2\x80\xA9",
                                 QByteArray(1, '\0')};
    QRandomGenerator random(8);
    for (int round = 0; round < 60; ++round) {
        // The leading "w" keeps the mark among the pieces from coming first; a file that starts
        // with one is refused, as the marked files below show.
        QByteArray bytes = "w";
        const int length = int(random.bounded(1, 300));
        // Leaving off the last piece makes even rounds free of NUL, so holdsNul is checked for
        // both answers.
        const int kinds = int(std::size(pieces)) - (round % 2 ? 0 : 1);
        while (bytes.size() < length)
            bytes += pieces[random.bounded(kinds)];
        QVERIFY(write(bytes));
        const std::optional<QString> expected = decodeValidUtf8(bytes, 1);
        QVERIFY(expected);
        for (const int count : {1, 2, 3, 7}) {
            // With chunks of one byte a four-byte character is spread over four reads, so an
            // unfinished character has to be carried from chunk to chunk as well as across a cut.
            for (const qsizetype chunk : {1, 2, 3, 5, 64}) {
                // The count is given because a file this small is refused when the function picks
                // it itself.
                const std::optional<Utf8FileText> read = readUtf8FileOnThreads(path, 1 << 20, count, chunk);
                const QString where = QStringLiteral("%1 stretches, chunks of %2").arg(count).arg(chunk);
                QVERIFY2(read && read->text == *expected, qPrintable(where));
                QVERIFY2(read->holdsNul == expected->contains(QChar::Null), qPrintable(where));
                const LineMeasure lines = measureLines(*expected, 1);
                QVERIFY2(read->lines.longest == lines.longest && read->lines.lineFeeds == lines.lineFeeds,
                         qPrintable(where));
            }
        }
        // A stray byte anywhere, even in the last place: left to the usual way.
        QByteArray broken = bytes;
        // A byte from 0x80 to 0xFF, at any place from before the first byte to after the last.
        broken.insert(qsizetype(random.bounded(int(broken.size()) + 1)), char(0x80 | random.bounded(0x80)));
        if (!decodeValidUtf8(broken, 1)) {
            QVERIFY(write(broken));
            for (const int count : {1, 3})
                QVERIFY(!readUtf8FileOnThreads(path, 1 << 20, count, 2));
        }
    }
    // Byte order marks, the size limit and small files are left to the usual way too.
    for (const QByteArray &marked : {QByteArray("\xEF\xBB\xBFtext"), QByteArray("\xFF\xFEt\0"),
                                     QByteArray("\xFE\xFF\0t")}) {
        QVERIFY(write(marked));
        QVERIFY(!readUtf8FileOnThreads(path, 1 << 20, 2, 4));
    }
    QVERIFY(write("plain text"));
    // The file has 10 bytes, over the limit of 5.
    QVERIFY(!readUtf8FileOnThreads(path, 5, 2, 4));
    QVERIFY(!readUtf8FileOnThreads(path, 1 << 20));
    // The same file is read once the limit is high and the count given, so the two refusals before
    // came from the limit and from the small size, not from the text.
    const std::optional<Utf8FileText> plain = readUtf8FileOnThreads(path, 1 << 20, 2, 4);
    QVERIFY(plain && plain->text == QStringLiteral("plain text") && !plain->holdsNul);
}

// What happens to the files between the decode ahead of time and the read that asks for its
// result.
enum class Since { Nothing, Replaced, Appended, Created, OtherPath };

void tst_Stretches::aheadGivesTheFileAsItIsWhenRead_data()
{
    QTest::addColumn<Since>("since");
    QTest::newRow("unchanged") << Since::Nothing;
    QTest::newRow("replaced by a file of its size") << Since::Replaced;
    QTest::newRow("written to") << Since::Appended;
    QTest::newRow("missing at first") << Since::Created;
    QTest::newRow("another file asked for") << Since::OtherPath;
}

void tst_Stretches::aheadGivesTheFileAsItIsWhenRead()
{
    // The decode has ended before the change: what is read is the file now.
    QFETCH(Since, since);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Texts of at least fromSize bytes, in lines of 12. Those for 'a' and 'b' differ in one letter
    // per line but have equal length, so a replaced file cannot be told by its size.
    const auto text = [](char letter) {
        QByteArray bytes;
        bytes.reserve(stretches::fromSize + 100);
        while (bytes.size() < stretches::fromSize)
            bytes += QByteArray("\xC3\xA9 words ") + letter + "\r\n";
        return bytes;
    };
    const QString path = dir.filePath(QStringLiteral("start.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    QByteArray now = text('a');
    // For Created the path does not exist when DecodedAhead starts, so its first attempt finds
    // nothing.
    if (since != Since::Created)
        QVERIFY(writeBytes(path, now));
    const QByteArray next = text('b');
    QVERIFY(writeBytes(other, next));

    // Widened before the shift, because 1 << 31 does not fit an int.
    DecodedAhead ahead(path, qint64(1) << 31);
    ahead.wait();
    QString asked = path;
    switch (since) {
    case Since::Nothing:
        break;
    case Since::Replaced:
        // QFile::copy does not overwrite, so the old file must go first.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(other, path));
        now = next;
        break;
    case Since::Appended: {
        // The braces end this file's life at the break, which flushes the six added bytes before
        // ahead.read looks at the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write("more\r\n") == 6);
        now += "more\r\n";
        break;
    }
    case Since::Created:
        QVERIFY(writeBytes(path, now));
        break;
    case Since::OtherPath:
        // The text decoded ahead belongs to path and must not be handed out for another file.
        asked = other;
        now = next;
        break;
    }
    const std::optional<Utf8FileText> read = ahead.read(asked);
    QVERIFY(read);
    QVERIFY(read->text == QString::fromUtf8(now));
    // A second read is made afresh.
    const std::optional<Utf8FileText> again = ahead.read(asked);
    QVERIFY(again && again->text == read->text);
}

void tst_Stretches::aBufferFreedOnThePoolLeavesItsCopies()
{
    // Its pages are handed back before it goes, which a copy still held
    // elsewhere must not see.
    const QByteArray expected(qsizetype(16) << 20, 'x');
    QByteArray shared = expected;
    // Gives shared its own 16 MiB, apart from expected, so that the text compared against at the
    // end is not part of the experiment.
    shared.detach();
    // Copies of a QByteArray share one buffer. After the move into freeOnPool this copy still
    // refers to it, so its pages must keep their contents.
    const QByteArray copy = shared;
    freeOnPool(std::move(shared));
    // The other case: a buffer with a single owner.
    QByteArray alone = expected;
    alone.detach();
    freeOnPool(std::move(alone));
    // Without this wait the comparison could run before the pool has freed anything, and would
    // prove nothing.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(copy == expected);
}

QTEST_GUILESS_MAIN(tst_Stretches)
#include "tst_Stretches.moc"
