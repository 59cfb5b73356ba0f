// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/streamingCheck.h"

#include "../spell/SpellFixture.h"

#include "app/DocumentCodec.h"
#include "platform/CodePage.h"
#include "spell/Abbreviations.h"
#include "spell/DocumentCheck.h"
#include "spell/ProseWords.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>

// What check writes when the whole document is read, decoded and checked at
// once, built from the whole-text check and the whole-file decoder; the
// streamed output must be it byte for byte.
namespace {

// Checks that streamCheck(), which reads a device in pieces and checks the text in stretches,
// gives the result of a check of the whole text. For each CheckFormat, wholeOutput() builds the
// expected bytes and wholeListsAny() the expected entries flag, while streamed() runs the
// streaming side with a chosen piece size, number of workers and stretch length. The input comes
// from a QBuffer, which can seek, or from a PipeDevice, which cannot. The cases go from cuts
// chosen by hand through random texts to failing reads and an unusable temporary folder. The tests
// share one dictionary, which initTestCase() fills once.
QString escaped(const QString &entry)
{
    QString out = entry;
    // Backslashes are doubled first. If they came last, the ones just put in for CR and LF would
    // be doubled as well, and a line break could not be told from a backslash followed by a
    // letter.
    return out.replace(u'\\', QLatin1String("\\\\")).replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
}

// Puts the object together by hand, because QJsonDocument would sort the keys and choose its own
// spacing, and the comparison is by bytes. The percentage comes in as text, so that it can be a
// number or null.
QByteArray jsonObject(const QStringList &entries, qint32 tokens, const QByteArray &percent, qint32 dictionaryWords)
{
    return "{\"entries\": " + QJsonDocument(QJsonArray::fromStringList(entries)).toJson(QJsonDocument::Compact)
            + ", \"tokens\": " + QByteArray::number(tokens) + ", \"entries_count\": "
            + QByteArray::number(qint32(entries.size())) + ", \"percent\": " + percent
            + ", \"dictionary_words\": " + QByteArray::number(dictionaryWords) + "}\n";
}

QByteArray reportLines(const QString &report)
{
    // replace() changes the string it is called on, so it works on a copy. Each CR LF becomes a
    // single LF, and one more LF ends the last line.
    return toAnsi(QString(report).replace(QLatin1String("\r\n"), QLatin1String("\n")) + u'\n');
}

// Whether the whole-text check lists anything, which sets the exit status.
bool wholeListsAny(const QByteArray &bytes, Dictionary &dictionary, CheckFormat format)
{
    const QString text = decodeDocumentWithCrLf(bytes);
    // Lines and Json use the checkText() rules and the two prose formats the prose rules, the same
    // division as in wholeOutput(); the two functions have to stay in step.
    if (format == CheckFormat::Lines || format == CheckFormat::Json)
        return checkText(text, dictionary).entriesCount != 0;
    return !proseWrongWords(text, dictionary, Abbreviations::forDictionary(dictionary.path)).isEmpty();
}

QByteArray wholeOutput(const QByteArray &bytes, Dictionary &dictionary, CheckFormat format)
{
    const QString text = decodeDocumentWithCrLf(bytes);
    // lastIndex counts from zero, so a lastIndex of 17 means 18 words. Without a word list the
    // count is 0, whatever lastIndex holds.
    const qint32 words = dictionary.words ? dictionary.lastIndex + 1 : 0;
    if (format == CheckFormat::Lines || format == CheckFormat::Json) {
        const CheckResult result = checkText(text, dictionary);
        // An empty percent, as for a text without words, is written as null; otherwise it is
        // printed without decimals.
        if (format == CheckFormat::Json)
            return jsonObject(result.entries, result.tokens,
                              result.percent ? QByteArray::number(*result.percent, 'f', 0) : QByteArray("null"),
                              words);
        QString lines;
        for (const QString &entry : result.entries)
            lines += escaped(entry) + u'\n';
        // An empty report adds nothing at all. Passed through reportLines(), it would still leave
        // a line feed at the end of the output.
        return toAnsi(lines) + (result.report.isEmpty() ? QByteArray() : reportLines(result.report));
    }
    QStringList entries;
    for (const ProseWord &wrong : proseWrongWords(text, dictionary, Abbreviations::forDictionary(dictionary.path)))
        entries << wrong.word;
    // The prose rules return only the wrong words, so the number of words is counted separately
    // over the same text.
    const auto tokens = qint32(proseWordCount(text));
    const auto count = qint32(entries.size());
    if (format == CheckFormat::ProseJson)
        return jsonObject(entries, tokens,
                          tokens ? QByteArray::number(entriesPercent(count, tokens)) : QByteArray("null"), words);
    // Prose entries are written as they are, without escaped(), one to a line; this is a
    // difference from the Lines format.
    QByteArray out;
    for (const QString &entry : entries)
        out += toAnsi(entry) + '\n';
    // A text without words gets no report, which also keeps entriesPercent() from being called
    // with zero tokens.
    if (tokens)
        out += reportLines(checkReport(tokens, count, entriesPercent(count, tokens), words));
    return out;
}

// A pipe: read once, no seeking back, at most 64 KiB a read.
class PipeDevice : public QIODevice
{
public:
    // failAt is the number of bytes given out before reading fails; the default of -1 means that
    // it does not fail. The device opens itself, so a test can pass it on at once.
    explicit PipeDevice(QByteArray bytes, qint64 failAt = -1) : m_bytes(std::move(bytes)), m_failAt(failAt)
    {
        open(QIODevice::ReadOnly);
    }
    // Makes QIODevice treat this as a stream without seeking, so streamCheck() cannot go back to
    // bytes it has already taken.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        // The error comes only when the bytes before failAt have been handed out. With 800 bytes
        // and failAt 300, a large first read gives 300 bytes and the next one gives -1.
        if (m_failAt >= 0 && m_at >= m_failAt) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        // At most what a pipe's buffer holds, as a pipe gives it.
        qint64 n = qMin(qMin(size, qint64(65536)), qint64(m_bytes.size()) - m_at);
        // Shortens the read that would cross the failing position, so that the bytes before it
        // still arrive.
        if (m_failAt >= 0)
            n = qMin(n, m_failAt - m_at);
        std::memcpy(data, m_bytes.constData() + m_at, std::size_t(n));
        m_at += n;
        // At the end of the bytes n is 0, which reports that nothing is left without reporting an
        // error.
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
    qint64 m_failAt;
};

// Keeps what was written together with what streamCheck() returned, since the tests compare both.
struct Streamed
{
    QByteArray bytes;
    StreamedCheck outcome;
};

Streamed streamed(QIODevice &device, Dictionary &dictionary, CheckFormat format, qsizetype pieceBytes,
                  const StreamSplit &split)
{
    Streamed out;
    // The callback appends each block as it arrives, so the blocks must come in the order of the
    // text, also when several workers check it.
    out.outcome = streamCheck(device, dictionary, format, [&out](const QByteArray &bytes) { out.bytes += bytes; },
                              pieceBytes, split);
    return out;
}

constexpr CheckFormat allFormats[] = {CheckFormat::Lines, CheckFormat::Json, CheckFormat::Prose,
                                      CheckFormat::ProseJson};

const char *nameOf(CheckFormat format)
{
    switch (format) {
    case CheckFormat::Lines:
        return "lines";
    case CheckFormat::Json:
        return "json";
    case CheckFormat::Prose:
        return "prose";
    case CheckFormat::ProseJson:
        return "prose json";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a new format here.
    return "";
}

// Writes the byte order mark and then each 16-bit unit by itself, without joining surrogates, so a
// lone surrogate can be written too. The letter c, for instance, is 63 00 in little-endian order
// and 00 63 in big-endian.
QByteArray utf16(const QString &text, bool little)
{
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        bytes += little ? lo : hi;
        bytes += little ? hi : lo;
    }
    return bytes;
}

} // namespace

class tst_streamingCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pieceEndsWhereTheRulesLookAcross_data();
    void pieceEndsWhereTheRulesLookAcross();
    void generatedTextsInRandomPieces_data();
    void generatedTextsInRandomPieces();
    void longTextOnWorkersInRandomPieces();
    void proseCutsNeverFallInsideAWord_data();
    void proseCutsNeverFallInsideAWord();
    void proseTextsOnWorkersInRandomPieces_data();
    void proseTextsOnWorkersInRandomPieces();
    void readFailureIsToldAndNoReportWritten();
    void pipeReadAheadIsKeptInATemporaryFile_data();
    void pipeReadAheadIsKeptInATemporaryFile();
    void temporaryFileThatCannotBeMadeIsTold();

private:
    Dictionary m_dictionary;
};

void tst_streamingCheck::initTestCase()
{
    // Fixes the locale before the dictionary is made and the checks run, so the results do not
    // follow the settings of the machine.
    setSpellLocale(usLocale());
    // "teh" is left out on purpose of this list: the texts below use it as the word that must be
    // reported.
    m_dictionary = dictionaryOf({"end", "next", "the", "apple", "hour", "cat", "sun", "light", "pear", "year",
                                 "is", "green", "and", "walk", "magic", "café", "smile", "o'clock"});
}

void tst_streamingCheck::pieceEndsWhereTheRulesLookAcross_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("pieceBytes");

    const QByteArray words = "end. the apple teh pear";
    // Two bytes a piece cut the first word after "en", so a word has to be carried over from one
    // piece to the next.
    QTest::newRow("a token across the end") << words << 2;
    QTest::newRow("the end before a blank") << words << 4;
    QTest::newRow("the full stop and the next word") << QByteArray("end. the end. The end.\r\nthe") << 5;
    // The first six bytes are "x end.", so the piece stops right at the full stop, and the small
    // letter that makes it an error comes only later.
    QTest::newRow("the full stop alone") << QByteArray("x end. the") << 6;
    QTest::newRow("a and the next word") << QByteArray("a apple an hour A year an pear") << 2;
    // The first piece is "x a": whether the article is wrong depends on a word that has not been
    // read yet.
    QTest::newRow("a alone") << QByteArray("x a apple") << 3;
    QTest::newRow("the word after a") << QByteArray("a  apple a apple.") << 4;
    // The first piece ends between CR and LF, which must still count as one break. The text goes
    // on with CR CR and LF CR, which are no such pairs.
    QTest::newRow("a CR LF pair") << QByteArray("end\r\nthe teh\r\nx\r\rteh\n\rend") << 4;
    QTest::newRow("every byte a piece") << QByteArray("Teh. teh a apple\r\n end.\r\nNext") << 1;
    // The fourth byte is the first half of the é, so decoding has to wait for the next piece.
    QTest::newRow("a UTF-8 sequence") << QByteArray("caf\xC3\xA9 teh caf\xC3\xA9.") << 4;
    QTest::newRow("a four-byte sequence") << QByteArray("\xF0\x9F\x98\x80smile a \xF0\x9F\x98\x80") << 2;
    // Here the first piece holds only one of the three bytes of the paragraph separator.
    QTest::newRow("a paragraph separator") << QByteArray("end\xE2\x80\xA9\nthe \xE2\x80\xA9teh") << 4;
    QTest::newRow("an invalid byte at the end") << QByteArray("caf\xC3\xA9 end teh \xFF") << 3;
    // The last two bytes begin a sequence of three that never ends. The decoder has to notice this
    // at the end of the input and not go on waiting for the third byte.
    QTest::newRow("a sequence cut off by the end") << QByteArray("caf\xC3\xA9 end \xE2\x80") << 3;
    // The mark takes three bytes, so with one byte a piece it is complete only after the third
    // read, and nothing may be decoded before that.
    QTest::newRow("the UTF-8 mark") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9 teh") << 1;
    QTest::newRow("the UTF-8 mark, then an invalid byte") << QByteArray("\xEF\xBB\xBFteh end \x80") << 2;
    // Only the first mark is dropped. The first piece ends after one byte of the second mark,
    // which belongs to the text.
    QTest::newRow("a second mark is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFteh") << 4;
    QTest::newRow("Windows-1252 from the first byte") << QByteArray("\xE9t\xE9 caf\xE9 end.\r the") << 3;

    const QString text = QStringLiteral("a apple. the \U0001F600smile end\r\nthe\rx\u2029teh");
    for (const bool little : {true, false}) {
        const QByteArray bytes = utf16(text, little);
        const char *order = little ? "UTF-16LE" : "UTF-16BE";
        // Three bytes are the byte order mark and half of the first unit.
        QTest::addRow("%s, a unit cut", order) << bytes << 3;
        // Ends the first piece between the two halves of the smiley: 2 bytes of mark, 2 for each
        // unit before it and 2 for the high surrogate. The surrogate is at index 13, so this is 2
        // + 26 + 2 = 30.
        QTest::addRow("%s, a surrogate pair cut", order) << bytes << int(2 + 2 * text.indexOf(u'\xD83D') + 2);
        // sliced(2) takes off the mark that utf16() puts in front, as a second one would be text.
        // The "x" then leaves half a unit at the very end.
        QTest::addRow("%s, a lone surrogate and an odd byte at the end", order)
                << bytes + utf16(QStringLiteral("\xD83D"), little).sliced(2) + "x" << 2;
    }
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("one blank") << QByteArray(" ") << 1;
}

void tst_streamingCheck::pieceEndsWhereTheRulesLookAcross()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, pieceBytes);
    for (const CheckFormat format : allFormats) {
        const QByteArray expected = wholeOutput(bytes, m_dictionary, format);
        // Cut into stretches at every piece, and read through a pipe too.
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        // One worker and stretches of one character ask for a cut as often as possible, so each
        // rule that looks past a word is put to the test.
        const Streamed fromFile = streamed(file, m_dictionary, format, pieceBytes, {1, 1});
        QVERIFY2(fromFile.bytes == expected, nameOf(format));
        // The flag sets the exit status, so it must agree with the whole check even where the
        // output is already known to be equal.
        QCOMPARE(fromFile.outcome.entries, wholeListsAny(bytes, m_dictionary, format));
        QVERIFY(fromFile.outcome.readError.isEmpty());
        PipeDevice pipe(bytes);
        QVERIFY2(streamed(pipe, m_dictionary, format, pieceBytes, {1, 1}).bytes == expected, nameOf(format));
    }
}

void tst_streamingCheck::generatedTextsInRandomPieces_data()
{
    QTest::addColumn<quint32>("seed");
    // The seed is the row's name, so a failing text can be made again by running that row alone.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

namespace {

// Joins tokens with single blanks, each made of one to three pieces set side by side, so that
// "end." and "the" can run together as "end.the". One of the pieces is empty, which now and then
// leaves two blanks in a row.
QString randomText(QRandomGenerator &random, int tokens)
{
    static const QStringList pieces{
        "a", "A", "an", "AN", "the", "The", "end", "end.", "Next", "now", "apple", "pear", "hour", "year",
        "cats", "Cats.", "walked", "sunlight", "Helo,", "teh", "Teh.", "o'clock", "21st", "32768", "10:30",
        "john@example.com", "www.example.com", "http://x.org", "café", "Über", "‘the’", "“apple”,", "\r\n",
        "\r", "\n", "\t", ".", "--", "\u00e9", "\U0001F600", "smile", "\u2029", "\u00a0", "", "\\", "'s"};
    QString text;
    for (int k = 0; k < tokens; ++k) {
        if (k > 0)
            text += u' ';
        const int count = 1 + int(random.bounded(3));
        for (int p = 0; p < count; ++p)
            text += pieces[qsizetype(random.bounded(quint32(pieces.size())))];
    }
    return text;
}

// The text in one of the encodings a document comes in, now and then with
// a byte that makes its UTF-8 invalid.
QByteArray randomlyEncoded(QRandomGenerator &random, const QString &text)
{
    // Cases 4 and 5 both fall to the default, so plain UTF-8 comes up twice as often as each of
    // the other forms.
    switch (random.bounded(6)) {
    case 0:
        return utf16(text, true);
    case 1:
        return utf16(text, false);
    case 2:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case 3: {
        QByteArray bytes = text.toUtf8();
        // The byte 0xFF occurs in no valid UTF-8, so one of them makes the whole text invalid
        // wherever it lands. The bound is size + 1 because it may also go after the last byte.
        bytes.insert(qsizetype(random.bounded(quint32(bytes.size() + 1))), '\xFF');
        return bytes;
    }
    default:
        return text.toUtf8();
    }
}

} // namespace

void tst_streamingCheck::generatedTextsInRandomPieces()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QByteArray bytes = randomlyEncoded(random, randomText(random, 1 + int(random.bounded(400))));
    for (const CheckFormat format : allFormats) {
        // Piece and stretch sizes are drawn anew for each format, from 1 to 64 bytes and from 1 to
        // 200 characters. The generator goes on from the text above, so the seed settles them as
        // well.
        const qsizetype pieceBytes = 1 + random.bounded(64);
        const StreamSplit split{1, 1 + random.bounded(200)};
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        const Streamed out = streamed(file, m_dictionary, format, pieceBytes, split);
        // The sizes are part of the message, because a failure may show up only with this pair of
        // them.
        QVERIFY2(out.bytes == wholeOutput(bytes, m_dictionary, format),
                 qPrintable(QStringLiteral("%1, pieces of %2 bytes, stretches of %3 characters")
                                .arg(QLatin1String(nameOf(format)))
                                .arg(pieceBytes)
                                .arg(split.windowChars)));
    }
}

// Long enough for the workers to take the stretches side by side.
void tst_streamingCheck::longTextOnWorkersInRandomPieces()
{
    QRandomGenerator random(7);
    const QString text = randomText(random, 30000);
    // Makes sure that there is enough to share out: stretches are asked for at 3199 characters at
    // most, so the text is more than 30 times as long as one.
    QVERIFY(text.size() > 100000);
    // The same text in two encodings, so that the cuts in the bytes fall at different characters
    // while the checked text stays the same.
    for (const QByteArray &bytes : {text.toUtf8(), utf16(text, true)}) {
        for (const CheckFormat format : allFormats) {
            const qsizetype pieceBytes = 500 + random.bounded(5000);
            const StreamSplit split{4, 200 + random.bounded(3000)};
            QBuffer file;
            file.setData(bytes);
            file.open(QIODevice::ReadOnly);
            const Streamed out = streamed(file, m_dictionary, format, pieceBytes, split);
            QVERIFY2(out.bytes == wholeOutput(bytes, m_dictionary, format), nameOf(format));
        }
    }
}

// Whatever the prose rules read as one word, one check must see whole: cut
// in two, its pieces would be counted as two words and read apart (21st as
// 21 and st, o'clock as o' and clock, an address as two).
void tst_streamingCheck::proseCutsNeverFallInsideAWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("hyphens") << QStringLiteral("dpkg-deb green-apple teh-pear end--the -walk-");
    QTest::newRow("slashes") << QStringLiteral("and/or apple/teh /pear/ a/b");
    QTest::newRow("dots") << QStringLiteral("foo.bar end.the teh.apple ... e.g.");
    QTest::newRow("quotes") << QStringLiteral("\u201Capple\u201D \u2018teh\u2019 'green' \u00ABpear\u00BB \u201Ethe\u201C");
    QTest::newRow("apostrophes") << QStringLiteral("o'clock cat's CDs the\u2019s \u2019twas o\u2019clock");
    QTest::newRow("numbers and dates")
            << QStringLiteral("1,000 10:30 2024-01-02 21st $5 50% 1990s -3.5 +1/2 12'S 3rd.");
    QTest::newRow("addresses") << QStringLiteral("john@example.com www.example.com http://x.org/teh");
    QTest::newRow("characters beyond ASCII") << QStringLiteral("caf\u00E9 \u00DCber \U0001F600smile \u00E9 a\U0001F600b");
    // Besides ordinary blanks and breaks, this has a no-break space, an em space and a paragraph
    // separator, places where a stretch might end between words.
    QTest::newRow("white space of every kind")
            << QStringLiteral("apple\r\nteh\tpear\u00A0the\u2003end\u2029green\r\rcat\n\nsun");
}

void tst_streamingCheck::proseCutsNeverFallInsideAWord()
{
    QFETCH(QString, text);
    const QByteArray bytes = text.toUtf8();
    for (const CheckFormat format : {CheckFormat::Prose, CheckFormat::ProseJson}) {
        const QByteArray expected = wholeOutput(bytes, m_dictionary, format);
        for (const int workers : {1, 4}) {
            for (const qsizetype pieceBytes : {1, 2, 3, 5, 8}) {
                // Trying each length from 1 to 24 moves the wanted cut through the words a
                // character at a time. With both formats, two worker counts and five piece sizes
                // this makes 480 runs for each row.
                for (qsizetype window = 1; window <= 24; ++window) {
                    QBuffer file;
                    file.setData(bytes);
                    file.open(QIODevice::ReadOnly);
                    const Streamed out = streamed(file, m_dictionary, format, pieceBytes, {workers, window});
                    QVERIFY2(out.bytes == expected,
                             qPrintable(QStringLiteral("%1, %2 workers, pieces of %3 bytes, stretches of %4")
                                            .arg(QLatin1String(nameOf(format)))
                                            .arg(workers)
                                            .arg(pieceBytes)
                                            .arg(window)));
                    // A word cut in two could also turn a clean text into one with entries, so the
                    // flag is compared on each run.
                    QCOMPARE(out.outcome.entries, wholeListsAny(bytes, m_dictionary, format));
                }
            }
        }
    }
}

void tst_streamingCheck::proseTextsOnWorkersInRandomPieces_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

namespace {

// Words the prose rules read in pieces or as a whole, run together with
// the blanks between them or without.
QString randomProse(QRandomGenerator &random, int words)
{
    static const QStringList pieces{
        "apple", "teh", "-", "/", ".", "--", "1,000", "10:30", "2024-01-02", "21st", "$5", "50%", "1990s",
        "o'clock", "o\u2019clock", "cat's", "CDs", "\u201C", "\u201D", "\u2018", "\u2019", "'", "\u00AB",
        "www.example.com", "john@example.com", "caf\u00E9", "\U0001F600", "smile", " ", "  ", "\r\n", "\t",
        "\u00A0", "\u2029", "\r", "\n", "green", "walked", "Helo,", "a", "\\"};
    QString text;
    for (int k = 0; k < words; ++k) {
        // Half of the time no blank is put in front, so neighbours such as "21st" and "-" grow
        // into longer runs that the prose rules must see whole.
        if (random.bounded(2) == 0)
            text += u' ';
        text += pieces[qsizetype(random.bounded(quint32(pieces.size())))];
    }
    return text;
}

} // namespace

void tst_streamingCheck::proseTextsOnWorkersInRandomPieces()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QByteArray bytes = randomlyEncoded(random, randomProse(random, 200 + int(random.bounded(4000))));
    for (const CheckFormat format : {CheckFormat::Prose, CheckFormat::ProseJson}) {
        const QByteArray expected = wholeOutput(bytes, m_dictionary, format);
        const qsizetype pieceBytes = 1 + random.bounded(300);
        // Values in braces are evaluated from left to right, so the workers, 1 to 6, are drawn
        // before the stretch length, 1 to 400, and a seed gives the same split each time.
        const StreamSplit split{1 + int(random.bounded(6)), 1 + random.bounded(400)};
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        QVERIFY2(streamed(file, m_dictionary, format, pieceBytes, split).bytes == expected,
                 qPrintable(QStringLiteral("%1, %2 workers, pieces of %3 bytes, stretches of %4")
                                .arg(QLatin1String(nameOf(format)))
                                .arg(split.workers)
                                .arg(pieceBytes)
                                .arg(split.windowChars)));
        // The buffer has been read to its end, so the pipe is a fresh device over the same bytes
        // and must lead to the same output.
        PipeDevice pipe(bytes);
        QVERIFY2(streamed(pipe, m_dictionary, format, pieceBytes, split).bytes == expected, nameOf(format));
    }
}

void tst_streamingCheck::readFailureIsToldAndNoReportWritten()
{
    const QByteArray bytes = QByteArray("teh end ").repeated(100);
    // The text is 800 bytes long and reading fails after 300, well after the first pieces of 64
    // bytes have been taken.
    PipeDevice pipe(bytes, 300);
    const Streamed out = streamed(pipe, m_dictionary, CheckFormat::Lines, 64, {1, 16});
    QCOMPARE(out.outcome.readError, QStringLiteral("Input/output error"));
    // Entries found before the failure may have been written, but a report would give counts for
    // only part of the text as if they were for all of it.
    QVERIFY(!out.bytes.contains("words checked"));
}

// From the first byte above 0x7F a pipe is read ahead to settle the
// encoding, through a temporary file: read again from it, then from the
// pipe, the text is the file's.
void tst_streamingCheck::pipeReadAheadIsKeptInATemporaryFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Longer than a read ahead's chunk, so that the file takes two.
    const QByteArray middle = QByteArray("the apple teh pear end. ").repeated(45000);
    // What follows the invalid byte is still in the pipe when it is found.
    QTest::newRow("an invalid byte late")
            << "caf\xC3\xA9 " + middle + "\xFF " + QByteArray("teh caf\xC3\xA9 end ").repeated(10000);
    // 0xE9 opens a three-byte sequence in UTF-8, and nothing follows it. Only the end of the
    // input, more than a million bytes on, settles that the text is not UTF-8.
    QTest::newRow("an invalid byte at the end") << "caf\xC3\xA9 " + middle + "\xE9";
    QTest::newRow("valid to the end") << "caf\xC3\xA9 " + middle + "caf\xC3\xA9";
    QTest::newRow("a sequence cut by the end") << "caf\xC3\xA9 " + middle + "\xE2\x80";
    // A blank cannot continue the sequence that 0xE9 opens, so here the encoding is settled within
    // the first few bytes.
    QTest::newRow("an invalid byte in the first piece") << "caf\xE9 teh " + middle;
}

// The file's output is the whole text's (the tests above): the pipe's must
// be the file's.
void tst_streamingCheck::pipeReadAheadIsKeptInATemporaryFile()
{
    QFETCH(QByteArray, bytes);
    for (const CheckFormat format : {CheckFormat::Lines, CheckFormat::Prose}) {
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        const Streamed fromFile = streamed(file, m_dictionary, format, 4096, {4, 3000});
        // Without this check, two outputs that both lack the report would compare as equal and the
        // test would pass.
        QVERIFY(fromFile.bytes.contains("words checked"));
        PipeDevice pipe(bytes);
        const Streamed fromPipe = streamed(pipe, m_dictionary, format, 4096, {4, 3000});
        QVERIFY(fromPipe.outcome.readError.isEmpty());
        QVERIFY2(fromPipe.bytes == fromFile.bytes, nameOf(format));
    }
}

// Where no temporary file can be made, a pipe that needs one is a read
// error that names the folder; one that needs none, and a file, are
// checked as ever.
void tst_streamingCheck::temporaryFileThatCannotBeMadeIsTold()
{
    // A file where the folder should be: no file can be made in it, even
    // by a user whom no folder's mode stops.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("a file"));
    QFile notAFolder(missing);
    // Opening for writing creates the file, which then takes the place where a folder is expected.
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QByteArray was = qgetenv("TMPDIR");
    // Has to come after the QTemporaryDir above is made, since that needs a working temporary
    // folder itself.
    qputenv("TMPDIR", QFile::encodeName(missing));
    // The guard puts the variable back however the function ends, also when a QVERIFY returns
    // early, so that later code in the process gets its temporary folder again.
    const auto restore = qScopeGuard([&was] { qputenv("TMPDIR", was); });
    // Makes sure that Qt really looks at the new path; otherwise a temporary file could still be
    // made and the test would show nothing.
    QCOMPARE(QDir::tempPath(), QFileInfo(missing).canonicalFilePath());

    // The valid é comes first and raises the question of the encoding, while the byte that answers
    // it is the last one, so the pipe has to be read ahead.
    const QByteArray needsOne = "caf\xC3\xA9 teh end \xFF";
    PipeDevice pipe(needsOne);
    const Streamed failed = streamed(pipe, m_dictionary, CheckFormat::Lines, 4, {1, 16});
    QVERIFY2(failed.outcome.readError.contains(QDir::tempPath()), qPrintable(failed.outcome.readError));
    QVERIFY2(failed.outcome.readError.contains(QStringLiteral("temporary file")), qPrintable(failed.outcome.readError));
    QVERIFY(!failed.bytes.contains("words checked"));

    // Neither text needs the file: the first has no byte above 0x7F, and in the second the blank
    // after 0xE9 rules out UTF-8 at once.
    for (const QByteArray &bytes : {QByteArray("teh end apple"), QByteArray("caf\xE9 teh end")}) {
        PipeDevice ascii(bytes);
        const Streamed out = streamed(ascii, m_dictionary, CheckFormat::Lines, 4, {1, 16});
        QVERIFY(out.outcome.readError.isEmpty());
        QVERIFY(out.bytes == wholeOutput(bytes, m_dictionary, CheckFormat::Lines));
    }
    QBuffer file;
    file.setData(needsOne);
    file.open(QIODevice::ReadOnly);
    // These are the bytes that failed through the pipe. A buffer can be read again from the start,
    // so it needs no temporary file and gives the full output.
    QVERIFY(streamed(file, m_dictionary, CheckFormat::Lines, 4, {1, 16}).bytes
            == wholeOutput(needsOne, m_dictionary, CheckFormat::Lines));
}

QTEST_GUILESS_MAIN(tst_streamingCheck)
#include "tst_streamingCheck.moc"
