// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/Suggestions.h"
#include "spell/WordClassifier.h"

#include "spell/SpellFixture.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The search without any grouping: one pass over the whole list for each
// letter that the word holds.
QStringList everyPassOverTheList(const QString &word, const QStringList &list)
{
    QStringList found;
    // Punctuation goes first, so that the first character tested for a capital below is a letter
    // of the word and not an opening bracket.
    QString w = StripPunctuation(word);
    const bool capital = !w.isEmpty() && w[0] >= u'A' && w[0] <= u'Z';
    w = w.toLower();
    // The order of the result comes from here: passes from a to z, and list order within a pass. A
    // word that fits several passes is found once in each, and the repeats are kept.
    for (char16_t letter = 'a'; letter <= 'z'; ++letter) {
        QString pattern = w;
        // Frees each occurrence of the letter at once: leter becomes l*t*r, which fits later. A
        // letter that the word lacks leaves the pattern without a star, and its pass is skipped;
        // otherwise the word itself would be found once for each such letter.
        pattern.replace(QChar(letter), u'*');
        if (!pattern.contains(u'*'))
            continue;
        for (const QString &d : list) {
            if (d.size() != pattern.size())
                continue;
            bool agrees = true;
            for (qsizetype j = 0; j < d.size() && agrees; ++j)
                agrees = pattern[j] == u'*' || pattern[j] == d[j];
            // Restores just the first capital, so TEH gives Tea. Taking one character of d is
            // within bounds, because d is as long as a pattern that holds at least one star.
            if (agrees)
                found << (capital ? d.first(1).toUpper() + d.sliced(1) : d);
        }
    }
    return found;
}

} // namespace

class tst_Suggestions : public QObject
{
    Q_OBJECT

private slots:
    void suggestions_data();
    void suggestions();
    void sortedAsTheListShowsThem();
    void reloadedWordsAreSeen_data();
    void reloadedWordsAreSeen();
    void noDictionaryGivesNothing();
    void groupedSearchFindsWhatEveryPassFinds();
};

void tst_Suggestions::suggestions_data()
{
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("found"); // in the order of the passes

    // hello shares most letters with helo but must not turn up, since a freed letter stands for
    // exactly one character and the lengths have to agree.
    const QStringList helo{"hello", "help", "held", "hell", "hero", "halo"};
    // Letters e, h, l, o in turn: h*lo, *elo, he*o, hel*.
    QTest::newRow("Helo") << helo << "Helo" << QStringList{"Halo", "Hero", "Help", "Held", "Hell"};
    QTest::newRow("helo, small") << helo << "helo" << QStringList{"halo", "hero", "help", "held", "hell"};
    QTest::newRow("helo with punctuation") << helo << "(helo)," << QStringList{"halo", "hero", "help", "held", "hell"};
    QTest::newRow("teh") << QStringList{"the", "tea", "ten"} << "teh" << QStringList{"tea", "ten"};
    QTest::newRow("leter frees both e") << QStringList{"later", "letter"} << "leter" << QStringList{"later"};
    QTest::newRow("Teh") << QStringList{"tea"} << "Teh" << QStringList{"Tea"};
    QTest::newRow("TEH: only the first is a capital") << QStringList{"tea"} << "TEH" << QStringList{"Tea"};
    // Four passes, for e, h, l and o, each find helo again; the pass for o, hel*, also finds help,
    // which comes earlier in the list. That gives helo three times, then help, then helo.
    QTest::newRow("word in the list, once a letter")
            << QStringList{"help", "helo"} << "helo" << QStringList{"helo", "helo", "helo", "help", "helo"};
    // The pass for a gives ll*m* and finds llama alone. The pass for l gives **ama and finds drama
    // and llama, and the pass for m finds llama again. Here the first two characters are free
    // together, so nothing at the front of the word narrows the search.
    QTest::newRow("first two letters freed together")
            << QStringList{"drama", "llama", "mamba", "lama"} << "llama"
            << QStringList{"llama", "drama", "llama", "llama"};
    QTest::newRow("one letter") << QStringList{"a", "i", "an"} << "o" << QStringList{"a", "i"};
    QTest::newRow("apostrophe must match") << QStringList{"don't", "dan't", "donut", "dont"}
                                           << "dun't" << QStringList{"don't", "dan't"};
    QTest::newRow("digits must match") << QStringList{"4th", "5th", "4ts"} << "4tx" << QStringList{"4th", "4ts"};
    // Passes run over a to z, so ë stays fixed. c*fë fits cofë, while café and cafe differ in the
    // last letter.
    QTest::newRow("accented letter is no wildcard")
            << QStringList{QStringLiteral("café"), "cafe", QStringLiteral("cofë")} << QStringLiteral("cafë")
            << QStringList{QStringLiteral("cofë")};
    QTest::newRow("freed letter may become an accented one")
            << QStringList{QStringLiteral("café"), "cafés"} << "cafe" << QStringList{QStringLiteral("café")};
    QTest::newRow("dictionary duplicates kept") << QStringList{"tea", "tea"} << "teh" << QStringList{"tea", "tea"};
    QTest::newRow("capitals in the list are not found by lower case")
            << QStringList{"Paris", "paris"} << "parix" << QStringList{"paris"};
    QTest::newRow("no letter") << QStringList{"1999", "1998"} << "1999" << QStringList();
    QTest::newRow("empty word") << QStringList{"a"} << "" << QStringList();
    QTest::newRow("only punctuation") << QStringList{"a"} << "--" << QStringList();
}

void tst_Suggestions::suggestions()
{
    QFETCH(QStringList, dictionary);
    QFETCH(QString, word);
    QFETCH(QStringList, found);
    Dictionary loaded = dictionaryOf(dictionary);
    // The same list is expected whichever search is used, including its order and repeats, so
    // choosing one is a matter of speed alone.
    QCOMPARE(SuggestWords(word, loaded), found);
    QCOMPARE(SuggestWords(word, loaded, SuggestSearch::pass), found);
    QCOMPARE(SuggestWords(word, loaded, SuggestSearch::grouped), found);
}

void tst_Suggestions::sortedAsTheListShowsThem()
{
    Dictionary loaded = dictionaryOf({"hello", "help", "held", "hell", "hero", "halo"});
    QStringList suggestions = SuggestWords(QStringLiteral("Helo"), loaded);
    sortSuggestions(suggestions);
    QCOMPARE(suggestions, (QStringList{"Halo", "Held", "Hell", "Help", "Hero"}));

    // Letter case decides only between words that are otherwise equal, and then the capital comes
    // first.
    QStringList mixed{"b", "B", "a", "A", "ab"};
    sortSuggestions(mixed);
    QCOMPARE(mixed, (QStringList{"A", "a", "ab", "B", "b"}));
}

void tst_Suggestions::reloadedWordsAreSeen_data()
{
    QTest::addColumn<SuggestSearch>("search");
    QTest::newRow("as chosen") << SuggestSearch::automatic;
    QTest::newRow("groups") << SuggestSearch::grouped;
}

void tst_Suggestions::reloadedWordsAreSeen()
{
    QFETCH(SuggestSearch, search);
    // The lambda takes the name of the function it wraps so that the calls below read as usual;
    // the leading :: is needed to reach the real one.
    const auto SuggestWords = [search](const QString &word, Dictionary &dictionary) {
        return ::SuggestWords(word, dictionary, search);
    };
    // Same dictionary object, same number of words, new words: what a
    // reload after an edit of the file gives.
    Dictionary loaded = dictionaryOf({"halo", "hero"});
    QCOMPARE(SuggestWords(QStringLiteral("helo"), loaded), (QStringList{"halo", "hero"}));
    for (int round = 0; round < 3; ++round) {
        // Replacing the words is followed by rebuilding the index. The object and the number of
        // words stay as they were, so neither can tell a search that its earlier groups are out of
        // date.
        loaded.words = WordList{"help", "held"};
        BuildWordIndex(loaded.words, loaded.index);
        QCOMPARE(SuggestWords(QStringLiteral("helo"), loaded), (QStringList{"help", "held"}));
        loaded.words = WordList{"halo", "hero"};
        BuildWordIndex(loaded.words, loaded.index);
        QCOMPARE(SuggestWords(QStringLiteral("helo"), loaded), (QStringList{"halo", "hero"}));
    }
    // A word appended in place, as after adding one.
    loaded.words->push_back("hell");
    // lastIndex is the position of the last word and not the count: halo is 0, hero 1 and the
    // appended hell 2.
    loaded.lastIndex = 2;
    QCOMPARE(SuggestWords(QStringLiteral("helo"), loaded), (QStringList{"halo", "hero", "hell"}));

    // Two dictionaries used in turn.
    Dictionary other = dictionaryOf({"hulo"});
    QCOMPARE(SuggestWords(QStringLiteral("helo"), other), QStringList{"hulo"});
    // Going back to the first dictionary must not give results gathered for the other.
    QCOMPARE(SuggestWords(QStringLiteral("helo"), loaded), (QStringList{"halo", "hero", "hell"}));
}

void tst_Suggestions::noDictionaryGivesNothing()
{
    Dictionary none;
    QVERIFY(SuggestWords(QStringLiteral("helo"), none).isEmpty());
}

void tst_Suggestions::groupedSearchFindsWhatEveryPassFinds()
{
    // Words over a four-letter alphabet (and one accented letter) collide a
    // lot, so every bucket and the fallback for freed first letters are used.
    QRandomGenerator random(11);
    // Four letters allow 4 + 16 + 64 + 256 + 1024 = 1364 words of one to five letters, so a list
    // of 3000 is bound to hold duplicates, which both searches must keep.
    const QString alphabet = QStringLiteral("abl\u00e9");
    auto randomWord = [&](int maxLength) {
        QString w;
        // The upper bound is exclusive, hence the + 1: lengths run from 1 to maxLength and no word
        // is empty, which the write to word[0] below relies on.
        const int length = random.bounded(1, maxLength + 1);
        for (int i = 0; i < length; ++i)
            w += alphabet[random.bounded(alphabet.size())];
        return w;
    };
    QStringList list;
    for (int i = 0; i < 3000; ++i)
        list << randomWord(5);
    Dictionary loaded = dictionaryOf(list);
    // The first words go by passes over the list, the later ones by the
    // groups that are then built.
    for (int i = 0; i < 300; ++i) {
        QString word = randomWord(5);
        // Every third word starts with a capital. É lies outside A to Z, so for a word that starts
        // with it the reference search leaves the results in small letters.
        if (i % 3 == 0)
            word[0] = word[0].toUpper();
        QCOMPARE(SuggestWords(word, loaded), everyPassOverTheList(word, list));
    }
}

QTEST_GUILESS_MAIN(tst_Suggestions)
#include "tst_Suggestions.moc"
