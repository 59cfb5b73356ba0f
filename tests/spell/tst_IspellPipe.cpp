// SPDX-License-Identifier: GPL-3.0-or-later
// The pipe protocol line by line, over a small dictionary and the check's
// own word rule; the suggestions are a fixed list, so that the test is
// about the protocol's lines.

#include "SpellFixture.h"

#include "spell/IspellPipe.h"
#include "spell/Abbreviations.h"
#include "spell/ProseWords.h"

#include <QTest>

// Feeds lines to an IspellPipe built over a seven-word dictionary and compares the text it
// returns, to the character. Each test makes a Scripted, which holds the dictionary and the record
// of saves, and takes a pipe from it whose services work on that same object. The pipe keeps state
// between lines (modes, accepted words, words not yet saved), so the order of the lines in a row
// is part of the case. The Scripted has to outlive its pipe.
class tst_IspellPipe : public QObject
{
    Q_OBJECT

private slots:
    void answersEachLine_data();
    void answersEachLine();
    void bannerNamesAnIspellVersionClientsAccept();
    void failedSaveKeepsTheWordsForTheNext();
    void listModeGivesTheWrongWordsOnly();
};

namespace {

// The services capture this, so a Scripted must neither be copied nor moved away while a pipe made
// from it is in use: the pipe would go on reading the old object.
struct Scripted
{
    Dictionary dictionary = dictionaryOf({"the", "cat", "world", "walk", "sun", "light", "caf\u00e9"});
    QList<QStringList> saved;
    // Read at each save, not when the pipe is made, so a test can turn failure on and off under a
    // living pipe.
    bool saveFails = false;

    IspellPipe pipe()
    {
        IspellPipe::Services services;
        // The marks' rules, as the program's pipe uses them.
        services.wrongWord = [this](const QString &token) {
            // An empty string means the token is right. Otherwise the first wrong word comes back
            // without the punctuation around it, which is how "(wrold)," is reported as wrold at
            // offset 1.
            const QList<ProseWord> wrong = proseWrongWords(token, dictionary, Abbreviations());
            return wrong.isEmpty() ? QString() : wrong.first().word;
        };
        services.suggestions = [](const QString &word) {
            // Two entries, hence the 2 in "& wrold 2 4: world, word".
            if (word.compare(QLatin1String("wrold"), Qt::CaseInsensitive) == 0)
                return QStringList{"world", "word"};
            return QStringList{};
        };
        services.rightAs = [](const QString &token) {
            return token == QLatin1String("walks") ? QStringLiteral("+ walk") : QStringLiteral("*");
        };
        services.save = [this](const QStringList &words) {
            // Recorded before success or failure is returned, so saved lists failed attempts as
            // well.
            saved.append(words);
            return !saveFails;
        };
        return IspellPipe(services);
    }
};

} // namespace

void tst_IspellPipe::answersEachLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("answer"); // all answers, one after the other
    // One inner list for each call of save, so a needless call shows up as well as a wrong word.
    QTest::addColumn<QList<QStringList>>("saved");

    QTest::newRow("right words") << QStringList{"the cat"} << "*\n*\n\n" << QList<QStringList>{};
    // "the" answers with a star; wrold starts at offset 4 and has 2 suggestions. The empty line at
    // the end closes the answer to one input line.
    QTest::newRow("wrong word with suggestions")
        << QStringList{"the wrold"} << "*\n& wrold 2 4: world, word\n\n" << QList<QStringList>{};
    QTest::newRow("wrong word without suggestions") << QStringList{"xqz the"} << "# xqz 0\n*\n\n" << QList<QStringList>{};
    QTest::newRow("root through the stem") << QStringList{"walks"} << "+ walk\n\n" << QList<QStringList>{};
    QTest::newRow("empty line") << QStringList{""} << "\n" << QList<QStringList>{};
    QTest::newRow("CR before the line break") << QStringList{"xqz\r"} << "# xqz 0\n\n" << QList<QStringList>{};
    QTest::newRow("punctuation around the word, offset of the word")
        << QStringList{"(wrold), the"} << "& wrold 2 1: world, word\n*\n\n" << QList<QStringList>{};
    QTest::newRow("punctuation alone is no word") << QStringList{"^-- ..."} << "\n" << QList<QStringList>{};
    QTest::newRow("blanks and tabs separate")
        << QStringList{"  the\txqz  "} << "*\n# xqz 6\n\n" << QList<QStringList>{};
    QTest::newRow("offsets in characters, a surrogate pair one")
        << QStringList{"caf\u00e9 x\U0001F600y xqz"} << "*\n# x\U0001F600y 5\n# xqz 9\n\n" << QList<QStringList>{};
    // The caret is at 0 and the star at 1, so xqz is at 2. Without the caret the star would make
    // this line a command.
    QTest::newRow("caret: the rest is text, offsets count the caret")
        << QStringList{"^*xqz the"} << "# xqz 2\n*\n\n" << QList<QStringList>{};
    QTest::newRow("caret before a plain line") << QStringList{"^xqz"} << "# xqz 1\n\n" << QList<QStringList>{};
    QTest::newRow("numbers and addresses are right")
        << QStringList{"21st 12 a@b.com"} << "*\n*\n*\n\n" << QList<QStringList>{};
    // In terse mode the closing empty line still comes; only the lines for right words are
    // missing. After % "the" has its star again.
    QTest::newRow("terse mode leaves out the right words")
        << QStringList{"!", "the xqz walks", "%", "the"} << "# xqz 4\n\n*\n\n" << QList<QStringList>{};
    QTest::newRow("accepted for the session, in any letter case, never saved")
        << QStringList{"@Xqz", "xqz XQZ", "#"} << "*\n*\n\n" << QList<QStringList>{};
    // The word stays right after the save, as the last line shows.
    QTest::newRow("added, right at once, saved by #")
        << QStringList{"*xqz", "Xqz", "#", "xqz"} << "*\n\n*\n\n" << QList<QStringList>{{"xqz"}};
    // &Foo and *foo make one entry, and the second # has nothing new, so save is not called for
    // it; baz then goes alone in the second list.
    QTest::newRow("added lower-cased with &, each word saved once")
        << QStringList{"&Foo", "*Bar", "*foo", "#", "#", "*baz", "#"} << ""
        << QList<QStringList>{{"foo", "bar"}, {"baz"}};
    QTest::newRow("no words, nothing to save") << QStringList{"#", "*", "@"} << "" << QList<QStringList>{};
    QTest::newRow("modes that change nothing")
        << QStringList{"+", "-", "~tex", "`", "xqz"} << "# xqz 0\n\n" << QList<QStringList>{};
}

void tst_IspellPipe::answersEachLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, answer);
    QFETCH(QList<QStringList>, saved);
    Scripted scripted;
    IspellPipe pipe = scripted.pipe();
    QString answers;
    // Commands add nothing to the text, so an extra empty line from one of them would break the
    // comparison.
    for (const QString &line : lines)
        answers += pipe.answer(line);
    QCOMPARE(answers, answer);
    QCOMPARE(scripted.saved, saved);
}

void tst_IspellPipe::bannerNamesAnIspellVersionClientsAccept()
{
    QCOMPARE(IspellPipe::banner(QStringLiteral("1.2.3")),
             QStringLiteral("@(#) International Ispell Version 3.1.20 (but really Penwick 1.2.3)\n"));
}

void tst_IspellPipe::failedSaveKeepsTheWordsForTheNext()
{
    Scripted scripted;
    scripted.saveFails = true;
    IspellPipe pipe = scripted.pipe();
    pipe.answer(u"*xqz");
    pipe.answer(u"#");
    // The failed save must leave the word queued, or the next # would have nothing to write.
    QCOMPARE(pipe.unsaved(), QStringList{"xqz"});
    scripted.saveFails = false;
    pipe.answer(u"#");
    // The same list twice: the attempt that failed and the one that went through.
    QCOMPARE(scripted.saved, (QList<QStringList>{{"xqz"}, {"xqz"}}));
    QVERIFY(pipe.unsaved().isEmpty());
    QCOMPARE(pipe.answer(u"xqz"), QStringLiteral("*\n\n"));
}

void tst_IspellPipe::listModeGivesTheWrongWordsOnly()
{
    Scripted scripted;
    IspellPipe pipe = scripted.pipe();
    QCOMPARE(pipe.wrongWords(u"The wrold, xqz cat!\r"), QStringLiteral("wrold\nxqz\n"));
    QCOMPARE(pipe.wrongWords(u"*the #xqz"), QStringLiteral("xqz\n")); // no commands in this mode
    // No line at all for empty input, unlike answer(), which closes even an empty line with a line
    // break.
    QCOMPARE(pipe.wrongWords(u""), QString());
}

QTEST_GUILESS_MAIN(tst_IspellPipe)
#include "tst_IspellPipe.moc"
