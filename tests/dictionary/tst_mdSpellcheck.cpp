// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/mdSpellcheck.h"
#include "TestFiles.h"

#include "platform/Prompter.h"
#include "platform/RuntimeError.h"
#include "platform/UrlOpener.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// The exact file that the create path has to write, compared byte for byte. Other tests write it
// to disk as a ready dictionary whose only word is "dictionary", so a change in the encoder's
// output shows up here.
const QByteArray newDictionaryContainer = QByteArray::fromHex(
    "4845330D1F0C0000000B000A040D046104630464046903"
    "6E046F03720374037903D5B397272C9775F8037501");

// Used both as the tail of the message box after a failed load and as the Description of the error
// thrown by AddWord, so the two paths must report the same words.
const QString checksumText =
    QStringLiteral("The data might be corrupted (checksum did not match expected value)");
const QString identificationText = QStringLiteral(
    "The data either was not compressed with HE3 or is corrupt (identification string not found)");

// Gives the whole message box text for one failure. With an empty description it gives just the
// fixed opening, which the data-driven failure test uses as a prefix.
QString loadFailureText(const QString &description)
{
    // Compared character for character with what the loader shows, so the wording here and there
    // can only change together.
    return QStringLiteral("An error has occured while loading the dictionary!\r\n"
                          "This could be caused by an empty or damaged file!\r\n\r\n"
                          "The error message was: ")
           + description;
}

// Takes the container by value, so the caller's bytes stay intact. The input must have at least
// five bytes.
QByteArray damaged(QByteArray container)
{
    // XOR with 1 flips a single bit, so the byte differs whatever it was before. The other bytes
    // stay as they are, so the load fails on the checksum and not on the identification.
    container[4] = static_cast<char>(container[4] ^ 0x01); // the checksum byte
    return container;
}

// Turns a literal list into the type that dict.words holds, so that QCOMPARE sees the same type on
// both sides.
WordList wordsOf(const QList<QByteArray> &list)
{
    return WordList(list);
}

} // namespace

class tst_mdSpellcheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so rows never see each other's files or prompts.
    void init();
    void cleanup();

    void firstRunNoThenYesCreatesAndLoadsNewDictionary();
    void firstRunYesOpensAddressAndNamesTheFolder();
    void firstRunNoTwiceCreatesNothing();
    void missingNamedFileNeverOverwritesDefaultDictionary();
    void failedCreationIsReportedAndStops();
    void namedFileIsLoaded();

    void damagedFileIsReportedAndCountsEveryWordFound();
    void loadFailuresAreReportedWithTheirDescription_data();
    void loadFailuresAreReportedWithTheirDescription();
    void lastWordWithoutSeparatorIsLost();

    void separatorIsChecked_data();
    void separatorIsChecked();

    void splitKeepsEveryPiece_data();
    void splitKeepsEveryPiece();
    void splitAgreesWithAPlainSearchOnRandomTexts();
    void piecesOutliveTheTextAndChangeAlone();

    void addedWordIsStoredLowerCasedAndFound_data();
    void addedWordIsStoredLowerCasedAndFound();
    void duplicateWordIsAddedAgainAndFirstIsFound();
    void wordIsGluedToUnendedLastLine();
    void damagedFileMakesAddChangeNothing();
    void missingFileMakesAddFailWithoutCreatingIt();
    void unfitWordIsRefused_data();
    void unfitWordIsRefused();

private:
    // Depends on m_dir, so it can only be called between init and cleanup.
    QString defaultPath() const { return defaultDictionaryPath(m_dir->path()); }
    // Calls made through the returned host show up in m_prompter and m_opener of this fixture,
    // which is how the tests observe them.
    DictionaryHost host() { return {m_prompter, m_opener, m_dir->path()}; }

    // Held by pointer so that init can put a new folder in place for each test; destroying a
    // QTemporaryDir removes it with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompter m_prompter;
    ScriptedUrlOpener m_opener;
};

void tst_mdSpellcheck::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Fresh objects drop unused answers and recorded questions. Without this the checks on
    // asked.size() would count the boxes of earlier tests.
    m_prompter = ScriptedPrompter();
    m_opener = ScriptedUrlOpener();
}

void tst_mdSpellcheck::cleanup()
{
    m_dir.reset();
}

// With no file present there are two questions in a fixed order: download first, then create. No
// followed by Yes writes the default file and loads it in the same call.
void tst_mdSpellcheck::firstRunNoThenYesCreatesAndLoadsNewDictionary()
{
    m_prompter.answers = {Answer::No, Answer::Yes};
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));

    QCOMPARE(m_prompter.asked.size(), 2);
    const Question download{QStringLiteral("An actual Wordlist can be downloaded at: ") + wordListUrl()
                                + QStringLiteral(" \r\nShould I execute this link?"),
                            QStringLiteral("Download Wordlist"), Buttons::YesNo, Icon::Information};
    QCOMPARE(m_prompter.asked[0], download);
    const Question create{QStringLiteral("Word list couldn't be found!\r\nShould a new one be created?"),
                          QStringLiteral("Error"), Buttons::YesNo, Icon::Critical};
    QCOMPARE(m_prompter.asked[1], create);
    QVERIFY(m_opener.opened.isEmpty());

    // Guards the fixture itself: a mistyped hex digit pair would change the length before the file
    // comparison gets confusing.
    QCOMPARE(newDictionaryContainer.size(), 44);
    QCOMPARE(readFile(defaultPath()), newDictionaryContainer);
    QCOMPARE(dict.path, defaultPath());
    QVERIFY(dict.compressed);
    QCOMPARE(dict.separator, QByteArray("\r\n"));
    QVERIFY(dict.words.has_value());
    QCOMPARE(*dict.words, wordsOf({"dictionary"}));
    // lastIndex is the position of the last word, not the number of words: one word gives 0.
    QCOMPARE(dict.lastIndex, 0);
    QCOMPARE(FindWord(dict.words, dict.index, "dictionary"), 0);
    QCOMPARE(FindWord(dict.words, dict.index, "helo"), -1);
}

// Accepting the download ends the call with false, because there is still no dictionary to load.
// The user has to unpack the file and start again.
void tst_mdSpellcheck::firstRunYesOpensAddressAndNamesTheFolder()
{
    // One answer is enough for two boxes, since the second offers nothing but OK.
    m_prompter.answers = {Answer::Yes};
    Dictionary dict;
    QVERIFY(!OpenDictionary(dict, QString(), true, "\r\n", host()));

    // Only the scheme and the file name are pinned; the rest of the address can change without
    // touching this test.
    QVERIFY(wordListUrl().startsWith(QLatin1String("http://")));
    QVERIFY(wordListUrl().endsWith(QLatin1String("/dictionary.zip")));
    QCOMPARE(m_opener.opened, QList<QString>{wordListUrl()});
    QCOMPARE(m_prompter.asked.size(), 2);
    // The folder is shown with native separators and one more at its end, so the expected text
    // must be built the same way to match on each platform.
    const Question unpack{QStringLiteral("When you have downloaded this file, unpack it to: ")
                              + QDir::toNativeSeparators(m_dir->path()) + QDir::separator()
                              + QStringLiteral("\r\nand restart the program!\r\n\r\n"
                                               "Thanks to Tessaly for the Webspace!"),
                          QStringLiteral("Penwick"), Buttons::OK, Icon::None};
    QCOMPARE(m_prompter.asked[1], unpack);
    QVERIFY(!QFile::exists(defaultPath()));
    QVERIFY(!dict.words.has_value());
}

void tst_mdSpellcheck::firstRunNoTwiceCreatesNothing()
{
    m_prompter.answers = {Answer::No, Answer::No};
    Dictionary dict;
    QVERIFY(!OpenDictionary(dict, QString(), true, "\r\n", host()));
    QCOMPARE(m_prompter.asked.size(), 2);
    QCOMPARE(m_prompter.asked[1].title, QStringLiteral("Error"));
    QVERIFY(m_opener.opened.isEmpty());
    QVERIFY(!QFile::exists(defaultPath()));
    QVERIFY(!dict.words.has_value());
}

// When a named file is missing, the answer Yes to creating a new one falls back to the default
// path. A dictionary already there must be kept and loaded, not replaced by the one-word
// container.
void tst_mdSpellcheck::missingNamedFileNeverOverwritesDefaultDictionary()
{
    // Two words that differ from the new container's single one, so an overwrite would show in the
    // bytes as well as in the loaded list.
    const QByteArray existing = encoded("apple\r\npear\r\n");
    QVERIFY(writeFile(defaultPath(), existing));
    m_prompter.answers = {Answer::No, Answer::Yes};
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, m_dir->filePath("missing.db"), true, "\r\n", host()));
    QCOMPARE(m_prompter.asked.size(), 2); // asked although the default file is there
    QCOMPARE(readFile(defaultPath()), existing);
    QCOMPARE(*dict.words, wordsOf({"apple", "pear"}));
}

// The target folder does not exist, so creating the file in it fails after the user has agreed.
// That adds a third box to the two questions and makes the call return false.
void tst_mdSpellcheck::failedCreationIsReportedAndStops()
{
    const QString folder = m_dir->filePath("no such folder");
    // Same prompter and opener as host(), only the folder differs.
    DictionaryHost missingFolder{m_prompter, m_opener, folder};
    m_prompter.answers = {Answer::No, Answer::Yes};
    Dictionary dict;
    QVERIFY(!OpenDictionary(dict, QString(), true, "\r\n", missingFolder));
    QCOMPARE(m_prompter.asked.size(), 3);
    const Question &report = m_prompter.asked[2];
    QCOMPARE(report.title, QStringLiteral("Error"));
    QCOMPARE(report.icon, Icon::Critical);
    QCOMPARE(report.buttons, Buttons::OK);
    // The path and the presence of a reason are checked separately, so the wording of the reason
    // is not pinned.
    QVERIFY2(report.text.contains(QDir::toNativeSeparators(defaultDictionaryPath(folder))),
             qPrintable(report.text));
    // The reason follows the line break.
    QVERIFY2(report.text.section(QStringLiteral("\r\n"), 1).size() > 0, qPrintable(report.text));
    QVERIFY(!QFile::exists(defaultDictionaryPath(folder)));
}

// Both files exist with different words, so loading the default one by mistake would show in the
// list.
void tst_mdSpellcheck::namedFileIsLoaded()
{
    const QString named = m_dir->filePath("words.db");
    QVERIFY(writeFile(named, encoded("cat\r\ndog\r\n")));
    QVERIFY(writeFile(defaultPath(), encoded("apple\r\n")));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, named, true, "\r\n", host()));
    QVERIFY(m_prompter.asked.isEmpty());
    QCOMPARE(dict.path, named);
    QCOMPARE(*dict.words, wordsOf({"cat", "dog"}));
    QCOMPARE(FindWord(dict.words, dict.index, "dog"), 1);
}

// A failed load still returns true: the program goes on without a word list after one report.
// Words and index stay unset, which the caller has to reckon with.
void tst_mdSpellcheck::damagedFileIsReportedAndCountsEveryWordFound()
{
    QVERIFY(writeFile(defaultPath(), damaged(encoded("apple\r\npear\r\n"))));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    QCOMPARE(m_prompter.asked.size(), 1);
    const Question report{loadFailureText(checksumText), QStringLiteral("Error"), Buttons::OK,
                          Icon::Critical};
    QCOMPARE(m_prompter.asked[0], report);
    QVERIFY(!dict.words.has_value());
    QVERIFY(!dict.index.has_value());
    // lastIndex is 0 here as well as for a list of one word, so it cannot tell whether anything
    // was loaded; words.has_value() can.
    QCOMPARE(dict.lastIndex, 0);
    // Only -1 means that a word is not in the list. Without a table FindWord answers 20, so no
    // word is flagged as misspelt when the dictionary could not be read.
    QVERIFY(FindWord(dict.words, dict.index, "xyzzy") != -1);
}

// Each row pairs a file's bytes with the end of the message it must cause. The first two fail
// before decoding; the others decode well but give no usable list.
void tst_mdSpellcheck::loadFailuresAreReportedWithTheirDescription_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("description");
    QTest::newRow("plain text") << QByteArray("apple\r\npear\r\n") << identificationText;
    QTest::newRow("zero bytes") << QByteArray() << identificationText;
    QTest::newRow("empty list") << encoded(QByteArray()) << QStringLiteral("The dictionary holds no words");
    // The text splits into the single piece "apple". The last piece is dropped because no
    // separator ends it, and no word remains.
    QTest::newRow("no separator")
        << encoded("apple") << QStringLiteral("The dictionary holds no word ended by the separator");
    // Splits into "apple", "", "pear" and "". Dropping the last piece still leaves the empty word
    // in second place, and the index build refuses empty words.
    QTest::newRow("empty line")
        << encoded("apple\r\n\r\npear\r\n")
        << QStringLiteral("is empty and cannot be indexed");
}

void tst_mdSpellcheck::loadFailuresAreReportedWithTheirDescription()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, description);
    QVERIFY(writeFile(defaultPath(), file));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    QCOMPARE(m_prompter.asked.size(), 1);
    // The description ends the message; the index's own wording is its own.
    const QString &text = m_prompter.asked[0].text;
    QVERIFY2(text.startsWith(loadFailureText(QString())) && text.endsWith(description),
             qPrintable(text));
    QCOMPARE(m_prompter.asked[0].title, QStringLiteral("Error"));
    QCOMPARE(m_prompter.asked[0].icon, Icon::Critical);
    // A file that cannot be loaded must be left exactly as it was found.
    QCOMPARE(readFile(defaultPath()), file);
}

// The loader drops the last piece of the split, which is normally the empty one after the final
// separator. In "apple\r\npear" that piece is "pear", so it goes missing without any message.
void tst_mdSpellcheck::lastWordWithoutSeparatorIsLost()
{
    QVERIFY(writeFile(defaultPath(), encoded("apple\r\npear")));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    QVERIFY(m_prompter.asked.isEmpty());
    QCOMPARE(*dict.words, wordsOf({"apple"}));
    QCOMPARE(dict.lastIndex, 0);
    QCOMPARE(FindWord(dict.words, dict.index, "pear"), -1);
}

// One bad character is enough for refusal: ",?" fails although "," alone passes. The empty
// separator is accepted.
void tst_mdSpellcheck::separatorIsChecked_data()
{
    QTest::addColumn<QByteArray>("sep");
    QTest::addColumn<bool>("valid");
    QTest::newRow("question mark") << QByteArray("?") << false;
    QTest::newRow("comma and question mark") << QByteArray(",?") << false;
    QTest::newRow("letter") << QByteArray("x") << false;
    QTest::newRow("comma") << QByteArray(",") << true;
    QTest::newRow("full stop and blank") << QByteArray(". ") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("full stop and comma") << QByteArray(".,") << true;
    QTest::newRow("carriage return and line feed") << QByteArray("\r\n") << true;
}

void tst_mdSpellcheck::separatorIsChecked()
{
    QFETCH(QByteArray, sep);
    QFETCH(bool, valid);
    QVERIFY(writeFile(defaultPath(), encoded("apple\r\npear\r\n")));
    Dictionary dict;
    QCOMPARE(OpenDictionary(dict, QString(), true, sep, host()), valid);
    // The exact question is compared, not just whether a box appeared. With "," the text holds no
    // separator, so the load reports a failure although the separator is valid and the call
    // returns true.
    const bool refused = !m_prompter.asked.isEmpty()
                         && m_prompter.asked[0]
                                == Question{QStringLiteral("The choosen seperator isn't valid!"),
                                            QStringLiteral("Error"), Buttons::OK, Icon::Critical};
    QCOMPARE(refused, !valid);
    if (valid) {
        QCOMPARE(dict.separator, sep);
        QCOMPARE(dict.path, defaultPath());
    } else {
        // Refusal comes before anything is loaded or recorded: a single box, no words and no path.
        QCOMPARE(m_prompter.asked.size(), 1);
        QVERIFY(!dict.words.has_value());
        QVERIFY(dict.path.isEmpty());
    }
}

// A text with n separators gives n + 1 pieces, empty ones included. The empty text is the
// exception and gives none.
void tst_mdSpellcheck::splitKeepsEveryPiece_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("sep");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::newRow("empty text") << QByteArray() << QByteArray("\r\n") << QList<QByteArray>{};
    QTest::newRow("ended list") << QByteArray("a\r\nbc\r\n") << QByteArray("\r\n")
                                << QList<QByteArray>{"a", "bc", ""};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QByteArray("\r\n")
                                 << QList<QByteArray>{"", "", ""};
    QTest::newRow("lone breaks stay") << QByteArray("a\rb\nc\r\n") << QByteArray("\r\n")
                                      << QList<QByteArray>{"a\rb\nc", ""};
    // A separator's first byte at the very end must not count as a match, nor lead to a read
    // beyond the text.
    QTest::newRow("half separator at end") << QByteArray("a\r") << QByteArray("\r\n")
                                           << QList<QByteArray>{"a\r"};
    // The first \r is followed by another \r, not by \n. The search must try again from the second
    // one, which leaves the first in the piece "a\r".
    QTest::newRow("repeated first byte") << QByteArray("a\r\r\nb") << QByteArray("\r\n")
                                         << QList<QByteArray>{"a\r", "b"};
    QTest::newRow("two-character separator") << QByteArray("x. y.z. ") << QByteArray(". ")
                                             << QList<QByteArray>{"x", "y.z", ""};
    // An empty separator matches nowhere, so the whole text stays one piece.
    QTest::newRow("empty separator") << QByteArray("a,b") << QByteArray()
                                     << QList<QByteArray>{"a,b"};
    // Matches are taken from the left and do not overlap: the one at bytes 1 and 2 ends the "a",
    // and the search goes on at byte 3, so the third colon opens the next piece, ":b".
    QTest::newRow("overlapping separators") << QByteArray("a:::b::") << QByteArray("::")
                                            << QList<QByteArray>{"a", ":b", ""};
    // "fifteen letters" is 15 bytes long, so \r is byte 15 and \n is byte 16: the separator
    // straddles a 16-byte boundary, where a search working in blocks could miss it.
    QTest::newRow("separator across sixteen bytes")
            << QByteArray("fifteen letters\r\nnext") << QByteArray("\r\n")
            << QList<QByteArray>{"fifteen letters", "next"};
}

void tst_mdSpellcheck::splitKeepsEveryPiece()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, sep);
    QFETCH(QList<QByteArray>, pieces);
    QCOMPARE(splitDictionaryText(text, sep), wordsOf(pieces));
}

// The pieces by the plain reading of the rule: search for the separator
// from where the last one ended.
void tst_mdSpellcheck::splitAgreesWithAPlainSearchOnRandomTexts()
{
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // "\r\n\r" ends with its own first byte and can overlap itself: in "\r\n\r\n\r" only the match
    // at 0 counts, and "\n\r" is left over.
    const QList<QByteArray> separators{"\r\n", "\n", ". ", "::", "\r\n\r"};
    for (int round = 0; round < 400; ++round) {
        const QByteArray sep = separators[round % separators.size()];
        // Lengths run from 0 to 79, so the empty text can come up too.
        QByteArray text(qsizetype(random.bounded(80)), Qt::Uninitialized);
        // The alphabet has exactly seven characters, so indexes 0 to 6 never reach the terminating
        // null. It consists mostly of separator bytes, which makes whole, partial and adjacent
        // separators frequent.
        for (char &c : text)
            c = "ab\r\n.: "[random.bounded(7)];
        QList<QByteArray> expected;
        qsizetype from = 0;
        // For "a\nb" and "\n", at is 1: the piece is mid(0, 1), "a", and from becomes 2. The next
        // search fails and leaves "b" to the line after the loop.
        for (qsizetype at = text.indexOf(sep); at >= 0; at = text.indexOf(sep, from)) {
            expected << text.mid(from, at - from);
            from = at + sep.size();
        }
        // The rest is added even when it is empty, as after a final separator. Only an empty text
        // adds nothing.
        if (!text.isEmpty())
            expected << text.mid(from);
        QCOMPARE(splitDictionaryText(text, sep), wordsOf(expected));
    }
}

void tst_mdSpellcheck::piecesOutliveTheTextAndChangeAlone()
{
    QByteArray text("apple\r\npear\r\n");
    // Makes text the sole owner of its buffer, so any sharing seen below comes from the split.
    text.detach();
    WordList pieces = splitDictionaryText(text, "\r\n");
    // The list shares the text's bytes; a change of either leaves the
    // other as it was.
    text[0] = 'A';
    // Takes off the empty piece after the final separator, so "kiwi" follows "pear" directly.
    pieces.pop_back();
    pieces.push_back("kiwi");
    QCOMPARE(pieces, wordsOf({"apple", "pear", "kiwi"}));
    QCOMPARE(text, QByteArray("Apple\r\npear\r\n"));
    // Lets go of the text's own hold on the bytes; the list must keep them alive by itself.
    text = QByteArray();
    QCOMPARE(pieces, wordsOf({"apple", "pear", "kiwi"}));
    // Two lists may share storage after a copy, so growing one must not lengthen the other.
    const WordList copy = pieces;
    pieces.push_back("fig");
    QCOMPARE(copy, wordsOf({"apple", "pear", "kiwi"}));
    QCOMPARE(pieces, wordsOf({"apple", "pear", "kiwi", "fig"}));
    // A word of the list itself, added to it while its text grows.
    for (int i = 0; i < 40; ++i)
        pieces.push_back(pieces[0]);
    // Four words plus 40 copies make 44, so the last one is at 43. It must still read "apple"
    // although its source may have moved as the list grew.
    QCOMPARE(pieces[43], QByteArrayView("apple"));

    // The last piece taken off and another word put in its place.
    WordList glued = splitDictionaryText("apple\r\npear", "\r\n");
    // Here the last piece is a real word, and none of its bytes may be left in front of "kiwi".
    glued.pop_back();
    glued.push_back("kiwi");
    QCOMPARE(glued, wordsOf({"apple", "kiwi"}));

    // Raw data belongs to its caller, who may reuse the bytes at once.
    char buffer[] = "cat\r\ndog\r\n";
    // fromRawData does not copy, so merely holding on to the QByteArray would not be enough: the
    // memset would turn the words into x's. The 10 bytes leave out the terminating null.
    pieces = splitDictionaryText(QByteArray::fromRawData(buffer, 10), "\r\n");
    std::memset(buffer, 'x', 10);
    QCOMPARE(pieces, wordsOf({"cat", "dog", ""}));
}

void tst_mdSpellcheck::addedWordIsStoredLowerCasedAndFound_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("Helo") << QStringLiteral("Helo") << QByteArray("helo");
    // Lower-casing must work on the Unicode text before it becomes UTF-8: U+00C4 turns into
    // U+00E4, stored as C3 A4. An ASCII-only conversion would leave the first letter a capital.
    QTest::newRow("capitals beyond ASCII") << QStringLiteral("\u00C4RGER")
                                           << QByteArray("\xC3\xA4rger");
    QTest::newRow("apostrophe") << QStringLiteral("Don't") << QByteArray("don't");
}

void tst_mdSpellcheck::addedWordIsStoredLowerCasedAndFound()
{
    QFETCH(QString, word);
    QFETCH(QByteArray, stored);
    QVERIFY(writeFile(defaultPath(), newDictionaryContainer));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));

    AddWord(dict, word, host());
    const QByteArray text = "dictionary\r\n" + stored + "\r\n";
    QCOMPARE(decoded(readFile(defaultPath())), text);
    // The decoded text alone would not show a different encoding; this checks that the file is
    // what the encoder gives for the full text.
    QCOMPARE(readFile(defaultPath()), encoded(text));
    // The open dictionary follows the file at once: the list, lastIndex and index all know the new
    // word without another OpenDictionary call.
    QCOMPARE(*dict.words, wordsOf({"dictionary", stored}));
    QCOMPARE(dict.lastIndex, 1);
    QCOMPARE(FindWord(dict.words, dict.index, stored), 1);
    QVERIFY(m_prompter.asked.isEmpty());
}

// Words are not checked for duplicates, and "Dictionary" becomes equal to the stored word once
// lower-cased. A table built from both has 8 slots: 353206143 % 8 is 7, so the first copy takes
// slot 7 and the second wraps to 0. The probe starts at 7 and answers 0.
void tst_mdSpellcheck::duplicateWordIsAddedAgainAndFirstIsFound()
{
    QVERIFY(writeFile(defaultPath(), newDictionaryContainer));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    AddWord(dict, QStringLiteral("Dictionary"), host());
    QCOMPARE(decoded(readFile(defaultPath())), QByteArray("dictionary\r\ndictionary\r\n"));
    QCOMPARE(*dict.words, wordsOf({"dictionary", "dictionary"}));
    QCOMPARE(dict.lastIndex, 1);
    QCOMPARE(FindWord(dict.words, dict.index, "dictionary"), 0);
}

// AddWord puts the word and a separator after the stored text without first ending its last line.
// "pear", dropped when the file was loaded, comes back joined to the new word, and "kiwi" cannot
// be found on its own.
void tst_mdSpellcheck::wordIsGluedToUnendedLastLine()
{
    QVERIFY(writeFile(defaultPath(), encoded("apple\r\npear")));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    AddWord(dict, QStringLiteral("kiwi"), host());
    QCOMPARE(decoded(readFile(defaultPath())), QByteArray("apple\r\npearkiwi\r\n"));
    QCOMPARE(*dict.words, wordsOf({"apple", "pearkiwi"}));
    QCOMPARE(FindWord(dict.words, dict.index, "kiwi"), -1);
}

void tst_mdSpellcheck::damagedFileMakesAddChangeNothing()
{
    const QByteArray broken = damaged(encoded("apple\r\npear\r\n"));
    QVERIFY(writeFile(defaultPath(), broken));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    // Removes the report from loading, so the check at the end covers AddWord alone: it throws and
    // shows no box.
    m_prompter.asked.clear();
    try {
        AddWord(dict, QStringLiteral("kiwi"), host());
        QFAIL("AddWord accepted a damaged dictionary");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Description, checksumText);
        QCOMPARE(error.Number, codecErrorNumber);
    }
    QCOMPARE(readFile(defaultPath()), broken);
    // Hidden files are listed too, so a temporary file left behind by the failed write would be
    // noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Dictionary.db")});
    QVERIFY(m_prompter.asked.isEmpty());
}

void tst_mdSpellcheck::missingFileMakesAddFailWithoutCreatingIt()
{
    Dictionary dict;
    // Filled in by hand because OpenDictionary would ask about the missing file first.
    dict.path = defaultPath();
    dict.compressed = true;
    try {
        AddWord(dict, QStringLiteral("kiwi"), host());
        QFAIL("AddWord wrote a missing dictionary");
    } catch (const RuntimeError &error) {
        // The error comes from the decoder and passes through AddWord with its Source unchanged,
        // unlike a refused word, whose Source is "AddWord".
        QCOMPARE(error.Source, QStringLiteral("clsHuffman.DecodeFile()"));
        QCOMPARE(error.Description, QStringLiteral("Source file does not exist"));
    }
    QVERIFY(!QFile::exists(defaultPath()));
}

// A single \r or \n is enough for refusal, wherever it stands, not just the whole separator. A
// stored line break could cut the word in two, and an empty word would leave an empty line, which
// makes the next load fail.
void tst_mdSpellcheck::unfitWordIsRefused_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("empty") << QString();
    QTest::newRow("carriage return and line feed") << QStringLiteral("foo\r\nbar");
    QTest::newRow("line feed") << QStringLiteral("foo\n");
    QTest::newRow("carriage return") << QStringLiteral("\rfoo");
}

void tst_mdSpellcheck::unfitWordIsRefused()
{
    QFETCH(QString, word);
    QVERIFY(writeFile(defaultPath(), newDictionaryContainer));
    Dictionary dict;
    QVERIFY(OpenDictionary(dict, QString(), true, "\r\n", host()));
    try {
        AddWord(dict, word, host());
        QFAIL("AddWord took an unfit word");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Source, QStringLiteral("AddWord"));
        QVERIFY(!error.Description.isEmpty());
    }
    // The word is refused before anything changes, so neither the file nor the loaded list has to
    // be restored.
    QCOMPARE(readFile(defaultPath()), newDictionaryContainer);
    QCOMPARE(*dict.words, wordsOf({"dictionary"}));
}

// No GUI application is needed, since the boxes and the browser are scripted.
QTEST_GUILESS_MAIN(tst_mdSpellcheck)
#include "tst_mdSpellcheck.moc"
