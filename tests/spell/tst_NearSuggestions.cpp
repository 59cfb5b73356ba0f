// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/NearSuggestions.h"
#include "spell/WordFrequencies.h"

#include "spell/SpellFixture.h"
#include "TestFiles.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Counts = QList<std::pair<QString, int>>;

// Runs nearSuggestions over small dictionaries made for each case and checks which words come back
// and in what order. Cases about spelling pass empty WordFrequencies, so that counts cannot sway
// the result; cases about ranking fill one through this helper, which stores words as UTF-8, the
// form in which they are looked up later. The last tests leave suggestions aside and load
// frequency files that are missing, broken or too long.
WordFrequencies frequenciesOf(const Counts &counts)
{
    WordFrequencies frequencies;
    for (const auto &[word, count] : counts)
        frequencies.add(word.toUtf8(), quint64(count));
    return frequencies;
}

// Shared by the rows that expect a certain first word and the rows that expect nothing, so a new
// word can upset either. With "cave" added, for instance, "nave" would have a second word one edit
// away.
const QStringList words = {
    QStringLiteral("the"),     QStringLiteral("ten"),     QStringLiteral("then"),
    QStringLiteral("hello"),   QStringLiteral("help"),    QStringLiteral("held"),
    QStringLiteral("world"),   QStringLiteral("receive"), QStringLiteral("tomorrow"),
    QStringLiteral("caf\u00e9"), QStringLiteral("na\u00efve"), QStringLiteral("don't"),
    QStringLiteral("question"), QStringLiteral("phonetic"), QStringLiteral("enough"),
    QStringLiteral("specified"), QStringLiteral("negotiation"),
};

} // namespace

class tst_NearSuggestions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each slot once for every row that the slot of the same name with _data adds.
    void meantWordComesFirst_data();
    void meantWordComesFirst();
    void rankingChoosesByKeysKindAndFrequency_data();
    void rankingChoosesByKeysKindAndFrequency();
    void dialogSuggestionsFollowTheNearOnes();
    void noWordTwiceNorTheTypedWord();
    void limitCapsTheList_data();
    void limitCapsTheList();
    void nothingNearGivesNothing_data();
    void nothingNearGivesNothing();
    void reloadedWordsAreSeen();
    void frequencyFileIsReadAndMayBeMissing();
    void frequencyFileIsReadUpToItsLimit_data();
    void frequencyFileIsReadUpToItsLimit();
};

void tst_NearSuggestions::meantWordComesFirst_data()
{
    QTest::addColumn<QString>("typed");
    // Only the head of the list is compared; other words of the dictionary may follow it.
    QTest::addColumn<QString>("first");
    QTest::newRow("letter dropped") << QStringLiteral("recive") << QStringLiteral("receive");
    QTest::newRow("letter added") << QStringLiteral("worlld") << QStringLiteral("world");
    QTest::newRow("letter replaced") << QStringLiteral("wprld") << QStringLiteral("world");
    // One swap leads to "the", but "ten" is one replacement away in the same dictionary, so the
    // swap has to win.
    QTest::newRow("neighbours swapped") << QStringLiteral("teh") << QStringLiteral("the");
    // One m too many and one r too few.
    QTest::newRow("two edits") << QStringLiteral("tommorow") << QStringLiteral("tomorrow");
    QTest::newRow("two letters dropped") << QStringLiteral("tomrow") << QStringLiteral("tomorrow");
    // Two replacements, o by e and e by i, both among vowels.
    QTest::newRow("two vowels by sound") << QStringLiteral("recoeve") << QStringLiteral("receive");
    QTest::newRow("two letters replaced") << QStringLiteral("wqrlx") << QStringLiteral("world");
    // Swapping the first two letters and the last two gives tomorrow.
    QTest::newRow("two swaps") << QStringLiteral("otmorrwo") << QStringLiteral("tomorrow");
    QTest::newRow("a swap and a letter replaced") << QStringLiteral("otmorrpw") << QStringLiteral("tomorrow");
    // Swapping e and u gives questin, which then lacks only the o.
    QTest::newRow("a swap and a letter dropped") << QStringLiteral("qeustin") << QStringLiteral("question");
    QTest::newRow("a swap and a letter added") << QStringLiteral("qeustiorn") << QStringLiteral("question");
    // f becomes p, an h is added and k becomes c: three edits.
    QTest::newRow("three edits by sound") << QStringLiteral("fonetik") << QStringLiteral("phonetic");
    // An o is added, f becomes g and an h is added: three edits on a word of only four letters.
    QTest::newRow("three edits by sound, gh") << QStringLiteral("enuf") << QStringLiteral("enough");
    // f and c trade places across the i, which takes two replacements, and the i before the d
    // goes.
    QTest::newRow("three edits, nothing nearer") << QStringLiteral("speficieid") << QStringLiteral("specified");
    QTest::newRow("four edits in a long word") << QStringLiteral("negatiotiation") << QStringLiteral("negotiation");
    // The dictionary holds only "the"; the capital is carried over from the typed word.
    QTest::newRow("Capitalized") << QStringLiteral("Teh") << QStringLiteral("The");
    QTest::newRow("CAPITALS") << QStringLiteral("WPRLD") << QStringLiteral("WORLD");
    // Capitals in any other pattern than the first letter or the whole word are not carried over.
    QTest::newRow("mixed case as lower") << QStringLiteral("wOrlld") << QStringLiteral("world");
    // The brackets and the comma do not come back with the suggestion.
    QTest::newRow("punctuation stripped") << QStringLiteral("(recive),") << QStringLiteral("receive");
    QTest::newRow("apostrophe kept") << QStringLiteral("dont'") << QStringLiteral("don't");
    QTest::newRow("accent put in") << QStringLiteral("cafe") << QStringLiteral("caf\u00e9");
    QTest::newRow("accented word, letter dropped") << QStringLiteral("nave") << QStringLiteral("na\u00efve");
    // The capitals must reach the accented letter too, which the typed word did not have.
    QTest::newRow("accented capitals") << QStringLiteral("CAFE") << QStringLiteral("CAF\u00c9");
}

void tst_NearSuggestions::meantWordComesFirst()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    const Dictionary dictionary = dictionaryOf(words);
    const QStringList got = nearSuggestions(typed, dictionary, WordFrequencies());
    // first() needs a list that is not empty, so this check comes before it and names the typed
    // word when it fails.
    QVERIFY2(!got.isEmpty(), qPrintable(typed));
    QCOMPARE(got.first(), first);
}

void tst_NearSuggestions::rankingChoosesByKeysKindAndFrequency_data()
{
    QTest::addColumn<QStringList>("dictionaryWords");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<QString>("typed");
    // The whole list in order, so each row's dictionary holds only the words it is about.
    QTest::addColumn<QStringList>("expected");
    // z is beside s on the keyboard and far from r; without the keys the
    // names would put cart first.
    QTest::newRow("near key before far key")
            << QStringList{"cart", "cast"} << Counts{} << QStringLiteral("cazt") << QStringList{"cast", "cart"};
    // Both words are one replacement from cxst, which leaves the choice to the counts, 1000
    // against 2.
    QTest::newRow("common word before rare one")
            << QStringList{"cast", "cost"} << Counts{{"cost", 1000}, {"cast", 2}} << QStringLiteral("cxst")
            << QStringList{"cost", "cast"};
    // Same words, counts exchanged. No fixed order, by keys or by name, could satisfy both this
    // row and the one before.
    QTest::newRow("the other way round")
            << QStringList{"cast", "cost"} << Counts{{"cost", 2}, {"cast", 1000}} << QStringLiteral("cxst")
            << QStringList{"cast", "cost"};
    // Both are one edit away, and "ten" comes first by name, so only the kind of edit puts "the"
    // in front.
    QTest::newRow("swap before a replacement")
            << QStringList{"ten", "the"} << Counts{} << QStringLiteral("teh") << QStringList{"the", "ten"};
    // format needs one added letter, formal needs two edits though it is first by name.
    QTest::newRow("one edit before two")
            << QStringList{"format", "formal"} << Counts{} << QStringLiteral("formt")
            << QStringList{"format", "formal"};
    // The typed word is in the dictionary itself and still has to be left out.
    QTest::newRow("the typed word is not offered")
            << QStringList{"coma", "comma"} << Counts{} << QStringLiteral("coma") << QStringList{"comma"};
}

void tst_NearSuggestions::rankingChoosesByKeysKindAndFrequency()
{
    QFETCH(QStringList, dictionaryWords);
    QFETCH(Counts, counts);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    const Dictionary dictionary = dictionaryOf(dictionaryWords);
    QCOMPARE(nearSuggestions(typed, dictionary, frequenciesOf(counts)), expected);
}

void tst_NearSuggestions::dialogSuggestionsFollowTheNearOnes()
{
    // cacacac is four replacements away, so only the dialog's search (every
    // b freed at once) finds it; babababa is one letter away.
    const Dictionary dictionary = dictionaryOf({"cacacac", "babababa"});
    QCOMPARE(nearSuggestions(QStringLiteral("bababab"), dictionary, WordFrequencies()),
             (QStringList{"babababa", "cacacac"}));
    // The typed word's capital is put on the words from the dialog's search as well as on the near
    // ones.
    QCOMPARE(nearSuggestions(QStringLiteral("Bababab"), dictionary, WordFrequencies()),
             (QStringList{"Babababa", "Cacacac"}));
}

void tst_NearSuggestions::noWordTwiceNorTheTypedWord()
{
    // helo is in the dictionary too: the dialog's search lists it once for
    // each of its letters, and finds help, held and hell as the near one does.
    const Dictionary dictionary = dictionaryOf({"helo", "hello", "help", "held", "hell", "hero", "halo"});
    const QStringList got = nearSuggestions(QStringLiteral("helo"), dictionary, WordFrequencies());
    // A set drops duplicates, so equal sizes mean that no word is listed twice. The set comparison
    // below could not tell.
    QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), got.size());
    QVERIFY(!got.contains(QStringLiteral("helo")));
    // Compared as sets, since the order of these six is not the point here.
    QCOMPARE(QSet<QString>(got.begin(), got.end()),
             (QSet<QString>{"hello", "help", "held", "hell", "hero", "halo"}));
}

void tst_NearSuggestions::limitCapsTheList_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");
    QTest::newRow("none") << 0 << 0;
    // A limit below zero acts as zero.
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("eight of ten") << 8 << 8;
    QTest::newRow("more than there are") << 20 << 10;
}

void tst_NearSuggestions::limitCapsTheList()
{
    QFETCH(int, limit);
    QFETCH(int, size);
    QStringList many;
    // Ten words, caa to caj, each one replacement away from the typed caz, which is not among
    // them.
    for (char16_t c = u'a'; c < u'a' + 10; ++c)
        many << QStringLiteral("ca") + QChar(c);
    const Dictionary dictionary = dictionaryOf(many);
    // The count puts caa ahead of the other nine.
    const QStringList got = nearSuggestions(QStringLiteral("caz"), dictionary,
                                            frequenciesOf({{"caa", 5}}), limit);
    QCOMPARE(got.size(), size);
    // Holds for a limit of 1 as well: the list is cut after ranking, so the best word is the one
    // that stays.
    if (size > 0)
        QCOMPARE(got.first(), QStringLiteral("caa"));
}

void tst_NearSuggestions::nothingNearGivesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("far from every word") << QStringLiteral("xqzvwk");
    // The sound of phonetic, but more than three edits from it.
    QTest::newRow("same sound, four edits") << QStringLiteral("fntk");
    // Three edits from specified, one of them its first letter.
    QTest::newRow("three edits, the first letter among them") << QStringLiteral("apeficieid");
    // Four edits from specified: a word of ten letters is searched three away.
    QTest::newRow("four edits in a shorter word") << QStringLiteral("speficieidx");
    QTest::newRow("empty") << QString();
    // Once the punctuation is stripped no word is left to look for.
    QTest::newRow("punctuation only") << QStringLiteral("--.,");
    QTest::newRow("digits") << QStringLiteral("1999");
}

void tst_NearSuggestions::nothingNearGivesNothing()
{
    QFETCH(QString, typed);
    const Dictionary dictionary = dictionaryOf(words);
    // The whole list must be empty, so the dialog's search may not add a word for these rows
    // either.
    QCOMPARE(nearSuggestions(typed, dictionary, WordFrequencies()), QStringList());
    // With no words to draw from, the answer is an empty list.
    QCOMPARE(nearSuggestions(typed, Dictionary(), WordFrequencies()), QStringList());
}

void tst_NearSuggestions::reloadedWordsAreSeen()
{
    Dictionary dictionary = dictionaryOf({"house"});
    QCOMPARE(nearSuggestions(QStringLiteral("hose"), dictionary, WordFrequencies()), QStringList{"house"});
    // Assigned to the same object, so its address stays while its words change. Anything
    // remembered by address alone would still offer house; both words are one added letter away
    // from hose.
    dictionary = dictionaryOf({"horse"});
    QCOMPARE(nearSuggestions(QStringLiteral("hose"), dictionary, WordFrequencies()), QStringList{"horse"});
}

void tst_NearSuggestions::frequencyFileIsReadAndMayBeMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WordFrequencies missing;
    // A missing file is reported by the return value and leaves the object empty and usable.
    QVERIFY(!missing.load(dir.filePath(QStringLiteral("none.txt"))));
    QVERIFY(missing.isEmpty());

    QFile file(dir.filePath(QStringLiteral("WordFrequency.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A word, a blank and its count on each line, in UTF-8. The line "not a count" ends the
    // reading.
    file.write("the 120\ncaf\xc3\xa9 7\n\nnot a count\ncat 3\n");
    file.close();
    WordFrequencies frequencies;
    // The load still succeeds, and the counts read before the broken line are kept.
    QVERIFY(frequencies.load(file.fileName()));
    QCOMPARE(frequencies.count("the"), quint64(120));
    QCOMPARE(frequencies.count("caf\xc3\xa9"), quint64(7));
    QCOMPARE(frequencies.count("cat"), quint64(0)); // after the broken line
    // 120 + 7; the 3 of cat is not in the sum.
    QCOMPARE(frequencies.total(), quint64(127));
}

void tst_NearSuggestions::frequencyFileIsReadUpToItsLimit_data()
{
    QTest::addColumn<qint64>("size");
    // The three sizes pin the limit as inclusive: a file of exactly maxFileBytes is still read.
    QTest::newRow("one byte short of the limit") << WordFrequencies::maxFileBytes - 1;
    QTest::newRow("at the limit") << WordFrequencies::maxFileBytes;
    QTest::newRow("one byte over the limit") << WordFrequencies::maxFileBytes + 1;
}

void tst_NearSuggestions::frequencyFileIsReadUpToItsLimit()
{
    QFETCH(qint64, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A count, then blanks (lines of nothing) up to the size.
    QByteArray text("the 120\n");
    // The first line has 8 bytes, so size - 8 blanks make the file exactly size bytes long.
    text.append(size - text.size(), ' ');
    const QString path = dir.filePath(QStringLiteral("WordFrequency.txt"));
    QVERIFY(writeFile(path, text));

    WordFrequencies frequencies;
    const bool withinLimit = size <= WordFrequencies::maxFileBytes;
    QCOMPARE(frequencies.load(path), withinLimit);
    // A file over the limit is refused as a whole: even the count at its very start is not taken.
    QCOMPARE(frequencies.count("the"), withinLimit ? quint64(120) : quint64(0));
}

QTEST_GUILESS_MAIN(tst_NearSuggestions)
#include "tst_NearSuggestions.moc"
