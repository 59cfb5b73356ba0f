// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/NearSuggestions.h"
#include "spell/SpellingEntries.h"
#include "spell/Suggestions.h"
#include "SpellFixture.h"

#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(EntryKind)

class tst_SpellingEntries : public QObject
{
    Q_OBJECT

private slots:
    void kindIsReadFromTheText_data();
    void kindIsReadFromTheText();
    void wrongWordsGetTheNearOnesFirst_data();
    void wrongWordsGetTheNearOnesFirst();
    void theWildcardOnesFollowSorted();
    void replaceTakesTheFirstExactOccurrence_data();
    void replaceTakesTheFirstExactOccurrence();
};

void tst_SpellingEntries::kindIsReadFromTheText_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QStringList>("suggestions");
    const auto row = [](const char *entry, EntryKind kind, const QStringList &suggestions) {
        QTest::newRow(entry) << QString::fromUtf8(entry) << kind << suggestions;
    };
    row("a apple", EntryKind::Article, {QStringLiteral("an apple")});
    row("an book", EntryKind::Article, {QStringLiteral("a book")});
    row("an 3.5", EntryKind::Article, {QStringLiteral("a 3.5")}); // the article wins over the "."
    // Only a lower-case article counts: the check's "A apple" reads as a word.
    row("A apple", EntryKind::WrongWord, {});
    row("and. so", EntryKind::Capitalization, {QStringLiteral("and. So")});
    row("end. the", EntryKind::Capitalization, {QStringLiteral("end. The")});
    row("end. 1st", EntryKind::Capitalization, {QStringLiteral("end. 1st")});
    // The near suggestions: the doubled letter typed once is likelier than
    // a vowel or a neighbouring key.
    row("Helo", EntryKind::WrongWord, {QStringLiteral("Hello"), QStringLiteral("Halo")});
    row("", EntryKind::WrongWord, {});
}

void tst_SpellingEntries::kindIsReadFromTheText()
{
    QFETCH(QString, entry);
    QFETCH(EntryKind, kind);
    QFETCH(QStringList, suggestions);
    Dictionary dict = dictionaryOf({QStringLiteral("hello"), QStringLiteral("halo")});
    QCOMPARE(entryKind(entry), kind);
    QCOMPARE(entrySuggestions(entry, dict), suggestions);
}

void tst_SpellingEntries::wrongWordsGetTheNearOnesFirst_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<QStringList>("suggestions");
    const auto words = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    // Swapped letters, which the wildcard list never finds.
    QTest::newRow("teh") << QStringLiteral("teh") << words("the tea") << words("the tea");
    QTest::newRow("Teh") << QStringLiteral("Teh") << words("the tea") << words("The Tea");
    // A word in capitals: the near ones in capitals, and the wildcard
    // list's Tea is the same word.
    QTest::newRow("TEH") << QStringLiteral("TEH") << words("the tea") << words("THE TEA");
    // The near ones, then a word only the wildcard list finds: every a of
    // aaa freed at once, three edits away.
    QTest::newRow("aaa") << QStringLiteral("aaa") << words("xyz aab") << words("aab xyz");
    // The typed word itself, which the wildcard list holds once for each
    // of its letters, comes once, after the near ones.
    QTest::newRow("in the dictionary") << QStringLiteral("helo") << words("helo help") << words("help helo");
    QTest::newRow("nothing near") << QStringLiteral("xqzvwk") << words("the tea") << QStringList();
}

void tst_SpellingEntries::wrongWordsGetTheNearOnesFirst()
{
    QFETCH(QString, word);
    QFETCH(QStringList, dictionary);
    QFETCH(QStringList, suggestions);
    Dictionary dict = dictionaryOf(dictionary);
    QCOMPARE(entrySuggestions(word, dict), suggestions);
}

void tst_SpellingEntries::theWildcardOnesFollowSorted()
{
    // More words one edit away than the near suggestions show: those
    // beyond them come after, in the sorted order, each once.
    const QStringList words = QStringLiteral("bat hat mat rat sat vat fat pat cut cot cab can car cap")
                                      .split(QLatin1Char(' '));
    Dictionary dict = dictionaryOf(words);
    const QStringList got = entrySuggestions(QStringLiteral("cat"), dict);
    QCOMPARE(QSet<QString>(got.begin(), got.end()), QSet<QString>(words.begin(), words.end()));
    QCOMPARE(got.size(), words.size());
    QCOMPARE(got.first(nearSuggestionsShown), nearSuggestions(QStringLiteral("cat"), dict, nearSuggestionsShown));
    QStringList rest = got.mid(nearSuggestionsShown);
    QStringList sorted = rest;
    sortSuggestions(sorted);
    QCOMPARE(rest, sorted);
}

void tst_SpellingEntries::replaceTakesTheFirstExactOccurrence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    QTest::newRow("inside a longer word") << QStringLiteral("banana apple. a apple")
                                          << QStringLiteral("a apple") << QStringLiteral("bananan apple. a apple");
    QTest::newRow("letter case counts") << QStringLiteral("helo Helo") << QStringLiteral("Helo")
                                        << QStringLiteral("helo X");
    QTest::newRow("none") << QStringLiteral("helo") << QStringLiteral("Helo") << QStringLiteral("helo");
    QTest::newRow("empty entry") << QStringLiteral("helo") << QString() << QStringLiteral("helo");
}

void tst_SpellingEntries::replaceTakesTheFirstExactOccurrence()
{
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    const QString suggestion = entry == QLatin1String("a apple") ? QStringLiteral("an apple")
                                                                 : QStringLiteral("X");
    QCOMPARE(replaceFirstOccurrence(text, entry, suggestion), result);
}

QTEST_GUILESS_MAIN(tst_SpellingEntries)
#include "tst_SpellingEntries.moc"
