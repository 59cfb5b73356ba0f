// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentCodec.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The obvious way, step by step: line breaks made CR LF in the bytes, the
// bytes decoded as a document, paragraph separators made CR LF.
QString byTheSteps(const QByteArray &bytes)
{
    QByteArray unified;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // For CR CR LF the first CR writes a pair, the second is skipped and the LF writes the
        // other pair, two breaks in all. The bounds test lets a CR at the very end count as a
        // break of its own.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF that follows writes the pair
        unified += (bytes[i] == '\r' || bytes[i] == '\n') ? QByteArray("\r\n") : QByteArray(1, bytes[i]);
    }
    // Separators are replaced after decoding, not in the bytes: E2 80 A9 is a paragraph separator
    // only if the whole text is valid UTF-8, and otherwise three Windows-1252 characters.
    return decodeDocument(unified).text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

} // namespace

// Holds decodeDocumentWithCrLf, which does everything in one call, against the slow byTheSteps.
// The table gives the expected text for both, so a mistake the two share still shows. The random
// run then compares them with each other on mixtures the table does not list.
class tst_DocumentLineBreaks : public QObject
{
    Q_OBJECT

private slots:
    void breaksBecomeCrLfWhileDecoding_data();
    void breaksBecomeCrLfWhileDecoding();
    void agreesWithTheStepByStepWay();
};

void tst_DocumentLineBreaks::breaksBecomeCrLfWhileDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("lone LF, lone CR, CR LF")
            << QByteArray("a\nb\rc\r\nd") << QStringLiteral("a\r\nb\r\nc\r\nd");
    QTest::newRow("CR CR LF is two breaks") << QByteArray("\r\r\n") << QStringLiteral("\r\n\r\n");
    QTest::newRow("LF CR is two breaks") << QByteArray("\n\r") << QStringLiteral("\r\n\r\n");
    QTest::newRow("CR at the end") << QByteArray("abc\r") << QStringLiteral("abc\r\n");
    // The pair split across the eight-byte steps of the ASCII run.
    QTest::newRow("CR LF across a step") << QByteArray("abcdefg\r\nhijklmnop")
                                         << QStringLiteral("abcdefg\r\nhijklmnop");
    // The LF is the eighth byte here, and in the row before it is the ninth, parted from its CR.
    QTest::newRow("LF last of a step") << QByteArray("abcdefg\nhijklmno")
                                       << QStringLiteral("abcdefg\r\nhijklmno");
    QTest::newRow("paragraph separator")
            << QByteArray("one\xe2\x80\xa9two") << QStringLiteral("one\r\ntwo");
    // Only U+2029 becomes CR LF. U+2028 is kept as a character.
    QTest::newRow("line separator stays")
            << QByteArray("one\xe2\x80\xa8two") << QStringLiteral("one\u2028two");
    // The two-byte character fills bytes 6 and 7, the three-byte one 8 to 10 and the four-byte one
    // 11 to 14, counted from 0.
    QTest::newRow("two, three and four bytes across steps")
            << QByteArray("abcdef\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z")
            << QStringLiteral("abcdef\u00e9\u20ac\U0001F600z");
    QTest::newRow("byte order mark left out") << QByteArray("\xef\xbb\xbfhi\n")
                                              << QStringLiteral("hi\r\n");
    // E9 before a line break is not valid UTF-8, so the whole text is read as Windows-1252 and the
    // mark's three bytes stay as three characters.
    QTest::newRow("byte order mark, then not UTF-8")
            << QByteArray("\xef\xbb\xbfhi\xe9\n") << QStringLiteral("\u00ef\u00bb\u00bfhi\u00e9\r\n");
    QTest::newRow("a byte order mark inside is text") << QByteArray("a\xef\xbb\xbf")
                                                      << QStringLiteral("a\ufeff");
    QTest::newRow("noncharacters are valid") << QByteArray("\xef\xbf\xbe\xef\xb7\x90")
                                             << QStringLiteral("\ufffe\ufdd0");
    QTest::newRow("highest code point") << QByteArray("\xf4\x8f\xbf\xbf")
                                        << QStringLiteral("\U0010FFFF");
    // The length is given because a literal taken without it would end at the NUL.
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();

    // Not UTF-8: every byte is one Windows-1252 character, breaks still CR LF.
    QTest::newRow("Windows-1252 with breaks")
            << QByteArray("caf\xe9\nok\r\x93q\x94\r\n")
            << QStringLiteral("caf\u00e9\r\nok\r\n\u201cq\u201d\r\n");
    QTest::newRow("cut at the end") << QByteArray("ab\xe2\x82") << QStringLiteral("ab\u00e2\u201a");
    QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QStringLiteral("\u00c0\u00af");
    // These bytes would spell U+07FF, which fits in two bytes, so the longer form is not valid
    // UTF-8.
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x9f\xbf")
                                          << QStringLiteral("\u00e0\u0178\u00bf");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80")
                                       << QStringLiteral("\u00ed\u00a0\u20ac");
    // The bytes would spell U+110000. Byte 90 has no Windows-1252 character and comes out as
    // U+0090.
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                    << QStringLiteral("\u00f4\u0090\u20ac\u20ac");
    QTest::newRow("lone continuation") << QByteArray("a\x80") << QStringLiteral("a\u20ac");
    // The LF parts the three bytes of a paragraph separator, so they are not UTF-8 and only the LF
    // becomes a break.
    QTest::newRow("separator bytes cut by a break")
            << QByteArray("\xe2\x80\n\xa9") << QStringLiteral("\u00e2\u20ac\r\n\u00a9");
}

void tst_DocumentLineBreaks::breaksBecomeCrLfWhileDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeDocumentWithCrLf(bytes), text);
    QCOMPARE(byTheSteps(bytes), text);
}

// Texts pieced together from fragments that sit at the edges of the rules:
// valid and broken sequences, every kind of break, ASCII runs of lengths
// that move the rest across the eight-byte steps.
void tst_DocumentLineBreaks::agreesWithTheStepByStepWay()
{
    // The order matters: the first twelve fragments are valid UTF-8, and
    // agreesWithTheStepByStepWay picks from those alone in every other round. A new valid fragment
    // among them means raising that 12, and a broken one belongs after them.
    const QList<QByteArray> fragments = {
        "a", "abcdefg", "\r", "\n", "\r\n", "\xe2\x80\xa9", "\xe2\x80\xa8", "\xc3\xa9",
        "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xef\xbb\xbf", "\xef\xbf\xbf", "\xc3", "\xe2\x82",
        "\x80", "\xc0\x80", "\xed\xa0\x80", "\xed\x9f\xbf", "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80",
        "\xff", " ", "\x93x\x94",
    };
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        // The upper bound is left out, so a text has 1 to 23 pieces.
        const int pieces = random.bounded(1, 24);
        // Most texts valid UTF-8, so the one-pass way is taken to its end.
        const qsizetype usable = round % 2 ? fragments.size() : 12;
        for (int i = 0; i < pieces; ++i)
            bytes += fragments[random.bounded(usable)];
        const QString expected = byTheSteps(bytes);
        if (decodeDocumentWithCrLf(bytes) != expected)
            QFAIL(qPrintable(QStringLiteral("differs for %1").arg(QString::fromLatin1(bytes.toHex(' ')))));
    }
}

QTEST_GUILESS_MAIN(tst_DocumentLineBreaks)
#include "tst_DocumentLineBreaks.moc"
