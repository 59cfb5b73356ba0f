// The document check remembers the outcome of every distinct token and
// reads the text in place; this compares it, on many generated texts full
// of repeats, with the plain rules applied token by token through the
// classifier's public functions. Long texts are also checked split into
// spans side by side, which must not change a thing.

#include "spell/CheckEntries.h"
#include "spell/DocumentCheck.h"

#include "spell/SpellFixture.h"
#include "spell/WordClassifier.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

const QStringList knownWords{"a", "an", "the", "end", "next", "now", "apple", "pear", "hour",
                             "year", "is", "green", "and", "sun", "light", "cat", "walk",
                             "magic", "o'clock", "café", "über", "x"};

// The check as the rules state it, one token at a time.
QStringList plainCheck(const QString &text, Dictionary &dictionary, qint32 &tokenCount)
{
    QStringList entries;
    if (text.isEmpty()) {
        tokenCount = 0;
        return entries;
    }
    QStringList tokens = text.split(u' ');
    tokenCount = qint32(tokens.size());
    const QStringList original = tokens;
    const auto isArticle = [](const QString &t) {
        const QString lower = t.toLower();
        return lower == QLatin1String("a") || lower == QLatin1String("an");
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QString unbroken = tokens[i];
        unbroken.remove(QLatin1String("\r\n"));
        if (IsEmailOrWebpage(unbroken))
            continue;
        if (i + 1 < tokens.size() && tokens[i].endsWith(u'.') && !StartsWithCapital(original[i + 1]))
            entries << tokens[i] + u' ' + original[i + 1];
        if (ClassifyWord(tokens[i], dictionary, usLocale()) == WordClasses::invalidWord)
            entries << tokens[i];
        if (i > 0 && isArticle(tokens[i - 1]) && !ArticleFits(tokens[i - 1], tokens[i]))
            entries << tokens[i - 1] + u' ' + tokens[i];
    }
    return entries;
}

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
        "", "''", "'", "_", "*", "\\", "+#"};
    QString token;
    const int count = 1 + int(random.bounded(3));
    for (int k = 0; k < count; ++k)
        token += pieces[qsizetype(random.bounded(quint32(pieces.size())))];
    if (random.bounded(200) == 0)
        token += QString(300 + int(random.bounded(50)), u'q') + QStringLiteral("apple");
    return token;
}

} // namespace

class tst_DocumentCheckAgainstClassifier : public QObject
{
    Q_OBJECT

private slots:
    void sameEntriesAsTheRulesTokenByToken_data();
    void sameEntriesAsTheRulesTokenByToken();
};

void tst_DocumentCheckAgainstClassifier::sameEntriesAsTheRulesTokenByToken_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("tokens");
    QTest::addColumn<bool>("withDictionary");
    QTest::addColumn<int>("spans"); // 0: as checkText splits
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed << int(50 + seed * 97 % 900) << (seed % 5 != 0) << 0;
    // Texts long enough for the check to put its word filter before the
    // lookups, and to be split: spans meet at blanks anywhere, between an
    // article and its word, after a full stop, in runs of empty tokens.
    for (quint32 seed = 41; seed <= 43; ++seed)
        for (int spans : {0, 1, 2, 5, 64})
            QTest::addRow("long, seed %u, %d spans", seed, spans) << seed << 20000 << true << spans;
    QTest::addRow("long, no dictionary, 8 spans") << 44u << 20000 << false << 8;
}

void tst_DocumentCheckAgainstClassifier::sameEntriesAsTheRulesTokenByToken()
{
    QFETCH(quint32, seed);
    QFETCH(int, tokens);
    QFETCH(bool, withDictionary);
    QFETCH(int, spans);
    QRandomGenerator random(seed);
    // A small vocabulary of tokens, drawn from again and again, so that
    // most tokens repeat one seen before.
    QStringList vocabulary;
    for (int k = 0; k < 60; ++k)
        vocabulary << randomToken(random);
    QStringList drawn;
    for (int k = 0; k < tokens; ++k)
        drawn << (random.bounded(4) == 0 ? randomToken(random)
                                         : vocabulary[qsizetype(random.bounded(quint32(vocabulary.size())))]);
    const QString text = drawn.join(u' ');
    if (tokens >= 20000)
        QVERIFY(text.size() > 1 << 16);

    Dictionary dictionary = withDictionary ? dictionaryOf(knownWords) : Dictionary();
    Dictionary reference = withDictionary ? dictionaryOf(knownWords) : Dictionary();
    qint32 expectedTokens = 0;
    const QStringList expected = plainCheck(text, reference, expectedTokens);
    if (spans == 0) {
        const CheckResult result = checkText(text, dictionary, usLocale());
        QCOMPARE(result.tokens, expectedTokens);
        QCOMPARE(result.entries, expected);
        QCOMPARE(result.entriesCount, qint32(expected.size()));
    } else {
        EntryCollector collected;
        const CheckResult result = checkTextInto(text, dictionary, usLocale(), collected, CheckSplit{spans, 1});
        QCOMPARE(result.tokens, expectedTokens);
        QCOMPARE(collected.entries, expected);
        QCOMPARE(result.entriesCount, qint32(expected.size()));
    }
}

QTEST_GUILESS_MAIN(tst_DocumentCheckAgainstClassifier)
#include "tst_DocumentCheckAgainstClassifier.moc"
