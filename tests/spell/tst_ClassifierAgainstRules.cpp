// SPDX-License-Identifier: GPL-3.0-or-later
// ClassifyWord's fast paths against the plain rules (spell/PlainRules.h),
// over generated words: dictionary words and their fragments, compounds
// with one-letter parts, stems, punctuation, line breaks, numbers, dates
// and times, letters outside ASCII and beyond the BMP, and long runs.

#include "spell/PlainRules.h"
#include "spell/WordClassifier.h"

#include "spell/SpellFixture.h"

#include <QRandomGenerator>
#include <QTest>

using namespace WordClasses;

namespace {

// A dictionary drawn at random, with one-letter words, words outside ASCII
// and one word longer than the lookups' bound.
QStringList generatedWords(QRandomGenerator &random)
{
    static const QString letters = QStringLiteral("etaoinshrdlucmfwypvbgkqjxz");
    static const QStringList foreign{"café", "über", "straße", "naïve", "ødeland", "σοφός", "é",
                                     "ǆungla", "i\u0307stanbul", "😀smile", "𝐚𝐛"};
    QStringList words{"a", "x", "i", "s", "cat", "walk", "magic", "sun", "light", "end", "next",
                      "o'clock", "don't", QString(1100, u'q') + QStringLiteral("long")};
    words += foreign;
    for (int k = 0; k < 1500; ++k) {
        QString word;
        const int length = 2 + int(random.bounded(9));
        for (int i = 0; i < length; ++i)
            word += letters[qsizetype(random.bounded(4) == 0 ? random.bounded(26) : random.bounded(10))];
        words << word;
    }
    return words;
}

QString randomCase(QRandomGenerator &random, const QString &word)
{
    switch (random.bounded(6)) {
    case 0: return word.toUpper();
    case 1: return word.isEmpty() ? word : word.first(1).toUpper() + word.sliced(1);
    default: return word;
    }
}

// A piece of a dictionary word: a prefix, a suffix or the middle.
QString fragment(QRandomGenerator &random, const QString &word)
{
    if (word.size() < 2)
        return word;
    const qsizetype from = random.bounded(word.size());
    const qsizetype size = 1 + random.bounded(word.size() - from);
    QString piece = word.sliced(from, size);
    // A cut inside a surrogate pair is not a fragment of a word.
    if (piece.front().isLowSurrogate() || piece.back().isHighSurrogate())
        return word;
    return piece;
}

QString randomWord(QRandomGenerator &random, const QStringList &words)
{
    static const QStringList extras{
        "s", "ed", "ally", ",", ".", "!", "-", "--", "'", "\r\n", "\r", "\n", "(", ")", "§", "´", "²",
        "21st", "3rd", "32767", "32768", "-5", "1,000", "7/14/2005", "10:30", "7-14-05", "7.14.2005",
        "12.31.99", "2-29-2005", "7-14/2005", "10:30PM", "9:05am", "12:00Pm", "10:30:15pm", "13:00PM",
        "10PM", "PM", "john@example.com",
        "www.example.com", "http://x.org", "I", "É", "İ", "Σ", "ς", "\u212a", "ǅ", "e\u0301", "😀",
        "𝐀", QString(QChar(0xD83D)), QString(QChar(0xDE00)), "\u00a0", "\u201c", "ß", "ẞ"};
    const auto word = [&] { return words[qsizetype(random.bounded(quint32(words.size())))]; };
    QString token;
    const int parts = 1 + int(random.bounded(3));
    for (int k = 0; k < parts; ++k) {
        switch (random.bounded(5)) {
        case 0: token += randomCase(random, fragment(random, word())); break;
        case 1: token += extras[qsizetype(random.bounded(quint32(extras.size())))]; break;
        case 2: token += word().size() == 1 ? word() : QStringLiteral("a"); break; // one-letter parts
        default: token += randomCase(random, word()); break;
        }
    }
    if (random.bounded(150) == 0) // long: past the bound, ASCII or not
        token += QString(1000 + int(random.bounded(200)), random.bounded(2) ? u'q' : u'é')
                + randomCase(random, word());
    return token;
}

} // namespace

class tst_ClassifierAgainstRules : public QObject
{
    Q_OBJECT

private slots:
    void fastClassifierGivesWhatThePlainRulesGive_data();
    void fastClassifierGivesWhatThePlainRulesGive();
    void charactersBeyondTheBmpAreWhole_data();
    void charactersBeyondTheBmpAreWhole();
};

void tst_ClassifierAgainstRules::fastClassifierGivesWhatThePlainRulesGive_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_ClassifierAgainstRules::fastClassifierGivesWhatThePlainRulesGive()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QStringList words = generatedWords(random);
    Dictionary fast = dictionaryOf(words);
    Dictionary plain = dictionaryOf(words);
    int valid = 0;
    int invalid = 0;
    for (int k = 0; k < 4000; ++k) {
        const QString token = randomWord(random, words);
        QString fastWord = token;
        QString plainWord = token;
        const WordClass got = ClassifyWord(fastWord, fast, usLocale());
        const WordClass expected = wordClassText(plainClassify(plainWord, plain, usLocale()));
        if (got != expected || fastWord != plainWord)
            QFAIL(qPrintable(QStringLiteral("\"%1\" (%2): %3 \"%4\", the rules say %5 \"%6\"")
                                 .arg(token.left(60), QString::fromLatin1(token.left(12).toUtf8().toHex()), got,
                                      fastWord.left(60), expected, plainWord.left(60))));
        valid += got == validWord;
        invalid += got == invalidWord;
    }
    // Both answers must be common, or the comparison says little.
    QVERIFY(valid > 400);
    QVERIFY(invalid > 400);
}

// A character outside the BMP is one character: a lone one is one letter,
// no split falls between its surrogates, and a piece is found only by its
// own bytes, so a half that converts to no byte can no longer count as
// found. A surrogate without its other half stands for U+FFFD.
void tst_ClassifierAgainstRules::charactersBeyondTheBmpAreWhole_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordClass");

    QTest::newRow("lone emoji") << "😀" << oneLetter;
    QTest::newRow("lone emoji, full stop") << "😀." << invalidWord;
    QTest::newRow("two emoji") << "😀😀" << invalidWord;
    QTest::newRow("word and emoji") << "cat😀" << invalidWord;
    QTest::newRow("emoji and word") << "😀cat" << invalidWord;
    QTest::newRow("letter beyond the BMP") << "𝐀" << oneLetter;
    QTest::newRow("dictionary word beyond the BMP") << "𝐚𝐛" << validWord;
    QTest::newRow("its compound with a word") << "𝐚𝐛cat" << validWord;
    QTest::newRow("its compound with an emoji word") << "😀smile𝐚𝐛" << validWord;
    QTest::newRow("half of a pair is no word") << "𝐚" << oneLetter;
    QTest::newRow("lone high surrogate") << QString(QChar(0xD835)) << oneLetter;
    QTest::newRow("word and lone high surrogate") << QStringLiteral("cat") + QChar(0xD835) << invalidWord;
    QTest::newRow("word and lone low surrogate") << QStringLiteral("cat") + QChar(0xDC1A) << invalidWord;
    QTest::newRow("lone low surrogate and word") << QChar(0xDC1A) + QStringLiteral("cat") << invalidWord;
}

void tst_ClassifierAgainstRules::charactersBeyondTheBmpAreWhole()
{
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    Dictionary dictionary = dictionaryOf({"cat", "😀smile", "𝐚𝐛"});
    QString plainWord = word;
    QCOMPARE(wordClassText(plainClassify(plainWord, dictionary, usLocale())), wordClass);
    QCOMPARE(ClassifyWord(word, dictionary, usLocale()), wordClass);
}

QTEST_GUILESS_MAIN(tst_ClassifierAgainstRules)
#include "tst_ClassifierAgainstRules.moc"
