// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/clsHuffman.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the check, suggest and dict commands as child processes and compares exit codes, output and
// stored files with what is expected. Before each test function and each data row, init() makes a
// new temporary folder and builds words.db in it from the small word list, so a test may change or
// damage that dictionary freely. The member check() writes a text into the same folder and returns
// its path for the command line. For the check command, 0 means nothing was listed and 1 that
// something was, while 2 stands for an error.
const QString smallList = QStringLiteral(PENWICK_FIXTURES "/dictionary/small-list.txt");

// small-list.txt as `dict build --lowercase` must store it.
const QByteArray smallListLowercased = "apple\r\npear\r\nkiwi\r\ncaf\xc3\xa9\r\nhello\r\nhelp\r\nheld\r\n"
                                       "hell\r\nhero\r\nhalo\r\ncat\r\nend\r\nthe\r\nnext\r\n";

// Returns the exit code together with both output streams, so that one run can be judged on all
// three.
Run spell(const QStringList &args)
{
    return runProgram(QStringLiteral(PENWICK_SPELL), args);
}

} // namespace

class tst_spellCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void buildStoresCrLfLinesWithoutEmptyOnes_data();
    void buildStoresCrLfLinesWithoutEmptyOnes();

    void checkExitsByWhatItFound_data();
    void checkExitsByWhatItFound();
    void checkSeesLineBreaksAsTheEditorDoes_data();
    void checkSeesLineBreaksAsTheEditorDoes();
    void checkReadsInvalidUtf8AsWindows1252();
    void checkPrintsEntriesThenReport();
    void checkNamesTheFileWhenThereAreSeveral_data();
    void checkNamesTheFileWhenThereAreSeveral();
    void checkGoesOnPastAFileItCannotRead();
    void checkJsonHasTheCountsInOneObject();
    void checkJsonOfEmptyTextHasNoPercent();
    void unreadableTextIsAnError_data();
    void unreadableTextIsAnError();
    void brokenDictionaryIsAnError_data();
    void brokenDictionaryIsAnError();

    void suggestListsInSortedOrder();
    void suggestJsonKeepsTheWordsInOrder();

    void addStoresLowerCasedWord();
    void addRefusesUnfitWordsAndDamagedFiles_data();
    void addRefusesUnfitWordsAndDamagedFiles();

    void builtDictionaryCatchesCommonTypos();

private:
    // Only builds the full name inside the current temporary folder; the file need not exist,
    // which the tests with missing files rely on.
    QString path(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    QString check(const QByteArray &text);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The words.db that init() builds for the current row. Tests that add words or damage the
    // dictionary write to this very file.
    QString m_dictionary;
};

// When a check fails in here, Qt Test skips the test function itself, so no test runs against a
// dictionary that was not built.
void tst_spellCommands::init()
{
    // The new folder is made first; the assignment then destroys the old QTemporaryDir, which
    // removes the previous row's folder and its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dictionary = path("words.db");
    const Run run = spell({"dict", "build", "--lowercase", smallList, m_dictionary});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
}

// Uses one file name for each text, so a second call within a test replaces the text of the first.
// That is fine as long as the run that reads the first text has ended.
QString tst_spellCommands::check(const QByteArray &text)
{
    const QString file = path("text.txt");
    // QVERIFY returns without a value and so cannot stand in a function that returns a QString.
    // qFail() records the failure and lets the function go on.
    if (!writeFile(file, text))
        QTest::qFail("the text file could not be written", __FILE__, __LINE__);
    return file;
}

void tst_spellCommands::buildStoresCrLfLinesWithoutEmptyOnes_data()
{
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<QByteArray>("text");
    // Lower-casing makes Apple and apple one word, and kiwi and Kiwi another, so the 16 lines of
    // the other row shrink to 14. The first of each pair decides the position.
    QTest::newRow("lower-cased, first of each kept") << true << smallListLowercased;
    QTest::newRow("as written") << false
                                << QByteArray("Apple\r\napple\r\nPear\r\nkiwi\r\ncaf\xc3\xa9\r\nKiwi\r\n"
                                              "hello\r\nhelp\r\nheld\r\nhell\r\nhero\r\nhalo\r\n"
                                              "cat\r\nend\r\nthe\r\nnext\r\n");
}

void tst_spellCommands::buildStoresCrLfLinesWithoutEmptyOnes()
{
    QFETCH(bool, lowercase);
    QFETCH(QByteArray, text);
    const QString out = path("built.db");
    QStringList args{"dict", "build"};
    if (lowercase)
        args << "--lowercase";
    QCOMPARE(spell(args << smallList << out).exitCode, 0);
    // The stored bytes are compared with an encoding made by the test itself, and the dump below
    // must give the plain text back, so writing and reading are each checked.
    QCOMPARE(readFile(out), encoded(text));

    const Run dump = spell({"dict", "dump", out});
    QCOMPARE(dump.exitCode, 0);
    QCOMPARE(dump.out, text);
}

void tst_spellCommands::checkExitsByWhatItFound_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("exitCode");
    // The list holds only the lower-case "the", so this row also shows that a capital at the start
    // of the text is accepted.
    QTest::newRow("known words") << QByteArray("The cat, hello.") << 0;
    QTest::newRow("wrong word") << QByteArray("The cta") << 1;
    // Both words are in the dictionary; what gets listed is the small letter after a full stop.
    QTest::newRow("missing capital") << QByteArray("end. the") << 1;
    QTest::newRow("empty text") << QByteArray() << 0;
}

void tst_spellCommands::checkExitsByWhatItFound()
{
    QFETCH(QByteArray, text);
    QFETCH(int, exitCode);
    // --report: the report on standard output, so standard error holds only
    // what went wrong.
    const Run run = spell({"check", "--report", "--dictionary", m_dictionary, check(text)});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.err.isEmpty());
}

void tst_spellCommands::checkSeesLineBreaksAsTheEditorDoes_data()
{
    QTest::addColumn<QByteArray>("text");
    // The four rows differ only in the break before the last word, and the test expects the same
    // entry from each, with the break shown as CR LF.
    QTest::newRow("CR LF") << QByteArray("end. the\r\nend");
    QTest::newRow("lone LF") << QByteArray("end. the\nend");
    QTest::newRow("lone CR") << QByteArray("end. the\rend");
    // The literal is in two parts because the e of "end" is a hexadecimal digit and would
    // otherwise be read as part of the \xa9 escape.
    QTest::newRow("paragraph separator") << QByteArray("end. the\xe2\x80\xa9" "end");
}

void tst_spellCommands::checkSeesLineBreaksAsTheEditorDoes()
{
    QFETCH(QByteArray, text);
    const QString file = check(text);
    const Run plain = spell({"check", "--dictionary", m_dictionary, file});
    QCOMPARE(plain.exitCode, 1);
    // In plain output the break inside an entry is written as backslash r, backslash n, so the
    // entry stays on one line. Splitting at the line feed and taking the first part therefore
    // gives the whole entry.
    QCOMPARE(plain.out.split('\n').value(0), QByteArray("end. the\\r\\nend"));

    const Run json = spell({"check", "--json", "--dictionary", m_dictionary, file});
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    // Once parsed, the JSON entry holds a real CR and LF, not the backslashes of the plain output.
    QCOMPARE(object.value("entries").toArray(), QJsonArray{QStringLiteral("end. the\r\nend")});
}

void tst_spellCommands::checkReadsInvalidUtf8AsWindows1252()
{
    // "café" with é as the single byte 0xE9 is no UTF-8: read as
    // Windows-1252 it is the dictionary word; as UTF-8 it would not be.
    const Run run = spell({"check", "--json", "--dictionary", m_dictionary, check("Caf\xe9 cat")});
    QCOMPARE(run.exitCode, 0);
    // Two tokens show that the word was not broken apart at the byte 0xE9.
    QCOMPARE(QJsonDocument::fromJson(run.out).object().value("tokens").toInt(), 2);
}

void tst_spellCommands::checkPrintsEntriesThenReport()
{
    // Two words give three entries: the pair, because a small letter follows the full stop, and
    // then each unknown word by itself.
    const QByteArray entries = "Teh. teh\nTeh\nteh\n";
    // The percentage is entries over words, 3 / 2 = 150%, so it can pass 100.
    const QByteArray report = "2 words checked: \n\n3 wrong words found! (150%)\n"
                              "----------------------------------\nsearched in 14 words\n";
    const Run apart = spell({"check", "--dictionary", m_dictionary, check("Teh. teh")});
    QCOMPARE(apart.exitCode, 1);
    QCOMPARE(apart.out, entries);
    QCOMPARE(apart.err, report);
    const Run both = spell({"check", "--report", "--dictionary", m_dictionary, check("Teh. teh")});
    QCOMPARE(both.exitCode, 1);
    // With --report the report follows the entries on the same stream, and standard error stays
    // empty.
    QCOMPARE(both.out, entries + report);
    QCOMPARE(both.err, QByteArray());
}

void tst_spellCommands::checkNamesTheFileWhenThereAreSeveral_data()
{
    QTest::addColumn<QStringList>("files"); // "-" is standard input, which holds "cta"
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("one file, no name") << QStringList{"a.txt"} << QStringList{} << QByteArray("Teh\n") << 1;
    QTest::newRow("standard input") << QStringList{"-"} << QStringList{} << QByteArray("cta\n") << 1;
    // The @ stands for the temporary folder and its slash. Qt Test fills the rows before it calls
    // init() for the first of them, so the folder's path cannot be written here.
    QTest::newRow("two files")
        << QStringList{"a.txt", "b.txt"} << QStringList{} << QByteArray("@a.txt:Teh\n@b.txt:end. the\n") << 1;
    // Names appear as soon as two inputs are given, even when only one of them has entries;
    // standard input is named "-".
    QTest::newRow("a file and standard input")
        << QStringList{"clean.txt", "-"} << QStringList{} << QByteArray("-:cta\n") << 1;
    QTest::newRow("clean files") << QStringList{"clean.txt", "clean.txt"} << QStringList{} << QByteArray() << 0;
    QTest::newRow("two files, JSON")
        << QStringList{"a.txt", "-"} << QStringList{"--json"}
        << QByteArray("{\"file\": \"@a.txt\", \"entries\": [\"Teh\"], \"tokens\": 2, \"entries_count\": 1, "
                      "\"percent\": 50, \"dictionary_words\": 14}\n"
                      "{\"file\": \"-\", \"entries\": [\"cta\"], \"tokens\": 1, \"entries_count\": 1, "
                      "\"percent\": 100, \"dictionary_words\": 14}\n")
        << 1;
}

void tst_spellCommands::checkNamesTheFileWhenThereAreSeveral()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);
    QVERIFY(writeFile(path("a.txt"), "Teh cat"));
    QVERIFY(writeFile(path("b.txt"), "end. the"));
    QVERIFY(writeFile(path("clean.txt"), "The cat."));
    QVERIFY(writeFile(path("input.txt"), "cta"));
    for (QString &file : files) {
        // "-" has to reach the program as it is; as a path it would name a file in the folder
        // instead of standard input.
        if (file != QLatin1String("-"))
            file = path(file.toLatin1().constData());
    }
    // Standard input is connected in each row, also where "-" is not among the files; the expected
    // output of those rows holds nothing from it.
    const Run run = runProgram(QStringLiteral(PENWICK_SPELL),
                               QStringList{"check", "--dictionary", m_dictionary} + options + files,
                               [this](QProcess &process) { process.setStandardInputFile(path("input.txt")); });
    QCOMPARE(run.exitCode, exitCode);
    // replace() puts the real folder in for each @ of the fetched copy; rows without an @ are
    // compared unchanged.
    QCOMPARE(run.out, out.replace('@', (m_dir->path() + QLatin1Char('/')).toUtf8()));
}

void tst_spellCommands::checkGoesOnPastAFileItCannotRead()
{
    QVERIFY(writeFile(path("a.txt"), "Teh cat"));
    // The missing file comes first, so the entries of a.txt can only appear if the run went on
    // after the error. The exit code is then 2, although a wrong word alone would give 1.
    const Run run = spell({"check", "--dictionary", m_dictionary, path("missing.txt"), path("a.txt")});
    QCOMPARE(run.exitCode, 2);
    // The name is printed because two files were given, even though only one could be read.
    QCOMPARE(run.out, (path("a.txt") + QLatin1String(":Teh\n")).toUtf8());
    // The error line must open standard error, ahead of the report on the second file.
    QVERIFY2(run.err.startsWith(("penwick-spell: " + path("missing.txt") + ": ").toUtf8()), run.err.constData());
    QVERIFY(run.err.contains(path("a.txt").toUtf8() + ":\n2 words checked: "));
}

void tst_spellCommands::checkJsonHasTheCountsInOneObject()
{
    const Run run = spell({"check", "--json", "--dictionary", m_dictionary,
                           check("a apple the cta hello apple the")});
    QCOMPARE(run.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject object = document.object();
    // QJsonObject returns its keys sorted, so this checks which keys there are, not their order in
    // the output. With a single file there is no "file" key.
    QCOMPARE(object.keys(), (QStringList{"dictionary_words", "entries", "entries_count", "percent",
                                         "tokens"}));
    // "a apple" is listed as a pair because of its article; "the" and "apple" come twice and are
    // known, so they add nothing.
    QCOMPARE(object.value("entries").toArray(),
             (QJsonArray{QStringLiteral("a apple"), QStringLiteral("cta")}));
    QCOMPARE(object.value("tokens").toInt(), 7);
    QCOMPARE(object.value("entries_count").toInt(), 2);
    // 2 entries among 7 tokens are 28.57 percent, which is given rounded as 29.
    QCOMPARE(object.value("percent").toDouble(), 29.0);
    QCOMPARE(object.value("dictionary_words").toInt(), 14);
}

void tst_spellCommands::checkJsonOfEmptyTextHasNoPercent()
{
    const Run run = spell({"check", "--json", "--dictionary", m_dictionary, check("")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    // Without tokens there is nothing to divide by, so the value is null. A missing key would not
    // pass, because QJsonObject returns an undefined value for it and isNull() is false for that.
    QVERIFY(object.value("percent").isNull());
    QCOMPARE(object.value("tokens").toInt(), 0);
    QCOMPARE(object.value("entries").toArray(), QJsonArray());
}

void tst_spellCommands::unreadableTextIsAnError_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << QStringLiteral("no-such-file.txt");
    // The temporary folder itself: the path exists, but it cannot be read as a text.
    QTest::newRow("folder") << QStringLiteral(".");
}

void tst_spellCommands::unreadableTextIsAnError()
{
    QFETCH(QString, file);
    const Run run = spell({"check", "--dictionary", m_dictionary, m_dir->filePath(file)});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // Either spelling of the path will do. For the folder row they differ, since cleanPath() drops
    // the trailing "/." that filePath() leaves on.
    QVERIFY2(run.err.contains(QDir::cleanPath(m_dir->filePath(file)).toUtf8())
                 || run.err.contains(m_dir->filePath(file).toUtf8()),
             run.err.constData());
}

void tst_spellCommands::brokenDictionaryIsAnError_data()
{
    QTest::addColumn<QByteArray>("dictionary"); // the "missing" row writes no file
    QTest::addColumn<QString>("message");
    QByteArray damaged = encoded("cat\r\n");
    // Flipping the lowest bit changes the byte whatever its value is, so the checksum error does
    // not depend on the words encoded above.
    damaged[4] = static_cast<char>(damaged[4] ^ 1);
    QTest::newRow("missing") << QByteArray() << "does not exist";
    QTest::newRow("damaged") << damaged
                             << "The data might be corrupted (checksum did not match expected value)";
    QTest::newRow("plain text") << QByteArray("cat\r\n") << "identification string not found";
    // A well-formed file that decodes to nothing must be refused too, with a message of its own.
    QTest::newRow("no words") << encoded("") << "The dictionary holds no words";
}

void tst_spellCommands::brokenDictionaryIsAnError()
{
    QFETCH(QByteArray, dictionary);
    QFETCH(QString, message);
    const QString file = path("broken.db");
    // The row's name decides, not its data, so an empty array in another row would still be
    // written as an empty file.
    if (qstrcmp(QTest::currentDataTag(), "missing") != 0)
        QVERIFY(writeFile(file, dictionary));
    // Both commands must refuse the same file in the same way. "cat" is an ordinary word, so the
    // dictionary is the only cause of failure.
    for (const QStringList &args : {QStringList{"check", "--dictionary", file, check("cat")},
                                    QStringList{"suggest", "--dictionary", file, "cat"}}) {
        const Run run = spell(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    }
}

void tst_spellCommands::suggestListsInSortedOrder()
{
    const Run run = spell({"suggest", "--dictionary", m_dictionary, "Helo", "1999"});
    QCOMPARE(run.exitCode, 1);
    // The stored words are in lower case; the capital of Helo is carried over to each suggestion.
    // They come in alphabetical order, not in the list's order of help, held, hell, hero, halo. A
    // word without suggestions still gets its line, with the blank after the colon.
    QCOMPARE(run.out, QByteArray("Helo: Halo, Held, Hell, Help, Hero\n1999: \n"));
}

void tst_spellCommands::suggestJsonKeepsTheWordsInOrder()
{
    const Run run = spell({"suggest", "--json", "--dictionary", m_dictionary, "hele", "cat", "hele"});
    QCOMPARE(run.exitCode, 1);
    // Compared as bytes, because "hele" is asked for twice and must appear twice; a parsed
    // QJsonObject would keep just one value for the key. The words stay in the order of the
    // command line.
    QCOMPARE(run.out, QByteArray("{\"hele\": [\"halo\",\"held\",\"hell\",\"help\"], "
                                 "\"cat\": [\"cat\",\"cat\",\"cat\"], "
                                 "\"hele\": [\"halo\",\"held\",\"hell\",\"help\"]}\n"));
}

void tst_spellCommands::addStoresLowerCasedWord()
{
    QCOMPARE(spell({"dict", "add", m_dictionary, "Helo"}).exitCode, 0);
    // The new word goes after the 14 that are there, in lower case, and the rest of the file stays
    // byte for byte what a build of that text gives.
    QCOMPARE(readFile(m_dictionary), encoded(smallListLowercased + "helo\r\n"));
    const Run run = spell({"check", "--dictionary", m_dictionary, check("Helo")});
    QCOMPARE(run.exitCode, 0);
}

void tst_spellCommands::addRefusesUnfitWordsAndDamagedFiles_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("damage");
    QTest::newRow("empty word") << QString() << false;
    // Words are stored one to a line, so a word with a break in it could not be read back as one.
    QTest::newRow("line break") << QStringLiteral("foo\nbar") << false;
    // The word itself is fit to be added, so the refusal can only come from the damage.
    QTest::newRow("damaged dictionary") << QStringLiteral("kiwi") << true;
}

void tst_spellCommands::addRefusesUnfitWordsAndDamagedFiles()
{
    QFETCH(QString, word);
    QFETCH(bool, damage);
    // Keeps the bytes the file must still have afterwards. In the damaged row they are changed and
    // written back first, so the comparison below expects the damaged file to be left alone as
    // well.
    QByteArray before = readFile(m_dictionary);
    if (damage) {
        before[4] = static_cast<char>(before[4] ^ 1);
        QVERIFY(writeFile(m_dictionary, before));
    }
    const Run run = spell({"dict", "add", m_dictionary, word});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(readFile(m_dictionary), before);
    // A refused addition must leave no second file, such as a half-written copy, listed beside the
    // dictionary.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"words.db"});
}

// The one test of the dictionary the build ships, so it reads the
// Dictionary.db the build put beside the program (made from Debian's
// wamerican, which scripts/install-deps.sh installs) instead of one of its
// own: the curation must keep the common words and their count, about
// 100,000; half of that means a rule of data/curate.py dropped far too
// many.
void tst_spellCommands::builtDictionaryCatchesCommonTypos()
{
    // No --dictionary is given, so the program has to find its own. The text holds each
    // misspelling together with its correct form, which shows that the correct ones are not
    // listed.
    const Run run = spell({"check", "--json",
                           check("I recieve teh letter and seperate the pages. I receive "
                                 "the letter and separate the pages.")});
    QCOMPARE(run.exitCode, 1);
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(object.value("entries").toArray(),
             (QJsonArray{QStringLiteral("recieve"), QStringLiteral("teh"), QStringLiteral("seperate")}));
    QVERIFY(object.value("dictionary_words").toInt() > 50000);
}

QTEST_GUILESS_MAIN(tst_spellCommands)
#include "tst_spellCommands.moc"
