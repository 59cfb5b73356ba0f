// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/mdArrayfunctions.h"
#include "platform/RuntimeError.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

namespace {

WordArray listOf(const QList<QByteArray> &words)
{
    return WordList(words);
}

// The hash spelled out the long way: the bytes copied into a zero-padded
// array of little-endian 32-bit values v(0..K), folded with their counters.
qint32 referenceHash(const QByteArray &word)
{
    if (word.isEmpty())
        return -1;
    const qsizetype k = word.size() / 4 + 1;
    std::vector<quint32> v(std::size_t(k + 1), 0);
    for (qsizetype j = 0; j < word.size(); ++j)
        v[std::size_t(j / 4)] |= quint32(uchar(word[j])) << (8 * (j % 4));
    quint32 h = 0;
    for (qsizetype i = 0; i <= k; ++i)
        h = h ^ v[std::size_t(i)] ^ quint32(i);
    return qint32(h & 0x7fffffffu);
}

} // namespace

class tst_mdArrayfunctions : public QObject
{
    Q_OBJECT

private slots:
    void hashWord_data();
    void hashWord();
    void hashWordMatchesTheWordArrayFoldForEveryLength();
    void charCountLimitsTheHashedBytes_data();
    void charCountLimitsTheHashedBytes();
    void negativeCharCountOtherThanWholeWordIsRefused();

    void oneWordTableHasFourSlotsWithTheWordInItsHashSlot();
    void collidingWordsProbeOnAndWrapAround();
    void tableIsTheOnePlainRulesBuild_data();
    void tableIsTheOnePlainRulesBuild();
    void buildRefusesAnEmptyWordAndKeepsTheOldTable();
    void buildRefusesAListNeverCreated();

    void findWord_data();
    void findWord();
    void findWordBeforeAnyTableFails();
    void findWordBuildsATableWithoutSlotsInPassing();
    void findWordSettlesAFailedBuildAs20();
    void findWordReturnsTheLowerOfTwoEqualWords();
    void findWordSurvivesATableThatDoesNotFitTheList();
    void findWordFindsEveryWordOfALargeList();

    void wordListRefusesASpanOutsideItsText_data();
    void wordListRefusesASpanOutsideItsText();
};

void tst_mdArrayfunctions::hashWord_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("hash");
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("one letter") << QByteArray("a") << 96;
    QTest::newRow("four letters") << QByteArray("abcd") << 1684234850;
    QTest::newRow("ten letters") << QByteArray("dictionary") << 353206143;
    // 0xff bytes fill the top bit of v(0); the result never keeps it.
    QTest::newRow("top bit cleared") << QByteArray("\xff\xff\xff\xff") << 0x7ffffffc;
    // A byte above 0x7f is unsigned: sign extension would flip v(0)'s upper bytes.
    QTest::newRow("high byte") << QByteArray("\xe9") << (0xe9 ^ 1);
}

void tst_mdArrayfunctions::hashWord()
{
    QFETCH(QByteArray, word);
    QFETCH(int, hash);
    QCOMPARE(HashWord(word), hash);
}

void tst_mdArrayfunctions::hashWordMatchesTheWordArrayFoldForEveryLength()
{
    // Lengths 1 to 40 cover every remainder modulo 4 and so every shape of
    // the last value of v and of the counter fold.
    QRandomGenerator random(7);
    for (int length = 1; length <= 40; ++length) {
        QByteArray word(length, Qt::Uninitialized);
        for (char &c : word)
            c = char(random.bounded(1, 256));
        QCOMPARE(HashWord(word), referenceHash(word));
    }
}

void tst_mdArrayfunctions::charCountLimitsTheHashedBytes_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("charCount");
    QTest::addColumn<QByteArray>("hashedLike");
    QTest::newRow("whole word") << QByteArray("dictionary") << -1 << QByteArray("dictionary");
    QTest::newRow("four of ten") << QByteArray("dictionary") << 4 << QByteArray("dict");
    QTest::newRow("one of ten") << QByteArray("dictionary") << 1 << QByteArray("d");
    QTest::newRow("exactly the length") << QByteArray("abcd") << 4 << QByteArray("abcd");
    QTest::newRow("beyond the length") << QByteArray("abcd") << 99 << QByteArray("abcd");
}

void tst_mdArrayfunctions::charCountLimitsTheHashedBytes()
{
    QFETCH(QByteArray, word);
    QFETCH(int, charCount);
    QFETCH(QByteArray, hashedLike);
    QCOMPARE(HashWord(word, charCount), HashWord(hashedLike));
}

void tst_mdArrayfunctions::negativeCharCountOtherThanWholeWordIsRefused()
{
    // Zero characters: v holds zeros only, and the counters 0 and 1 remain.
    QCOMPARE(HashWord("abc", 0), 1);
    QVERIFY_THROWS_EXCEPTION(RuntimeError, HashWord("abc", -2));
    // The empty word answers -1 before the count is looked at.
    QCOMPARE(HashWord(QByteArray(), -2), -1);
}

void tst_mdArrayfunctions::oneWordTableHasFourSlotsWithTheWordInItsHashSlot()
{
    const WordArray words = listOf({"dictionary"});
    WordIndex index;
    BuildWordIndex(words, index);
    QVERIFY(index);
    // 353206143 modulo 4 is 3.
    const std::vector<qint32> expected{emptySlot, emptySlot, emptySlot, 0};
    QCOMPARE(*index, expected);
}

void tst_mdArrayfunctions::collidingWordsProbeOnAndWrapAround()
{
    // "a" hashes to 96 and "i" to 104: both to slot 0 of 8, so "i" takes
    // the next slot.
    const WordArray words = listOf({"a", "i"});
    WordIndex index;
    BuildWordIndex(words, index);
    const std::vector<qint32> expected{0, 1, emptySlot, emptySlot,
                                       emptySlot, emptySlot, emptySlot, emptySlot};
    QCOMPARE(*index, expected);
    QCOMPARE(FindWord(words, index, "i"), 1);
    QCOMPARE(FindWord(words, index, "a"), 0);

    // 353206143 % 16 is 15, the last slot: the three copies after the first
    // wrap round to slots 0, 1 and 2.
    const WordArray same = listOf({"dictionary", "dictionary", "dictionary", "dictionary"});
    WordIndex wrapped;
    BuildWordIndex(same, wrapped);
    std::vector<qint32> wrappedExpected(16, emptySlot);
    wrappedExpected[15] = 0;
    wrappedExpected[0] = 1;
    wrappedExpected[1] = 2;
    wrappedExpected[2] = 3;
    QCOMPARE(*wrapped, wrappedExpected);
    // A miss whose probe starts on the last slot wraps too and ends at slot 3.
    QCOMPARE(FindWord(same, wrapped, "ionadictry"), -1);
}

void tst_mdArrayfunctions::tableIsTheOnePlainRulesBuild_data()
{
    QTest::addColumn<int>("words");
    for (int n : {1, 2, 3, 5, 17, 255, 256, 1000, 4099, 65537})
        QTest::addRow("%d words", n) << n;
}

// Every word in its home slot (the hash modulo the slot count) or the next
// free one after it, in list order; the build reduces without a division.
void tst_mdArrayfunctions::tableIsTheOnePlainRulesBuild()
{
    QFETCH(int, words);
    QRandomGenerator random{quint32(words)};
    std::vector<QByteArray> list;
    for (int i = 0; i < words; ++i) {
        QByteArray word(1 + int(random.bounded(12)), Qt::Uninitialized);
        for (char &c : word)
            c = char(1 + random.bounded(255));
        list.push_back(word);
    }
    const quint32 slotCount = quint32(4 * words);
    std::vector<qint32> expected(slotCount, emptySlot);
    for (int i = 0; i < words; ++i) {
        quint32 at = quint32(referenceHash(list[std::size_t(i)])) % slotCount;
        while (expected[at] != emptySlot)
            at = (at + 1) % slotCount;
        expected[at] = i;
    }
    const WordArray array = WordList(list);
    WordIndex index;
    BuildWordIndex(array, index);
    QCOMPARE(*index, expected);
    // Short random words repeat; a lookup finds the first of them.
    QHash<QByteArray, qint32> first;
    for (int i = words - 1; i >= 0; --i)
        first[list[std::size_t(i)]] = i;
    for (int i = 0; i < words; i += 1 + words / 50)
        QCOMPARE(FindWord(array, index, list[std::size_t(i)]), first[list[std::size_t(i)]]);
}

void tst_mdArrayfunctions::buildRefusesAnEmptyWordAndKeepsTheOldTable()
{
    const WordArray good = listOf({"dictionary"});
    WordIndex index;
    BuildWordIndex(good, index);
    const WordIndex before = index;

    const WordArray withEmpty = listOf({"apple", "", "pear"});
    try {
        BuildWordIndex(withEmpty, index);
        QFAIL("an empty word was indexed");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, RuntimeErrors::indexOutOfRange);
        QVERIFY(!error.Description.isEmpty());
    }
    QCOMPARE(index, before);
}

void tst_mdArrayfunctions::buildRefusesAListNeverCreated()
{
    WordIndex index;
    try {
        BuildWordIndex(std::nullopt, index);
        QFAIL("a list never created was indexed");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, RuntimeErrors::indexOutOfRange);
    }
    QVERIFY(!index);
}

void tst_mdArrayfunctions::findWord_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("result");
    QTest::newRow("present") << QByteArray("dictionary") << 0;
    QTest::newRow("other word") << QByteArray("apple") << -1;
    QTest::newRow("capitalised") << QByteArray("Dictionary") << -1;
    QTest::newRow("all caps") << QByteArray("DICTIONARY") << -1;
    QTest::newRow("prefix") << QByteArray("dict") << -1;
    QTest::newRow("longer") << QByteArray("dictionaryx") << -1;
    // Same hash as "dictionary" (two 4-byte blocks swapped), other bytes:
    // the probe lands on its slot and must compare the bytes.
    QTest::newRow("same hash, other word") << QByteArray("ionadictry") << -1;
    QTest::newRow("empty") << QByteArray() << 20;
}

void tst_mdArrayfunctions::findWord()
{
    QFETCH(QByteArray, word);
    QFETCH(int, result);
    const WordArray words = listOf({"dictionary"});
    WordIndex index;
    BuildWordIndex(words, index);
    QCOMPARE(HashWord("ionadictry"), HashWord("dictionary"));
    QCOMPARE(FindWord(words, index, word), result);
}

void tst_mdArrayfunctions::findWordBeforeAnyTableFails()
{
    const WordArray words = listOf({"dictionary", "apple"});
    WordIndex never;
    QCOMPARE(FindWord(words, never, "dictionary"), 20);
    QCOMPARE(FindWord(words, never, "pear"), 20);
    QVERIFY(!never);
    QCOMPARE(FindWord(std::nullopt, never, "pear"), 20);
}

void tst_mdArrayfunctions::findWordBuildsATableWithoutSlotsInPassing()
{
    const WordArray words = listOf({"apple", "pear"});
    WordIndex index = std::vector<qint32>{};
    QCOMPARE(FindWord(words, index, "pear"), 1);
    QVERIFY(index);
    QCOMPARE(index->size(), std::size_t(8));
    QCOMPARE(FindWord(words, index, "plum"), -1);

    // A list without words gives a table without slots: nothing to probe.
    const WordArray none = listOf({});
    WordIndex empty;
    BuildWordIndex(none, empty);
    QVERIFY(empty && empty->empty());
    QCOMPARE(FindWord(none, empty, "apple"), 20);
}

void tst_mdArrayfunctions::findWordSettlesAFailedBuildAs20()
{
    const WordArray withEmpty = listOf({"apple", ""});
    WordIndex index = std::vector<qint32>{};
    QCOMPARE(FindWord(withEmpty, index, "apple"), 20);
    QCOMPARE(FindWord(std::nullopt, index, "apple"), 20);
}

void tst_mdArrayfunctions::findWordReturnsTheLowerOfTwoEqualWords()
{
    const WordArray words = listOf({"pear", "apple", "plum", "apple", "apple"});
    WordIndex index;
    BuildWordIndex(words, index);
    QCOMPARE(FindWord(words, index, "apple"), 1);
}

void tst_mdArrayfunctions::findWordSurvivesATableThatDoesNotFitTheList()
{
    // A table from a longer list used with a shorter one: the slot points
    // past the end of the list, which is a failed lookup, not a crash.
    const WordArray longer = listOf({"apple", "pear", "plum", "dictionary"});
    WordIndex index;
    BuildWordIndex(longer, index);
    const WordArray shorter = listOf({"apple"});
    QCOMPARE(FindWord(shorter, index, "dictionary"), 20);

    // A full table without an empty slot ends the probe after one round.
    WordIndex full = std::vector<qint32>{0, 0, 0, 0};
    QCOMPARE(FindWord(shorter, full, "pear"), -1);
    QCOMPARE(FindWord(shorter, full, "apple"), 0);
}

void tst_mdArrayfunctions::findWordFindsEveryWordOfALargeList()
{
    // Many short words collide under this hash; each must still be found
    // at its own position, and near misses must not be.
    std::vector<QByteArray> list;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            for (char c = 'a'; c <= 'z'; c += 5)
                list.push_back(QByteArray(1, a) + b + c);
    const WordArray words = WordList(list);
    WordIndex index;
    BuildWordIndex(words, index);
    QCOMPARE(index->size(), 4 * list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        QCOMPARE(FindWord(words, index, list[i]), qint32(i));
    QCOMPARE(FindWord(words, index, "aab"), -1);
    QCOMPARE(FindWord(words, index, "aa"), -1);
    QCOMPARE(FindWord(words, index, "aaaa"), -1);
}

void tst_mdArrayfunctions::wordListRefusesASpanOutsideItsText_data()
{
    // The words of "apple\r\npear", one CR LF apart.
    QTest::addColumn<QList<qsizetype>>("sizes");
    QTest::addColumn<bool>("lastRefused");
    QTest::newRow("both words") << QList<qsizetype>{5, 4} << false;
    QTest::newRow("empty word at the very end") << QList<qsizetype>{5, 2, 0} << false;
    QTest::newRow("second word one byte too long") << QList<qsizetype>{5, 5} << true;
    QTest::newRow("a word past the end") << QList<qsizetype>{5, 4, 0} << true;
    QTest::newRow("negative size") << QList<qsizetype>{-1} << true;
    QTest::newRow("size that wraps") << QList<qsizetype>{5, std::numeric_limits<qsizetype>::max()} << true;
}

void tst_mdArrayfunctions::wordListRefusesASpanOutsideItsText()
{
    QFETCH(QList<qsizetype>, sizes);
    QFETCH(bool, lastRefused);
    const QByteArray text("apple\r\npear");
    WordList list(text, 2);
    qsizetype begin = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const bool last = i == sizes.size() - 1;
        try {
            list.appendSpan(sizes[i]);
            QVERIFY(!(last && lastRefused));
            QCOMPARE(list[std::size_t(i)], QByteArrayView(text).sliced(begin, sizes[i]));
            begin += sizes[i] + 2;
        } catch (const RuntimeError &error) {
            QVERIFY(last && lastRefused);
            QCOMPARE(error.Number, RuntimeErrors::indexOutOfRange);
        }
    }
    QCOMPARE(list.size(), std::size_t(sizes.size() - (lastRefused ? 1 : 0)));
}

QTEST_GUILESS_MAIN(tst_mdArrayfunctions)
#include "tst_mdArrayfunctions.moc"
