// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs penwick-spell on small texts and checks that its plain word list and its JSON output tell
// the same story. initTestCase builds one dictionary in a temporary directory that the two
// data-driven tests share, each writing its row's text there and running the program three times.
// The first takes the JSON as the reference for the plain lines and the report, while the prose
// test has the expected words in its rows. The last test uses a directory and a copy of the
// program of its own.
const QString smallList = QStringLiteral(PENWICK_FIXTURES "/dictionary/small-list.txt");

Run spell(const QStringList &args)
{
    return runProgram(QStringLiteral(PENWICK_SPELL), args);
}

// Gives an entry the form it has in the plain list, where it must stay on one line. Breaks become
// a backslash and a letter, and a backslash is doubled so that the two cannot be confused: a, CR,
// LF, b comes out as the six characters a\r\nb.
QByteArray escaped(const QString &entry)
{
    QString out;
    for (const QChar c : entry) {
        if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\\')
            out += QLatin1String("\\\\");
        else
            out += c;
    }
    // Converted only once whole: a character beyond the BMP is two QChars, and neither half is
    // valid UTF-8 by itself.
    return out.toUtf8();
}

} // namespace

// The plain list is written straight as bytes while the JSON one goes
// through the JSON writer: both must list the same entries.
class tst_checkOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plainLinesAreTheJsonEntriesEscaped_data();
    void plainLinesAreTheJsonEntriesEscaped();
    void proseListsTheWordsAReaderSees_data();
    void proseListsTheWordsAReaderSees();
    void proseReadsTheListsBesideTheProgram();

private:
    QTemporaryDir m_dir;
    QString m_dictionary;
};

void tst_checkOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_dictionary = m_dir.filePath(QStringLiteral("words.db"));
    QCOMPARE(spell({"dict", "build", "--lowercase", smallList, m_dictionary}).exitCode, 0);
    // Lies beside words.db, where check --prose finds it; the prose row with CD and CDs depends on
    // this one line.
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("Abbreviations.txt")), "CD\n"));
}

void tst_checkOutput::plainLinesAreTheJsonEntriesEscaped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("entries");

    QTest::newRow("ASCII") << QByteArray("Teh. teh a apple cat") << 4;
    QTest::newRow("backslashes") << QByteArray("a\\b c\\\\d. e") << 3;
    QTest::newRow("breaks inside capital entries")
            << QByteArray("end. x\ny end. q\r\nz end. k\rm") << 6;
    QTest::newRow("two-byte letters") << QByteArray("caf\xc3\xa9 na\xc3\xafve \xc3\x86sir") << 2;
    // The literal is split before the 5 because a hex escape takes in all hex digits that follow:
    // \xac5 would be a single value too big for a char.
    QTest::newRow("quotes and symbols")
            << QByteArray("\xe2\x80\x9cthe\xe2\x80\x9d \xe2\x82\xac""5 \xe2\x80\xa8hello") << 3;
    // x😀y, an, "𝐀. z", 𝐀 (a letter of its own, in no dictionary) and "an 𝐀".
    QTest::newRow("beyond the BMP") << QByteArray("x\xf0\x9f\x98\x80y an \xf0\x9d\x90\x80. z") << 5;
    // These bytes are not valid UTF-8. Windows-1252 assigns no character to 0x81, and the two
    // lists must agree on that byte too.
    QTest::newRow("Windows-1252") << QByteArray("Caf\xe9 \x93quoted\x94 end. w\x81z") << 3;
    QTest::newRow("paragraph separators")
            << QByteArray("end.\xe2\x80\xa9next a\xe2\x80\xa9pear") << 1;
}

void tst_checkOutput::plainLinesAreTheJsonEntriesEscaped()
{
    QFETCH(QByteArray, text);
    QFETCH(int, entries);
    const QString file = m_dir.filePath(QStringLiteral("text.txt"));
    QVERIFY(writeFile(file, text));

    const Run json = spell({"check", "--json", "--dictionary", m_dictionary, file});
    const Run plain = spell({"check", "--dictionary", m_dictionary, file});
    const Run both = spell({"check", "--report", "--dictionary", m_dictionary, file});
    QCOMPARE(plain.exitCode, json.exitCode);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    const QJsonArray list = object.value(QLatin1String("entries")).toArray();
    // A failed parse gives an empty array, which would match an empty plain list; the row's own
    // count rules that out.
    QCOMPARE(list.size(), entries);

    QByteArray lines;
    for (const QJsonValue &entry : list)
        lines += escaped(entry.toString()) + '\n';
    const int tokens = object.value(QLatin1String("tokens")).toInt();
    // Tokens and percent come from the JSON, the number of entries from the row. The 14 is the
    // size of the dictionary built from smallList, so a change to that fixture must be carried
    // over here and to the prose test.
    const QByteArray report = QByteArray::number(tokens) + " words checked: \n\n" + QByteArray::number(entries)
            + " wrong words found! (" + QByteArray::number(object.value(QLatin1String("percent")).toInt())
            + "%)\n" + QByteArray(34, '-') + "\nsearched in 14 words\n";
    // Without --report the entries go to standard output and the report to standard error; with
    // it, both go to standard output, entries first.
    QCOMPARE(plain.out, lines);
    QCOMPARE(plain.err, report);
    QCOMPARE(both.out, lines + report);
}

void tst_checkOutput::proseListsTheWordsAReaderSees_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("words");
    QTest::newRow("clean, every space") << QByteArray("the cat\r\nhello\xc2\xa0kiwi\tend.") << QStringList() << 5;
    QTest::newRow("a line's words apart") << QByteArray("the catz\r\nhelo end.")
                                          << QStringList{QStringLiteral("catz"), QStringLiteral("helo")} << 4;
    // Six words: apple/pear counts once, and CDs passes although Abbreviations.txt has only CD.
    QTest::newRow("quotes, pieces, abbreviations")
            << QByteArray("\xe2\x80\x9ckiwi\xe2\x80\x9d apple/pear hero\xe2\x80\x99s CD CDs (17th)")
            << QStringList() << 6;
    // Two words are counted, but of kiwi-pearz only the failing piece is listed, and the curly
    // apostrophe in the other comes out straight.
    QTest::newRow("a wrong piece") << QByteArray("kiwi-pearz, hero\xe2\x80\x99z")
                                   << QStringList{QStringLiteral("pearz"), QStringLiteral("hero'z")} << 2;
}

void tst_checkOutput::proseListsTheWordsAReaderSees()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, entries);
    QFETCH(int, words);
    const QString file = m_dir.filePath(QStringLiteral("prose.txt"));
    QVERIFY(writeFile(file, text));

    const Run json = spell({"check", "--prose", "--json", "--dictionary", m_dictionary, file});
    QCOMPARE(json.exitCode, entries.isEmpty() ? 0 : 1);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QStringList listed;
    for (const QJsonValue &entry : object.value(QLatin1String("entries")).toArray())
        listed << entry.toString();
    QCOMPARE(listed, entries);
    QCOMPARE(object.value(QLatin1String("tokens")).toInt(), words);
    QCOMPARE(object.value(QLatin1String("entries_count")).toInt(), int(entries.size()));
    QCOMPARE(object.value(QLatin1String("dictionary_words")).toInt(), 14);

    // The words on standard output, the report on standard error.
    const Run plain = spell({"check", "--dictionary", m_dictionary, "--prose", file});
    QCOMPARE(plain.exitCode, json.exitCode);
    QByteArray expected;
    // escaped() is not needed, as the wrong words in the rows hold no breaks or backslashes.
    for (const QString &entry : std::as_const(entries))
        expected += entry.toUtf8() + '\n';
    const QByteArray report = QByteArray::number(words) + " words checked: \n\n"
            + QByteArray::number(entries.size()) + " wrong words found! ("
            + QByteArray::number(object.value(QLatin1String("percent")).toInt()) + "%)\n"
            + QByteArray(34, '-') + "\nsearched in 14 words\n";
    QCOMPARE(plain.out, expected);
    QCOMPARE(plain.err, report);

    const Run both = spell({"check", "--report", "--prose", "--dictionary", m_dictionary, file});
    QCOMPARE(both.out, expected + report);
}

// A dictionary away from the program (the user's own copy) has no lists
// beside it: penwick-spell then reads those beside itself, as the editor
// does, so that check --prose lists what the marks mark.
void tst_checkOutput::proseReadsTheListsBesideTheProgram()
{
    // m_dir will not do here: it has Abbreviations.txt beside its dictionary, and this test needs
    // a dictionary with no lists next to it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("words")));
    const QString program = dir.filePath(QStringLiteral("bin/penwick-spell"));
    QVERIFY(QFile::copy(QStringLiteral(PENWICK_SPELL), program));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bin/Abbreviations.txt")), "QZX\n"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bin/WordFrequency.txt")), "sunlight 7\n"));
    const QString wordList = dir.filePath(QStringLiteral("words.txt"));
    // sunlight and lightbox are both made of words in this list, so only the count in
    // WordFrequency.txt sets them apart.
    QVERIFY(writeFile(wordList, "sun\nlight\nbox\n"));
    const QString dictionary = dir.filePath(QStringLiteral("words/Dictionary.db"));
    QCOMPARE(spell({"dict", "build", "--lowercase", wordList, dictionary}).exitCode, 0);
    const QString file = dir.filePath(QStringLiteral("prose.txt"));
    QVERIFY(writeFile(file, "QZX sunlight lightbox QZY\n"));

    // Not spell(), which would start the program at PENWICK_SPELL instead of the copy with these
    // lists beside it.
    const Run run = runProgram(program, {"check", "--prose", "--json", "--dictionary", dictionary, file});
    QCOMPARE(run.exitCode, 1);
    QStringList listed;
    for (const QJsonValue &entry : QJsonDocument::fromJson(run.out).object().value(QLatin1String("entries")).toArray())
        listed << entry.toString();
    // QZX is listed beside the program, sunlight counted there; lightbox is not.
    QCOMPARE(listed, (QStringList{QStringLiteral("lightbox"), QStringLiteral("QZY")}));
}

QTEST_GUILESS_MAIN(tst_checkOutput)
#include "tst_checkOutput.moc"
