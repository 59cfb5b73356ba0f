// SPDX-License-Identifier: GPL-3.0-or-later
// The document check remembers the outcome of every distinct token, reads
// the text in place and checks a long text in spans side by side; this
// compares it, on many generated texts full of repeats, with the plain
// check (spell/PlainCheck.h), which applies the plain rules token by token.
// Spans meet at blanks anywhere, and on purpose between an article and its
// word, after a full stop and in runs of empty tokens.

#include "spell/CheckEntries.h"
#include "spell/DocumentCheck.h"
#include "spell/PlainCheck.h"
#include "spell/SpanThreads.h"

#include "spell/SpellFixture.h"
#include "spell/WordClassifier.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

const QStringList knownWords{"a", "an", "the", "end", "next", "now", "apple", "pear", "hour",
                             "year", "is", "green", "and", "sun", "light", "cat", "walk",
                             "magic", "o'clock", "café", "über", "x", "\U0001F600smile"};

// A token made of pieces that reach every rule: words, misspellings,
// punctuation, line breaks, digits, dates, addresses, letters outside
// ASCII, and now and then a very long run.
class EntryCollector : public CheckEntrySink
{
public:
    void entry(QStringView first) override { entries << first.toString(); }
    void entry(QStringView first, QStringView second) override
    {
        entries << first.toString() + u' ' + second.toString();
    }
    QStringList entries;
};

QString randomToken(QRandomGenerator &random)
{
    static const QStringList pieces{
        "a", "A", "an", "AN", "the", "The", "end", "end.", "Next", "now", "apple", "pear",
        "hour", "Hour", "year", "is", "green", "and", "cats", "Cats.", "CATS", "walked",
        "magically", "sunlight", "Helo,", "teh", "Teh.", "o'clock", "O'CLOCK.", "21st", "3rd",
        "32767", "32768", "-5", "10:30", "7/14/2005", "1,000", "john@example.com", "x@y.org.",
        "www.example.com", "http://x.org", "ftp://a.b", "www.", "@home.net", "café", "Über",
        "‘the’", "“apple”,", "naïve", "\r\n", "\r", "\n", "\t", ".", ",", "--", "(", ")", "§",
        "²", "´", "I", "i", "x", "s", "ed", "ally", "\u00e9", "\u0130", "\U0001F600", "e\u0301",
        "\U0001D400", "smile", "\U0001F600smile",
        "", "''", "'", "_", "*", "\\", "+#"};
    QString token;
    const int count = 1 + int(random.bounded(3));
    for (int k = 0; k < count; ++k)
        token += pieces[qsizetype(random.bounded(quint32(pieces.size())))];
    if (random.bounded(200) == 0)
        token += QString(300 + int(random.bounded(50)), u'q') + QStringLiteral("apple");
    return token;
}

// A text drawn from a small vocabulary of random tokens, so that most
// tokens repeat one seen before.
QStringList drawnTokens(QRandomGenerator &random, int tokens)
{
    QStringList vocabulary;
    for (int k = 0; k < 60; ++k)
        vocabulary << randomToken(random);
    QStringList drawn;
    for (int k = 0; k < tokens; ++k)
        drawn << (random.bounded(4) == 0 ? randomToken(random)
                                         : vocabulary[qsizetype(random.bounded(quint32(vocabulary.size())))]);
    return drawn;
}

void compareWithPlainCheck(const CheckResult &result, const QStringList &entries, const CheckResult &expected)
{
    QCOMPARE(result.tokens, expected.tokens);
    QCOMPARE(entries, expected.entries);
    QCOMPARE(result.entriesCount, expected.entriesCount);
    QCOMPARE(result.report, expected.report);
}

} // namespace

class tst_CheckAgainstPlainCheck : public QObject
{
    Q_OBJECT

private slots:
    void sameEntriesAsThePlainCheck_data();
    void sameEntriesAsThePlainCheck();
    void spansJoinedWhereTheRulesLookAcross_data();
    void spansJoinedWhereTheRulesLookAcross();
};

void tst_CheckAgainstPlainCheck::sameEntriesAsThePlainCheck_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("tokens");
    QTest::addColumn<bool>("withDictionary");
    QTest::addColumn<int>("spans"); // 0: as checkText splits
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed << int(50 + seed * 97 % 900) << (seed % 5 != 0) << 0;
    // Texts long enough for the check to put its word filter before the
    // lookups, and to be split.
    for (quint32 seed = 41; seed <= 43; ++seed)
        for (int spans : {0, 1, 2, 5, 64})
            QTest::addRow("long, seed %u, %d spans", seed, spans) << seed << 20000 << true << spans;
    QTest::addRow("long, no dictionary, 8 spans") << 44u << 20000 << false << 8;
}

void tst_CheckAgainstPlainCheck::sameEntriesAsThePlainCheck()
{
    QFETCH(quint32, seed);
    QFETCH(int, tokens);
    QFETCH(bool, withDictionary);
    QFETCH(int, spans);
    QRandomGenerator random(seed);
    const QString text = drawnTokens(random, tokens).join(u' ');
    if (tokens >= 20000)
        QVERIFY(text.size() > 1 << 16);

    Dictionary dictionary = withDictionary ? dictionaryOf(knownWords) : Dictionary();
    Dictionary reference = withDictionary ? dictionaryOf(knownWords) : Dictionary();
    const CheckResult expected = plainCheck(text, reference, usLocale());
    if (spans == 0) {
        const CheckResult result = checkText(text, dictionary, usLocale());
        compareWithPlainCheck(result, result.entries, expected);
    } else {
        EntryCollector collected;
        const CheckResult result = checkTextInto(text, dictionary, usLocale(), collected, CheckSplit{spans, 1});
        compareWithPlainCheck(result, collected.entries, expected);
    }
}

// Spans end at blanks chosen where a rule reads the token before or after:
// after "a" or "an" (the article test reads across), after a token ending
// in a full stop (the capitalization test does), inside a run of blanks,
// and at the text's first and last blanks.
void tst_CheckAgainstPlainCheck::spansJoinedWhereTheRulesLookAcross_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 100; seed < 112; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_CheckAgainstPlainCheck::spansJoinedWhereTheRulesLookAcross()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QStringList tokens = drawnTokens(random, 20000);
    // Articles before words that suit them and words that do not, and full
    // stops before small letters, all over the text.
    static const QStringList pairs[] = {{"a", "apple"}, {"an", "pear"}, {"A", "hour"}, {"AN", "year"},
                                        {"an", "hour"}, {"a", "\U0001F600smile"}, {"end.", "now"},
                                        {"end.", ""}, {"a", ""}, {"", ""}};
    for (int k = 0; k < 400; ++k) {
        const QStringList &pair = pairs[random.bounded(int(std::size(pairs)))];
        const qsizetype at = random.bounded(tokens.size() - 1);
        tokens[at] = pair[0];
        tokens[at + 1] = pair[1];
    }
    const QString text = tokens.join(u' ');
    QVERIFY(text.size() > 1 << 16);

    std::vector<qsizetype> blanks;
    std::vector<qsizetype> across; // after an article or a full stop, or before a blank
    for (qsizetype i = 0, start = 0; i < text.size(); ++i) {
        if (text[i] != u' ')
            continue;
        const QStringView before = QStringView(text).sliced(start, i - start);
        blanks.push_back(i);
        if (before.compare(u"a", Qt::CaseInsensitive) == 0 || before.compare(u"an", Qt::CaseInsensitive) == 0
            || before.endsWith(u'.') || (i + 1 < text.size() && text[i + 1] == u' '))
            across.push_back(i);
        start = i + 1;
    }
    QVERIFY(across.size() > 300);
    std::vector<qsizetype> ends{blanks.front(), blanks.back()};
    for (int k = 0; k < 40; ++k)
        ends.push_back(across[std::size_t(random.bounded(quint32(across.size())))]);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    ends.push_back(text.size());

    Dictionary dictionary = dictionaryOf(knownWords);
    Dictionary reference = dictionaryOf(knownWords);
    const CheckResult expected = plainCheck(text, reference, usLocale());
    EntryCollector collected;
    const CheckResult result = checkTextAt(text, dictionary, usLocale(), collected, ends);
    compareWithPlainCheck(result, collected.entries, expected);
}

QTEST_GUILESS_MAIN(tst_CheckAgainstPlainCheck)
#include "tst_CheckAgainstPlainCheck.moc"
