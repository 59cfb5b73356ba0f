// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/IndexableText.h"
#include "dictionary/mdArrayfunctions.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/RuntimeError.h"

#include <QTest>

namespace {

// What splitting text and indexing its words says, the reference the
// refusal before the split must agree with: empty when all goes well.
QString indexFailure(const QByteArray &text, const QByteArray &sep)
{
    WordArray words = splitDictionaryText(text, sep);
    // The last piece is dropped below, so fewer than two leave nothing to index.
    if (words->size() < 2)
        return QString();
    // The last piece is what follows the last separator: empty for "apple\r\n", "pear" for
    // "apple\r\npear". Kept, it would make every properly ended list fail for an empty word.
    words->pop_back();
    WordIndex index;
    try {
        BuildWordIndex(words, index);
    } catch (const RuntimeError &error) {
        return error.Description;
    }
    return QString();
}

// Gives the outcome in the same form as indexFailure(), so that the two can be compared directly.
QString refusal(const QByteArray &text, const QByteArray &sep)
{
    try {
        refuseUnindexableText(text, sep);
    } catch (const RuntimeError &error) {
        return error.Description;
    }
    return QString();
}

} // namespace

// Each row runs the early refusal and the real split and index on the same text, and both must
// come to the same result.
class tst_IndexableText : public QObject
{
    Q_OBJECT

private slots:
    void refusesWhatTheIndexWouldRefuse_data();
    void refusesWhatTheIndexWouldRefuse();
};

void tst_IndexableText::refusesWhatTheIndexWouldRefuse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("sep");
    QTest::addColumn<bool>("refused");
    QTest::newRow("words") << QByteArray("apple\r\npear\r\n") << QByteArray("\r\n") << false;
    QTest::newRow("last word without separator") << QByteArray("apple\r\npear") << QByteArray("\r\n") << false;
    QTest::newRow("empty first word") << QByteArray("\r\napple\r\n") << QByteArray("\r\n") << true;
    QTest::newRow("empty word inside") << QByteArray("apple\r\n\r\npear\r\n") << QByteArray("\r\n") << true;
    // Splits into "apple" and two empty pieces; only the last is dropped, so an empty word stays
    // at position 1.
    QTest::newRow("empty word at the end") << QByteArray("apple\r\n\r\n") << QByteArray("\r\n") << true;
    QTest::newRow("only separators") << QByteArray("\r\n\r\n\r\n") << QByteArray("\r\n") << true;
    // Two empty pieces, of which one remains.
    QTest::newRow("one separator") << QByteArray("\r\n") << QByteArray("\r\n") << true;
    // The separator matches from the second CR, which leaves the word "a\r".
    QTest::newRow("lone CR is part of a word") << QByteArray("a\r\r\nb\r\n") << QByteArray("\r\n") << false;
    QTest::newRow("single-byte separator") << QByteArray("a,,b,") << QByteArray(",") << true;
    // The split takes a separator from the left, without overlap: "---"
    // is one separator and a word "-".
    QTest::newRow("overlapping separator, no empty word") << QByteArray("a---b--") << QByteArray("--") << false;
    // Two separators side by side, with an empty word between "a" and "b".
    QTest::newRow("overlapping separator, empty word") << QByteArray("a----b--") << QByteArray("--") << true;
    // Long enough for the search's sixteen-byte steps and its tail.
    const QByteArray line = "abcdefghij\r\n";
    // Nine lines of 12 bytes make 108: six steps of sixteen and a tail of twelve.
    QTest::newRow("long list") << line.repeated(9) << QByteArray("\r\n") << false;
    QTest::newRow("empty word inside a long list")
        << line.repeated(5) + "\r\n" + line.repeated(4) << QByteArray("\r\n") << true;
    // The doubled separator fills bytes 106 to 109, within the tail that starts at 96.
    QTest::newRow("empty word at the end of a long list")
        << line.repeated(9) + "\r\n" << QByteArray("\r\n") << true;
    QTest::newRow("empty text") << QByteArray() << QByteArray("\r\n") << false;
    QTest::newRow("empty separator") << QByteArray("a,b") << QByteArray() << false;
}

void tst_IndexableText::refusesWhatTheIndexWouldRefuse()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, sep);
    QFETCH(bool, refused);
    const QString expected = indexFailure(text, sep);
    // Checks the row's own expectation against the real index first, so that a wrong row is not
    // blamed on the refusal.
    QCOMPARE(!expected.isEmpty(), refused);
    // The message gives the position of the empty word, so both ways must also stop at the same
    // word.
    QCOMPARE(refusal(text, sep), expected);
}

QTEST_GUILESS_MAIN(tst_IndexableText)
#include "tst_IndexableText.moc"
