// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFiles.h"

#include <QTemporaryDir>

#include <sys/stat.h>
#include <QTest>

namespace {

Run spell(const QStringList &args)
{
    return runProgram(QStringLiteral(PENWICK_SPELL), args);
}

} // namespace

// penwick-spell suggest --near, with a dictionary and word counts of the
// test's own beside it (the program takes the counts beside the dictionary
// before its own).
class tst_suggestNear : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nearListsTheLikeliestFirst();
    void nearJsonKeepsTheWordsInOrder();
    void nearOptionNeedsWords_data();
    void nearOptionNeedsWords();
    void withoutCountsTheListStillComes();
    void countsThatCannotBeReadCountAsMissing_data();
    void countsThatCannotBeReadCountAsMissing();
    void wordWithALineBreakStaysOnItsLine_data();
    void wordWithALineBreakStaysOnItsLine();
    void dialogListsTheNearOnesFirst();

private:
    QString path(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dictionary;
};

void tst_suggestNear::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeFile(path("list.txt"), "the\nten\ntea\nhello\nhelp\nheld\nhell\nhero\nhalo\ncast\ncost\n"));
    m_dictionary = path("words.db");
    QCOMPARE(spell({"dict", "build", "--lowercase", path("list.txt"), m_dictionary}).exitCode, 0);
    QVERIFY(writeFile(path("WordFrequency.txt"), "the 500\nhello 90\nhelp 80\ncost 40\ncast 3\n"));
}

void tst_suggestNear::nearListsTheLikeliestFirst()
{
    const Run run = spell({"suggest", "--near", "--dictionary", m_dictionary, "Teh", "HELO", "cxst", "xqzvwk"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("Teh: The, Ten, Tea\n"
                                 "HELO: HELLO, HELP, HALO, HELL, HELD, HERO\n"
                                 "cxst: cost, cast\n"
                                 "xqzvwk: \n"));
}

void tst_suggestNear::nearJsonKeepsTheWordsInOrder()
{
    const Run run = spell({"suggest", "--json", "--near", "--dictionary", m_dictionary, "cxst", "the", "cxst"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("{\"cxst\": [\"cost\",\"cast\"], \"the\": [\"tea\",\"ten\"], "
                                 "\"cxst\": [\"cost\",\"cast\"]}\n"));
    const Run known = spell({"suggest", "--near", "--json", "--dictionary", m_dictionary, "the"});
    QCOMPARE(known.exitCode, 0);
}

void tst_suggestNear::nearOptionNeedsWords_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no word") << QStringList{"suggest", "--near"};
    QTest::newRow("twice") << QStringList{"suggest", "--near", "--near", "teh"};
    QTest::newRow("not for check") << QStringList{"check", "--near", "file.txt"};
    QTest::newRow("near and dialog") << QStringList{"suggest", "--near", "--dialog", "teh"};
    QTest::newRow("dialog, no word") << QStringList{"suggest", "--dialog"};
}

void tst_suggestNear::nearOptionNeedsWords()
{
    QFETCH(QStringList, args);
    const Run run = spell(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("wrong arguments"));
}

void tst_suggestNear::withoutCountsTheListStillComes()
{
    // A dictionary in a folder of its own: the program takes the counts
    // beside itself if the build made them, else none, so only the words
    // are compared, not their order.
    QTemporaryDir alone;
    QVERIFY(alone.isValid());
    const QString dictionary = alone.filePath(QStringLiteral("words.db"));
    QVERIFY(QFile::copy(m_dictionary, dictionary));
    const Run run = spell({"suggest", "--near", "--dictionary", dictionary, "--", "cxst"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out == "cxst: cost, cast\n" || run.out == "cxst: cast, cost\n");
}

void tst_suggestNear::countsThatCannotBeReadCountAsMissing_data()
{
    QTest::addColumn<QString>("kind");
    // A pipe would wait for a writer for good, /dev/zero never ends.
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "/dev/zero";
    QTest::newRow("folder") << "folder";
}

void tst_suggestNear::countsThatCannotBeReadCountAsMissing()
{
    QFETCH(QString, kind);
    const QString counts = path("WordFrequency.txt");
    QVERIFY(QFile::remove(counts));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(counts).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(counts));
    else
        QVERIFY(QFile::link(kind, counts));
    // As without counts beside the dictionary (see above).
    const Run run = spell({"suggest", "--near", "--dictionary", m_dictionary, "cxst"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out == "cxst: cost, cast\n" || run.out == "cxst: cast, cost\n", run.out.constData());
    QCOMPARE(run.err, QByteArray());
}

// As check writes its entries: a line break in a word is escaped, and so
// is the backslash that marks it.
void tst_suggestNear::wordWithALineBreakStaysOnItsLine_data()
{
    QTest::addColumn<bool>("near");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("near, carriage return") << true << QStringLiteral("xq\rzv") << QByteArray("xq\\rzv: ");
    QTest::newRow("near, line feed") << true << QStringLiteral("xq\nzv") << QByteArray("xq\\nzv: ");
    QTest::newRow("near, CR LF") << true << QStringLiteral("xq\r\nzv") << QByteArray("xq\\r\\nzv: ");
    QTest::newRow("near, backslash") << true << QStringLiteral("xq\\nzv") << QByteArray("xq\\\\nzv: ");
    QTest::newRow("same length, line feed") << false << QStringLiteral("xq\nzv") << QByteArray("xq\\nzv: ");
}

void tst_suggestNear::wordWithALineBreakStaysOnItsLine()
{
    QFETCH(bool, near);
    QFETCH(QString, word);
    QFETCH(QByteArray, line);
    QStringList args{"suggest", "--dictionary", m_dictionary, word, "cxst"};
    if (near)
        args.insert(1, QStringLiteral("--near"));
    const Run run = spell(args);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, line + "\n" + (near ? "cxst: cost, cast\n" : "cxst: cast, cost\n"));
}

void tst_suggestNear::dialogListsTheNearOnesFirst()
{
    // The Spelling dialog's list: the near ones, then the wildcard ones
    // (Teh's Tea and Ten, already listed). Plain suggest keeps the
    // wildcard list alone.
    const Run run = spell({"suggest", "--dialog", "--dictionary", m_dictionary, "Teh", "xqzvwk"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("Teh: The, Ten, Tea\nxqzvwk: \n"));
    const Run plain = spell({"suggest", "--dictionary", m_dictionary, "Teh"});
    QCOMPARE(plain.out, QByteArray("Teh: Tea, Ten\n"));
}

QTEST_GUILESS_MAIN(tst_suggestNear)
#include "tst_suggestNear.moc"
