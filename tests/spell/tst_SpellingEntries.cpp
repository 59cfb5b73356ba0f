#include "spell/SpellingEntries.h"
#include "SpellFixture.h"

#include <QTest>

Q_DECLARE_METATYPE(EntryKind)

class tst_SpellingEntries : public QObject
{
    Q_OBJECT

private slots:
    void kindIsReadFromTheText_data();
    void kindIsReadFromTheText();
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
    row("Helo", EntryKind::WrongWord, {QStringLiteral("Halo"), QStringLiteral("Hell")}); // sorted
    row("", EntryKind::WrongWord, {});
}

void tst_SpellingEntries::kindIsReadFromTheText()
{
    QFETCH(QString, entry);
    QFETCH(EntryKind, kind);
    QFETCH(QStringList, suggestions);
    Dictionary dict = dictionaryOf({QStringLiteral("hello"), QStringLiteral("hell"), QStringLiteral("halo")});
    QCOMPARE(entryKind(entry), kind);
    QCOMPARE(entrySuggestions(entry, dict), suggestions);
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
