// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"
#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include "dictionary/mdSpellcheck.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"
#include "settings/AppSettings.h"
#include "spell/DocumentCheck.h"
#include "spell/MarkSuggestions.h"
#include "spell/TypingCheck.h"
#include "spell/WrongWordList.h"
#include "spell/frmSpelling.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// Drives a real main window to test the wavy marks under wrong words, their context menu, the
// setting and the start of the engine. For each test init() prepares a folder with word files and
// builds the window, and start() stores settings and loads it. A test then changes text or view,
// and marks() lets pending events run before it reads the result. markedTexts() also compares the
// marks with what the editor draws. recreate() stands for a new run of the program: the stored
// settings and the folder stay, the window is new.
const QStringList fixtureWords = {
    QStringLiteral("a"),    QStringLiteral("an"),   QStringLiteral("the"),  QStringLiteral("cat"),
    QStringLiteral("sat"),  QStringLiteral("on"),   QStringLiteral("mat"),  QStringLiteral("end"),
    QStringLiteral("next"), QStringLiteral("help"), QStringLiteral("held"), QStringLiteral("hell"),
    QStringLiteral("hero"), QStringLiteral("halo"), QStringLiteral("apple"), QStringLiteral("hour"),
    QStringLiteral("walk"), QStringLiteral("sun"),  QStringLiteral("light"), QStringLiteral("dictionary"),
};

// The characters a mark covers, a line break shown as "|".
QString markedText(const QPlainTextEdit *edit, const TypingCheck::Mark &mark)
{
    // Mark positions are positions in the document, where a line break is one character, although
    // Text() gives it back as two. They must therefore be used with a cursor and not as indexes
    // into Text().
    QTextCursor cursor(edit->document());
    cursor.setPosition(mark.start);
    cursor.setPosition(mark.end, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'|');
}

} // namespace

// Qt Test calls initTestCase once and init and cleanup around each row of each test, so nothing
// that a window holds carries over. A test that needs a second run of the program within one row
// calls recreate() itself.
class tst_TypingMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void marksWordsAsAReaderReadsThem_data();
    void marksWordsAsAReaderReadsThem();
    void marksAreOverlaysThatLeaveTheDocumentAlone();
    void editsThatFixOrBreakAWordMoveTheMarks_data();
    void editsThatFixOrBreakAWordMoveTheMarks();
    void onlyTheScreenIsMarkedAndATokenAcrossItsEdgeIsReadWhole();
    void marksAgreeWithCheckProseOnGeneratedTexts_data();
    void marksAgreeWithCheckProseOnGeneratedTexts();
    void theScreenIsMarkedAfterAJumpBackToTheCaret_data();
    void theScreenIsMarkedAfterAJumpBackToTheCaret();
    void aWordTypedAtTheEndOfALongTextIsMarked();

    void marksWaitForTheEngine();
    void turningTheItemOnStartsTheEngine();
    void aFailedStartMarksNothing();
    void theSettingIsOnByDefaultAndRemembered();
    void aStoreWithoutTheEleventhValueKeepsTheTen();

    void rightClickOnAMarkedWordOffersSuggestionsFirst();
    void aSuggestionReplacesTheWordAloneAsOneUndoStep();
    void addToDictionaryUnmarksEveryOccurrence();
    void addInTheSpellingDialogUnmarksToo();
    void aTextInPiecesIsMarkedAndOffersNoReplacement();
    void refusedAddIsShownAndNothingIsLost();
    void ignoreUnmarksEveryOccurrenceForThisRun();
    void aRealRightClickShowsTheMenu();
    void theMenuActsOnTheWordOfOneLine_data();
    void theMenuActsOnTheWordOfOneLine();
    void addStoresTheWordOfOneLine();

private:
    // Must come before editor() is used, because the wrap setting decides which of the two editors
    // is visible.
    frmMain &start(bool wrap = false, const QString &spellCheck = QStringLiteral("1"));
    void recreate() { m_main->recreate(); }
    // Asked anew on each call, since switching word wrap shows the other editor. A pointer kept
    // across such a switch would go on naming the hidden one.
    RichTextBox &editor() const { return m_main->window->visibleEditor(); }
    QPlainTextEdit *edit() const { return editor().widget(); }
    // The marks once pending events have run.
    QList<TypingCheck::Mark> marks();
    // Returns the text under each mark in document order, or a single line starting with "drawn
    // differs" when the editor shows something else than the marks say.
    QStringList markedTexts();
    // The caller owns the menu; the tests put it into a unique_ptr.
    QMenu *menuOver(const TypingCheck::Mark &mark);
    QString dictionaryPath() const { return m_main->dir->filePath(QStringLiteral("Dictionary.db")); }

    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_TypingMarks::initTestCase()
{
    // Fixes the locale that the rules for numbers, dates and the like go by, so that the results
    // do not change with the settings of the machine.
    setSpellLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_TypingMarks::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::OK, QString());
    QVERIFY(m_main->newFolder());
    // The dictionary is stored in encoded form, so the tests write it through encoded() and read
    // it back through decoded().
    QVERIFY(writeFile(dictionaryPath(), encoded(wordFile(fixtureWords))));
    QVERIFY(writeFile(m_main->dir->filePath(QStringLiteral("Abbreviations.txt")), "CD\nFAQ\n"));
    // The words of stems and compounds that writers use (the marks accept
    // no others), read by the window and by penwick-spell alike.
    QVERIFY(writeFile(m_main->dir->filePath(QStringLiteral("WordFrequency.txt")), "cats 9\nwalked 5\nsunlight 3\n"));
    // The window made above is older than the folder and the word files, so it is built again now
    // that they are there.
    recreate();
}

void tst_TypingMarks::cleanup()
{
    m_main.reset();
    // The flag lies outside the window and outlives it. It is cleared once the window is gone, so
    // that the next test does not begin as if the program were closing.
    appClosing = false;
}

frmMain &tst_TypingMarks::start(bool wrap, const QString &spellCheck)
{
    // The settings go into the store before Load, which reads them. Written later they would have
    // no effect on this window.
    storeSettings({{QStringLiteral("lfWordWrap"), wrap ? QStringLiteral("1") : QStringLiteral("0")},
                   {QStringLiteral("lfSpellCheck"), spellCheck}});
    // A warning stands in for QVERIFY, which leaves the function with a plain return and so cannot
    // be used where a value is returned. The checks in the calling test then show the failure.
    if (!m_main->window->Load(QString()))
        qWarning("Load failed");
    return *m_main->window;
}

QList<TypingCheck::Mark> tst_TypingMarks::marks()
{
    // The check does its work from the event loop. Without this the marks read would be those from
    // before the last edit or scroll.
    QApplication::processEvents();
    return m_main->window->typingCheck().marks(editor());
}

QStringList tst_TypingMarks::markedTexts()
{
    QStringList out;
    for (const TypingCheck::Mark &mark : marks())
        out << markedText(edit(), mark);
    // What is drawn is what is marked, also after edits next to a mark.
    QStringList drawn;
    for (const QTextEdit::ExtraSelection &s : edit()->extraSelections())
        drawn << s.cursor.selectedText();
    // Both sides are joined with "/" because a mark across a line break is drawn as one selection
    // for each line: such a mark reads a|b while the drawing gives a and b, and both become a/b.
    if (drawn.join(u'/') != QStringList(out).replaceInStrings(QStringLiteral("|"), QStringLiteral("/")).join(u'/'))
        return {QStringLiteral("drawn differs: ") + drawn.join(u'/')};
    return out;
}

QMenu *tst_TypingMarks::menuOver(const TypingCheck::Mark &mark)
{
    QTextCursor cursor(edit()->document());
    // One step past the start puts the point inside the word and not on its edge, where the text
    // before it could be hit. The word has to be on screen, as the point is given in coordinates
    // of the viewport.
    cursor.setPosition(mark.wordStart + 1);
    return m_main->window->typingCheck().contextMenu(editor(), edit()->cursorRect(cursor).center());
}

void tst_TypingMarks::marksWordsAsAReaderReadsThem_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("text");
    // marked is the text as it stands in the editor and words is what the rules read. They differ
    // for a typographic apostrophe, which words holds as the straight one.
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("words");
    // cats, walked and sunlight pass because init() lists them in WordFrequency.txt. sunwalk (sun
    // + walk) and walks (walk + s) are built from dictionary words in the same way but are not
    // listed, so they are marked. Wrong articles and small letters after a full stop give no
    // marks, as those belong to the spelling dialog.
    const struct { const char *name; QString text; QStringList marked, words; } rows[] = {
        {"wrong words with punctuation", QStringLiteral("the cat sat on teh mat, helo!"),
         {QStringLiteral("teh"), QStringLiteral("helo")}, {QStringLiteral("teh"), QStringLiteral("helo")}},
        {"numbers", QStringLiteral("cat 42 21st, -5 32767 (7/14/2005) 10:30. 32768 1.2.3 5gb"),
         {QStringLiteral("5gb")}, {QStringLiteral("5gb")}},
        {"addresses", QStringLiteral("me@helo.com www.helo.org http://teh.net/x ftp://wrng"),
         {}, {}},
        {"capitals and articles are the dialog's", QStringLiteral("the end. the cat. an cat a apple"), {}, {}},
        {"one letter, I, stems and compounds", QStringLiteral("x I cats walked sunlight o'clock"), {}, {}},
        {"stems and compounds writers do not use", QStringLiteral("sunwalk walks"),
         {QStringLiteral("sunwalk"), QStringLiteral("walks")}, {QStringLiteral("sunwalk"), QStringLiteral("walks")}},
        {"a line break ends a word", QStringLiteral("the end.\r\nNext cat helo\r\nworld sat"),
         {QStringLiteral("helo"), QStringLiteral("world")}, {QStringLiteral("helo"), QStringLiteral("world")}},
        {"a line break after a blank", QStringLiteral("cat \r\nhelo cat\r\n teh"),
         {QStringLiteral("helo"), QStringLiteral("teh")}, {QStringLiteral("helo"), QStringLiteral("teh")}},
        {"white space of every kind", QStringLiteral("cat\thelo\u00A0teh\u2003mat"),
         {QStringLiteral("helo"), QStringLiteral("teh")}, {QStringLiteral("helo"), QStringLiteral("teh")}},
        {"quotes and joined pieces", QStringLiteral("\u201Ccat\u201D sun-helo `mat` cat/teh"),
         {QStringLiteral("helo"), QStringLiteral("teh")}, {QStringLiteral("helo"), QStringLiteral("teh")}},
        {"a typographic apostrophe", QStringLiteral("helo\u2019s cat"),
         {QStringLiteral("helo\u2019s")}, {QStringLiteral("helo's")}},
        {"same word three times", QStringLiteral("helo helo, (helo)"),
         {QStringLiteral("helo"), QStringLiteral("helo"), QStringLiteral("helo")},
         {QStringLiteral("helo"), QStringLiteral("helo"), QStringLiteral("helo")}},
    };
    // Each text runs with and without word wrap, as the two settings use different editors.
    for (bool wrap : {false, true}) {
        for (const auto &row : rows) {
            QTest::addRow("%s, %s", row.name, wrap ? "wrapped" : "not wrapped")
                << wrap << row.text << row.marked << row.words;
        }
    }
}

void tst_TypingMarks::marksWordsAsAReaderReadsThem()
{
    QFETCH(bool, wrap);
    QFETCH(QString, text);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, words);
    start(wrap);
    QCOMPARE(m_main->window->txtWrap->Visible(), wrap);
    editor().setText(text);
    QStringList found;
    QStringList foundWords;
    for (const TypingCheck::Mark &mark : marks()) {
        found << markedText(edit(), mark);
        foundWords << mark.word;
    }
    QCOMPARE(found, marked);
    QCOMPARE(foundWords, words);
    // Drawn as a red wavy line under exactly those characters, one
    // selection a line.
    const QList<QTextEdit::ExtraSelection> selections = edit()->extraSelections();
    QStringList drawn;
    for (const QTextEdit::ExtraSelection &s : selections) {
        QCOMPARE(s.format.underlineStyle(), QTextCharFormat::WaveUnderline);
        QCOMPARE(s.format.underlineColor(), QColor(Qt::red));
        drawn << s.cursor.selectedText();
    }
    // Joining without a separator leaves the number of selections open but still compares the
    // characters and their order.
    QCOMPARE(drawn.join(QString()), found.join(QString()).remove(u'|'));
}

void tst_TypingMarks::marksAreOverlaysThatLeaveTheDocumentAlone()
{
    start();
    editor().setText(QStringLiteral("helo cat"));
    // After setText the caret stands at the start, so the typed letters come before helo.
    QTest::keyClicks(edit(), QStringLiteral("teh "));
    QTextDocument *doc = edit()->document();
    // Taken before markedTexts() lets the check run, so that an undo step or a change of the
    // modified flag caused by the marking itself would show.
    const int undoSteps = doc->availableUndoSteps();
    const bool modified = doc->isModified();
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("teh"), QStringLiteral("helo")}));
    QCOMPARE(editor().Text(), QStringLiteral("teh helo cat"));
    QCOMPARE(doc->availableUndoSteps(), undoSteps);
    QCOMPARE(doc->isModified(), modified);
    // Goes through the character formats of the document itself. An underline stored there would
    // become part of the text's formatting, whereas an extra selection is just painted over it.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().underlineStyle(), QTextCharFormat::NoUnderline);
    }
    // Saved as typed.
    const QString path = m_main->dir->filePath(QStringLiteral("saved.txt"));
    QVERIFY(m_main->window->SaveFile(path));
    // Saving ends the last line with a line break that the editor's text does not have.
    QCOMPARE(readFile(path), QByteArray("teh helo cat\r\n"));
}

void tst_TypingMarks::editsThatFixOrBreakAWordMoveTheMarks_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("not wrapped") << false;
    QTest::newRow("wrapped") << true;
}

void tst_TypingMarks::editsThatFixOrBreakAWordMoveTheMarks()
{
    QFETCH(bool, wrap);
    start(wrap);
    editor().setText(QStringLiteral("the hel cat"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("hel")}));
    // Fixed by a typed letter.
    editor().setSelStart(7);
    QTest::keyClick(edit(), Qt::Key_P);
    QCOMPARE(editor().Text(), QStringLiteral("the help cat"));
    QCOMPARE(markedTexts(), QStringList());
    // Broken by another.
    editor().setSelStart(1);
    QTest::keyClick(edit(), Qt::Key_X);
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("txhe")}));
    // A blank typed into a token makes two.
    editor().setSelStart(8);
    QTest::keyClick(edit(), Qt::Key_Space);
    QCOMPARE(editor().Text(), QStringLiteral("txhe hel p cat"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("txhe"), QStringLiteral("hel")}));
    // Pasted text and a whole new text are marked too.
    editor().setSelStart(editor().textLength());
    // With nothing selected, setting the selected text inserts at the caret, much as a paste does.
    editor().setSelText(QStringLiteral(" wrng"));
    QCOMPARE(markedTexts().last(), QStringLiteral("wrng"));
    editor().setText(QStringLiteral("cat"));
    QCOMPARE(markedTexts(), QStringList());
    const QString path = m_main->dir->filePath(QStringLiteral("opened.txt"));
    QVERIFY(writeFile(path, "cat teh\r\nmat"));
    QVERIFY(m_main->window->OpenFile(path));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("teh")}));
    // Typed just after a mark: the mark keeps its word.
    editor().setText(QStringLiteral("helo"));
    // Position 4 is the end of helo and of its mark. Text typed there must not stretch the mark,
    // or the blank and cat would be underlined too.
    editor().setSelStart(4);
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));
    QTest::keyClicks(edit(), QStringLiteral(" cat"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));
}

void tst_TypingMarks::onlyTheScreenIsMarkedAndATokenAcrossItsEdgeIsReadWhole()
{
    start();
    // 3000 lines with a wrong word each, then a token of 40 lines (no blank
    // in it), then the same again.
    QStringList lines;
    // The number makes each wrong word different, so no line can be answered from the word of
    // another.
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("cat helo%1 sat").arg(i);
    const int tokenLine = int(lines.size());
    for (int i = 0; i < 40; ++i)
        lines << (i == 0 ? QStringLiteral("sat qq") : QStringLiteral("qq"));
    lines.last() += QStringLiteral(" cat");
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("cat helo%1 sat").arg(i);
    editor().setText(lines.join(QStringLiteral("\r\n")));
    QTextDocument *doc = edit()->document();
    const auto lineOf = [doc](int position) { return doc->findBlock(position).blockNumber(); };

    const QList<TypingCheck::Mark> atTop = marks();
    QVERIFY(!atTop.isEmpty());
    // One line is added for a line that is partly visible at the bottom. The bounds below allow a
    // few more, since the marks reach a little beyond the screen.
    const int screenLines = edit()->viewport()->height() / edit()->fontMetrics().height() + 1;
    QVERIFY(atTop.size() <= screenLines + 8);
    QCOMPARE(lineOf(atTop.first().start), 0);
    QVERIFY(lineOf(atTop.last().start) <= screenLines + 4);

    // Lines of one wrong word each at the top of the screen: the marks
    // start a few lines above it, one a line.
    edit()->verticalScrollBar()->setValue(tokenLine + 36);
    const QList<TypingCheck::Mark> inside = marks();
    QVERIFY(!inside.isEmpty());
    QCOMPARE(lineOf(inside.first().start), tokenLine + 33);
    QCOMPARE(inside.first().word, QStringLiteral("qq"));
    // end lies behind the last character, hence the - 1. The mark ends on the line where it began,
    // so the line break closes the word although no blank follows.
    QCOMPARE(lineOf(inside.first().end - 1), tokenLine + 33);
    QVERIFY(inside.size() <= screenLines + 8);

    // A word across the screen's right edge is read whole.
    edit()->verticalScrollBar()->setValue(0);
    // Wrapping is off, so a word of 3000 letters runs far past the right edge. It must come back
    // whole and not cut at the part that can be seen.
    editor().setText(QStringLiteral("cat ") + QString(3000, u'q') + QStringLiteral(" cat"));
    const QList<TypingCheck::Mark> across = marks();
    QCOMPARE(across.size(), 1);
    QCOMPARE(across.first().word, QString(3000, u'q'));
    editor().setText(lines.join(QStringLiteral("\r\n")));

    // At the end.
    edit()->verticalScrollBar()->setValue(edit()->verticalScrollBar()->maximum());
    const QList<TypingCheck::Mark> atEnd = marks();
    QVERIFY(!atEnd.isEmpty());
    // Blocks count from 0, so the last line is blockCount() - 1. Its wrong word must be marked
    // even though no line follows to set off the end.
    QCOMPARE(lineOf(atEnd.last().start), doc->blockCount() - 1);
    QVERIFY(lineOf(atEnd.first().start) >= doc->blockCount() - screenLines - 8);
}

void tst_TypingMarks::marksAgreeWithCheckProseOnGeneratedTexts_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 7u, 1234u}) {
        QTest::addRow("seed %u, not wrapped", seed) << false << seed;
        QTest::addRow("seed %u, wrapped", seed) << true << seed;
    }
}

void tst_TypingMarks::marksAgreeWithCheckProseOnGeneratedTexts()
{
    QFETCH(bool, wrap);
    QFETCH(quint32, seed);
    start(wrap);
    QRandomGenerator random(seed);
    // Mixes right and wrong words with numbers, addresses and abbreviated times, so that the
    // window and the command-line tool have to agree on what is skipped as well as on what is
    // wrong.
    const QStringList pieces = {
        QStringLiteral("the"),    QStringLiteral("Cat"),     QStringLiteral("helo"),   QStringLiteral("teh"),
        QStringLiteral("a"),      QStringLiteral("an"),      QStringLiteral("apple"),  QStringLiteral("hour"),
        QStringLiteral("42"),     QStringLiteral("21st"),    QStringLiteral("3rd"),    QStringLiteral("32768"),
        QStringLiteral("10:30"),  QStringLiteral("me@x.org"), QStringLiteral("www.teh.com"),
        QStringLiteral("http://helo"), QStringLiteral("end"), QStringLiteral("Next"), QStringLiteral("sunlight"),
        QStringLiteral("cats"),   QStringLiteral("wrng"),    QStringLiteral("I"),      QStringLiteral("x"),
        QStringLiteral(""),       QStringLiteral("o'clock"), QStringLiteral("--"),     QStringLiteral("held"),
        QStringLiteral("sunwalk"), QStringLiteral("walks"),
    };
    const QStringList punctuation = {QString(), QString(), QString(), QStringLiteral("."), QStringLiteral(","),
                                     QStringLiteral("!"), QStringLiteral("\""), QStringLiteral("\u201D"),
                                     QStringLiteral("\u2019s"), QStringLiteral("-teh"), QStringLiteral("/cat")};
    QString text;
    for (int i = 0; i < 400; ++i) {
        if (i > 0) {
            // Of the ten values, 0 and 1 give a line break, 2 a tab and 3 a no-break space; the
            // other six give a plain blank.
            const int gap = random.bounded(10);
            text += gap == 0 ? QStringLiteral("\r\n") : gap == 1 ? QStringLiteral(" \r\n")
                    : gap == 2 ? QStringLiteral("\t") : gap == 3 ? QStringLiteral("\u00A0") : QStringLiteral(" ");
        }
        text += pieces[random.bounded(int(pieces.size()))] + punctuation[random.bounded(int(punctuation.size()))];
    }
    editor().setText(text);

    // Every screen from the top to the end, each mark once.
    QMap<int, QString> marked;
    QScrollBar *bar = edit()->verticalScrollBar();
    // Half a page a step makes neighbouring screens overlap. The lower bound of 1 keeps the loop
    // moving when half a page rounds down to 0.
    for (int value = 0;; value += std::max(1, bar->pageStep() / 2)) {
        bar->setValue(std::min(value, bar->maximum()));
        for (const TypingCheck::Mark &mark : marks())
            marked.insert(mark.start, mark.word);
        // Tested after the marks are read, so that the last screen, reached through the clamped
        // value above, is included.
        if (value >= bar->maximum())
            break;
    }
    // The same words, in the same order, as check --prose lists.
    const QString path = m_main->dir->filePath(QStringLiteral("generated.txt"));
    QVERIFY(writeFile(path, editor().Text().toUtf8()));
    QProcess spell;
    // A separate process reads the dictionary from the folder that init() filled, so the window
    // and the tool share their files but no state in memory.
    spell.start(QStringLiteral(PENWICK_SPELL), {QStringLiteral("check"), QStringLiteral("--prose"),
                                               QStringLiteral("--json"), QStringLiteral("--dictionary"),
                                               dictionaryPath(), path});
    QVERIFY(spell.waitForFinished(60000));
    const QJsonObject listed = QJsonDocument::fromJson(spell.readAllStandardOutput()).object();
    QStringList wrongWords;
    for (const QJsonValue &entry : listed.value(QStringLiteral("entries")).toArray())
        wrongWords << entry.toString();
    // Guards against an agreement of two nearly empty lists, which would also be the outcome if
    // the tool had failed and printed nothing.
    QVERIFY(wrongWords.size() > 20);
    QCOMPARE(marked.values(), wrongWords);
    QCOMPARE(listed.value(QStringLiteral("entries_count")).toInt(), int(wrongWords.size()));
}

void tst_TypingMarks::theScreenIsMarkedAfterAJumpBackToTheCaret_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("no wrap") << false;
    QTest::newRow("wrap") << true;
}

// A drag of the scroll bar's thumb far down, then a key that brings the
// caret (still at the top) back on screen: the widget moves its view
// without a signal from the scroll bar.
void tst_TypingMarks::theScreenIsMarkedAfterAJumpBackToTheCaret()
{
    QFETCH(bool, wrap);
    start(wrap);
    QStringList lines;
    for (int i = 0; i < 6000; ++i)
        lines << QStringLiteral("cat teh%1 sat").arg(i);
    editor().setText(lines.join(QStringLiteral("\r\n")));
    QTextDocument *doc = edit()->document();
    const auto lineOf = [doc](int position) { return doc->findBlock(position).blockNumber(); };
    // Asks the widget which text lies at two opposite corners of the viewport, and so does not
    // rely on the scroll bar, whose signals are what this test is about.
    const auto screenLines = [this, lineOf] {
        const QRect screen = edit()->viewport()->rect();
        return std::pair(lineOf(edit()->cursorForPosition(screen.topLeft()).position()),
                         lineOf(edit()->cursorForPosition(screen.bottomRight()).position()));
    };
    // Every line from first to last has its mark.
    const auto markedLines = [this, lineOf](int first, int last) {
        QSet<int> marked;
        for (const TypingCheck::Mark &mark : marks())
            marked.insert(lineOf(mark.start));
        for (int line = first; line <= last; ++line) {
            if (!marked.contains(line))
                return false;
        }
        return true;
    };
    QVERIFY(markedLines(0, screenLines().second));

    QScrollBar *bar = edit()->verticalScrollBar();
    bar->setValue(bar->maximum() * 2 / 3);
    auto [first, last] = screenLines();
    QVERIFY(first > 3000);
    QVERIFY(markedLines(first, last));

    QTest::keyClick(edit(), Qt::Key_Down);
    std::tie(first, last) = screenLines();
    QCOMPARE(lineOf(edit()->textCursor().position()), 1);
    QVERIFY(first <= 1);
    // Marks kept from the distant screen would leave these lines bare, so this fails if the check
    // trusts the scroll bar alone to learn of the move.
    QVERIFY(markedLines(first, last));
}

void tst_TypingMarks::aWordTypedAtTheEndOfALongTextIsMarked()
{
    start();
    QStringList lines;
    // With two wrong words on each of 20000 lines, a check that worked through the whole text
    // after a key would have 40000 marks to deal with.
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("cat teh the teh sat");
    editor().setText(lines.join(QStringLiteral("\r\n")));
    QVERIFY(!marks().isEmpty());
    QTest::keyClick(edit(), Qt::Key_End, Qt::ControlModifier);
    // The blank at the end finishes wrongg, so the caret no longer touches the word when the marks
    // are read.
    QTest::keyClicks(edit(), QStringLiteral(" endtyping wrongg "));
    const QList<TypingCheck::Mark> atEnd = marks();
    QVERIFY(!atEnd.isEmpty());
    QCOMPARE(atEnd.last().word, QStringLiteral("wrongg"));
    QCOMPARE(edit()->document()->findBlock(atEnd.last().start).blockNumber(), 19999);
}

void tst_TypingMarks::marksWaitForTheEngine()
{
    // Turned off: the engine waits for the first Check Spelling.
    store().setValue(QStringLiteral("lfCheckAsYouType"), QStringLiteral("0"));
    start(false, QStringLiteral("0"));
    QVERIFY(!m_main->window->mnuSpellCheck_AsYouType->isChecked());
    QCOMPARE(m_main->window->engineInitialized, qint16(0));
    m_main->window->mnuSpellCheck_Check->trigger();
    QCOMPARE(m_main->window->engineInitialized, qint16(1));

    // On, as from the first start: the engine starts with the program, as
    // Initialize on Startup starts it, and the first text is marked.
    recreate();
    // Without a stored value the item counts as on. lfSpellCheck stays 0, so the start of the
    // engine is due to this item alone.
    store().remove(QStringLiteral("lfCheckAsYouType"));
    start(false, QStringLiteral("0"));
    QVERIFY(m_main->window->mnuSpellCheck_AsYouType->isChecked());
    QVERIFY(!m_main->window->mnuSpellCheck_Initialize->isChecked());
    QCOMPARE(m_main->window->engineInitialized, qint16(1));
    editor().setText(QStringLiteral("helo cat"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));

    // With Initialize on Startup as well: once the program has started.
    recreate();
    start(false, QStringLiteral("1"));
    editor().setText(QStringLiteral("cat helo"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));
}

void tst_TypingMarks::turningTheItemOnStartsTheEngine()
{
    store().setValue(QStringLiteral("lfCheckAsYouType"), QStringLiteral("0"));
    start(false, QStringLiteral("0"));
    // The text is in place before the item is turned on, so the marks found below come from the
    // switch and not from an edit.
    editor().setText(QStringLiteral("helo cat"));
    QVERIFY(!m_main->window->mnuSpellCheck_AsYouType->isChecked());
    QCOMPARE(m_main->window->engineInitialized, qint16(0));
    m_main->window->mnuSpellCheck_AsYouType->trigger();   // on: the engine starts at once
    QVERIFY(m_main->window->mnuSpellCheck_AsYouType->isChecked());
    QCOMPARE(store().value(QStringLiteral("lfCheckAsYouType")).toString(), QStringLiteral("1"));
    QCOMPARE(m_main->window->engineInitialized, qint16(1));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));
    m_main->window->mnuSpellCheck_AsYouType->trigger();   // off: the marks go
    QCOMPARE(markedTexts(), QStringList());
    QVERIFY(edit()->extraSelections().isEmpty());
    // Turning the marks off does not stop the engine, which the spelling dialog uses too.
    QCOMPARE(m_main->window->engineInitialized, qint16(1));
}

void tst_TypingMarks::aFailedStartMarksNothing()
{
    QVERIFY(QFile::remove(dictionaryPath()));
    // Replies for the prompts that a start without a dictionary brings up, where a user would
    // otherwise have to answer.
    m_main->prompter->answers = {Answer::No, Answer::No, Answer::OK};
    start(false, QStringLiteral("1"));
    QCOMPARE(m_main->window->engineInitialized, qint16(0));
    // With no engine there is nothing to mark with, so the item is greyed out and cannot be turned
    // on.
    QVERIFY(!m_main->window->mnuSpellCheck_AsYouType->isEnabled());
    editor().setText(QStringLiteral("helo cat"));
    QCOMPARE(markedTexts(), QStringList());
    QVERIFY(edit()->extraSelections().isEmpty());
}

void tst_TypingMarks::theSettingIsOnByDefaultAndRemembered()
{
    // A first run: the ten defaults are created, the item is on.
    QVERIFY(m_main->window->Load(QString()));
    QVERIFY(m_main->window->mnuSpellCheck_AsYouType->isCheckable());
    QVERIFY(m_main->window->mnuSpellCheck_AsYouType->isChecked());
    QCOMPARE(m_main->window->mnuSpellCheck_AsYouType->text(), QStringLiteral("Check As You &Type"));
    QCOMPARE(m_main->window->mnuSpellCheck->actions().indexOf(m_main->window->mnuSpellCheck_AsYouType), 2);
    m_main->window->mnuSpellCheck_AsYouType->trigger();
    // The new window knows the choice only through the store, so this shows that the click was
    // saved at once and not at the end of the program.
    recreate();
    QVERIFY(m_main->window->Load(QString()));
    QVERIFY(!m_main->window->mnuSpellCheck_AsYouType->isChecked());
    m_main->window->mnuSpellCheck_AsYouType->trigger();
    recreate();
    QVERIFY(m_main->window->Load(QString()));
    QVERIFY(m_main->window->mnuSpellCheck_AsYouType->isChecked());
    // Only 1 is on.
    store().setValue(QStringLiteral("lfCheckAsYouType"), QStringLiteral("2"));
    recreate();
    QVERIFY(m_main->window->Load(QString()));
    QVERIFY(!m_main->window->mnuSpellCheck_AsYouType->isChecked());
}

void tst_TypingMarks::aStoreWithoutTheEleventhValueKeepsTheTen()
{
    storeSettings({{QStringLiteral("lfFontFace"), QStringLiteral("Liberation Mono")},
                   {QStringLiteral("lfFontSize"), QStringLiteral("14")},
                   {QStringLiteral("lfWordWrap"), QStringLiteral("1")}});
    // Makes sure of the starting point: if the value were already there, the test would say
    // nothing about a store that lacks it.
    QVERIFY(!store().contains(QStringLiteral("lfCheckAsYouType")));
    QVERIFY(m_main->window->Load(QString()));
    QVERIFY(m_main->window->mnuSpellCheck_AsYouType->isChecked());
    QCOMPARE(appSettings().lfFontFace, QStringLiteral("Liberation Mono"));
    QCOMPARE(appSettings().lfFontSize, qint16(14));
    QVERIFY(m_main->window->txtWrap->Visible());
    QCOMPARE(store().value(QStringLiteral("lfFontFace")).toString(), QStringLiteral("Liberation Mono"));
    // Loading takes the default for this setting without writing it, so the value appears in the
    // store once the item is clicked and not before.
    QVERIFY(!store().contains(QStringLiteral("lfCheckAsYouType")));
}

void tst_TypingMarks::rightClickOnAMarkedWordOffersSuggestionsFirst()
{
    start();
    editor().setText(QStringLiteral("the helo, cat"));
    const QList<TypingCheck::Mark> found = marks();
    QCOMPARE(found.size(), 1);
    std::unique_ptr<QMenu> menu(menuOver(found.first()));
    // The expected entries come from the same function and the window's own dictionary, so the
    // test fixes their place in the menu and not which words are suggested.
    const QStringList suggestions = markSuggestions(QStringLiteral("helo"), m_main->window->dictionary());
    QVERIFY(!suggestions.isEmpty());
    QVERIFY(suggestions.size() <= 8);
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    const QStringList expected =
        suggestions + QStringList{QStringLiteral("Add to Dictionary"), QStringLiteral("Ignore"), QStringLiteral("-")};
    QCOMPARE(captions.mid(0, suggestions.size() + 3), expected);
    // The editor's own entries follow.
    std::unique_ptr<QMenu> usual(edit()->createStandardContextMenu());
    QCOMPARE(menu->actions().size(), suggestions.size() + 3 + usual->actions().size());

    // Over a word that is not marked: the usual menu only.
    QTextCursor cursor(edit()->document());
    // In "the helo, cat" the word cat covers 10 to 12, so 11 lies inside a word that is right.
    cursor.setPosition(11);
    std::unique_ptr<QMenu> plain(m_main->window->typingCheck().contextMenu(editor(), edit()->cursorRect(cursor).center()));
    QCOMPARE(plain->actions().size(), usual->actions().size());
}

void tst_TypingMarks::aSuggestionReplacesTheWordAloneAsOneUndoStep()
{
    start(true);
    editor().setText(QStringLiteral("the (helo), cat"));
    // value(0) gives an empty mark when there is none, so the comparison on the next line fails
    // cleanly where first() would fail hard.
    const TypingCheck::Mark mark = marks().value(0);
    QCOMPARE(mark.word, QStringLiteral("helo"));
    std::unique_ptr<QMenu> menu(menuOver(mark));
    QAction *first = menu->actions().first();
    const QString suggestion = first->text();
    QCOMPARE(suggestion, markSuggestions(QStringLiteral("helo"), m_main->window->dictionary()).first());
    // Setting the text leaves nothing to undo. Whatever can be undone after the click is therefore
    // the replacement itself.
    QVERIFY(!edit()->document()->isUndoAvailable());
    first->trigger();
    QCOMPARE(editor().Text(), QStringLiteral("the (") + suggestion + QStringLiteral("), cat"));
    QCOMPARE(markedTexts(), QStringList());
    edit()->undo();
    QCOMPARE(editor().Text(), QStringLiteral("the (helo), cat"));
    // One undo brought the old text back and nothing is left, so removing helo and inserting the
    // suggestion counted as one step.
    QVERIFY(!edit()->document()->isUndoAvailable());
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));
}

void tst_TypingMarks::addToDictionaryUnmarksEveryOccurrence()
{
    start();
    editor().setText(QStringLiteral("helo cat Helo. teh"));
    QCOMPARE(marks().size(), 3);
    std::unique_ptr<QMenu> menu(menuOver(marks().first()));
    // Found by object name, as the entry's place depends on how many suggestions stand before it.
    menu->findChild<QAction *>(QStringLiteral("mnuMarkAdd"))->trigger();
    QCOMPARE(m_main->prompter->asked, QList<Question>());
    // Helo with a capital is unmarked as well, although the word was added in small letters.
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("teh")}));
    // dictionary is the last of the fixture words, so the new word was appended behind the old
    // ones, on a line of its own.
    QVERIFY(decoded(readFile(dictionaryPath())).endsWith("dictionary\r\nhelo\r\n"));
    QCOMPARE(editor().Text(), QStringLiteral("helo cat Helo. teh"));
}

void tst_TypingMarks::addInTheSpellingDialogUnmarksToo()
{
    start();
    editor().setText(QStringLiteral("teh cat helo"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("teh"), QStringLiteral("helo")}));
    m_main->window->mnuSpellCheck_Check->trigger();
    auto *dialog = qobject_cast<::frmSpelling *>(m_main->window->frmSpelling.data());
    QVERIFY(dialog);
    // The dialog lists wrong words in text order: teh is row 0 and helo row 1.
    dialog->lstWrong->setCurrentRow(1);
    QCOMPARE(dialog->selectedEntry(), QStringLiteral("helo"));
    dialog->cmdAdd->click();
    // The dialog confirms an added word with a message, whereas the same command in the context
    // menu asks and reports nothing when it succeeds.
    QCOMPARE(m_main->prompter->asked.last().text, QStringLiteral("helo added to Database!"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("teh")}));
}

void tst_TypingMarks::aTextInPiecesIsMarkedAndOffersNoReplacement()
{
    start(true);
    // One line of 1.2 million characters, shown in pieces.
    QString line = QStringLiteral("helo ");
    // A line this long is shown a piece at a time and the editor is read-only. The wrong words sit
    // at its two ends, so each screen can show one of them at most.
    while (line.size() < 1200000)
        line += QStringLiteral("cat sat on the mat ");
    editor().setText(line + QStringLiteral("teh"));
    QVERIFY(editor().ReadOnly());
    const QList<TypingCheck::Mark> found = marks();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().word, QStringLiteral("helo"));
    std::unique_ptr<QMenu> menu(menuOver(found.first()));
    QAction *first = menu->actions().first();
    QCOMPARE(first->objectName(), QStringLiteral("mnuMarkSuggestion"));
    // The suggestion is still listed so that the reader can see it, but it is disabled, since the
    // shown piece is not the whole text and cannot be edited.
    QVERIFY(!first->isEnabled());
    // The end of the line, pieces away.
    edit()->verticalScrollBar()->setValue(edit()->verticalScrollBar()->maximum());
    QCOMPARE(marks().size(), 1);
    QCOMPARE(marks().first().word, QStringLiteral("teh"));
}

void tst_TypingMarks::refusedAddIsShownAndNothingIsLost()
{
    start();
    editor().setText(QStringLiteral("helo cat"));
    // Removed after the engine has read it: the words are still in memory and the mark is there,
    // but storing another word has no file to go to.
    QVERIFY(QFile::remove(dictionaryPath()));
    std::unique_ptr<QMenu> menu(menuOver(marks().first()));
    menu->findChild<QAction *>(QStringLiteral("mnuMarkAdd"))->trigger();
    QCOMPARE(m_main->prompter->asked.size(), 1);
    const Question &asked = m_main->prompter->asked.first();
    // Only the start is compared, because the reason that follows depends on the system.
    QVERIFY2(asked.text.startsWith(QStringLiteral("helo could not be added to the dictionary!\r\n\r\n"
                                                  "The error message was: ")),
             qPrintable(asked.text));
    QCOMPARE(asked.title, QStringLiteral("Error"));
    QCOMPARE(asked.icon, Icon::Critical);
    QCOMPARE(asked.buttons, Buttons::OK);
    QCOMPARE(editor().Text(), QStringLiteral("helo cat"));
    // The failed word stays marked, so the window does not treat as known what the file does not
    // hold. No new file is left behind either, which would have contained one word in place of the
    // whole dictionary.
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));
    QVERIFY(!QFile::exists(dictionaryPath()));
}

void tst_TypingMarks::ignoreUnmarksEveryOccurrenceForThisRun()
{
    start();
    editor().setText(QStringLiteral("helo teh (helo)"));
    std::unique_ptr<QMenu> menu(menuOver(marks().first()));
    menu->findChild<QAction *>(QStringLiteral("mnuMarkIgnore"))->trigger();
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("teh")}));
    // Also in the other editor, and for text typed later.
    m_main->window->mnuFormatWrap->trigger();
    // edit() now returns the other editor, which has taken over the text. A fourth word, typed
    // after Ignore was chosen, must stay unmarked like the earlier ones.
    QTest::keyClicks(edit(), QStringLiteral("helo "));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("teh")}));
    // Check Spelling still lists it.
    QVERIFY(checkText(editor().Text(), m_main->window->dictionary()).entries.contains(QStringLiteral("helo")));
    // The next run knows nothing of it.
    menu.reset();
    recreate();
    start();
    editor().setText(QStringLiteral("helo"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo")}));
}

void tst_TypingMarks::aRealRightClickShowsTheMenu()
{
    start();
    editor().setText(QStringLiteral("cat helo"));
    const TypingCheck::Mark mark = marks().value(0);
    QTextCursor cursor(edit()->document());
    cursor.setPosition(mark.wordStart + 1);
    const QPoint at = edit()->cursorRect(cursor).center();
    // A context menu event carries the place twice, within the viewport for finding the word and
    // on the whole screen for placing the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(edit()->viewport(), &event);
    QMenu *shown = nullptr;
    // Keeps the event loop running until the popup is up, as it need not be there when sendEvent
    // returns.
    QTRY_VERIFY((shown = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    QAction *first = shown->actions().first();
    QCOMPARE(first->objectName(), QStringLiteral("mnuMarkSuggestion"));
    first->trigger();
    shown->close();
    QCOMPARE(editor().Text(), QStringLiteral("cat ") + first->text());
}

void tst_TypingMarks::theMenuActsOnTheWordOfOneLine_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("word");
    for (bool wrap : {false, true}) {
        // which is the index of the mark: sume ends the first line and teh begins the second, so
        // the two rows approach the same line break from either side.
        QTest::addRow("at a line's end, %s", wrap ? "wrapped" : "not wrapped") << wrap << 0 << QStringLiteral("sume");
        QTest::addRow("at a line's start, %s", wrap ? "wrapped" : "not wrapped") << wrap << 1 << QStringLiteral("teh");
    }
}

// A mark, its suggestions and the replacement stay on their own line.
void tst_TypingMarks::theMenuActsOnTheWordOfOneLine()
{
    QFETCH(bool, wrap);
    QFETCH(int, which);
    QFETCH(QString, word);
    start(wrap);
    const QString text = QStringLiteral("the cat sume\r\nteh on the mat.");
    editor().setText(text);
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("sume"), QStringLiteral("teh")}));
    const TypingCheck::Mark mark = marks().at(which);
    QCOMPARE(mark.word, word);
    std::unique_ptr<QMenu> menu(menuOver(mark));
    QAction *first = menu->actions().first();
    QCOMPARE(first->objectName(), QStringLiteral("mnuMarkSuggestion"));
    QCOMPARE(first->text(), markSuggestions(word, m_main->window->dictionary()).first());
    first->trigger();
    // The expected text is the original with one word exchanged by position, so a change anywhere
    // else, the line break included, would show.
    QCOMPARE(editor().Text(), QString(text).replace(text.indexOf(word), word.size(), first->text()));
    QVERIFY(editor().Text().contains(QStringLiteral("\r\n")));
}

void tst_TypingMarks::addStoresTheWordOfOneLine()
{
    start();
    // word and blorfen are parted by a full stop and a line break but no blank. Taken as one token
    // they would be stored as a single word, which the check on wordblorfen below rules out.
    editor().setText(QStringLiteral("the word.\r\nblorfen cat"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("word"), QStringLiteral("blorfen")}));
    std::unique_ptr<QMenu> menu(menuOver(marks().last()));
    menu->findChild<QAction *>(QStringLiteral("mnuMarkAdd"))->trigger();
    const QByteArray stored = decoded(readFile(dictionaryPath()));
    QVERIFY(stored.endsWith("dictionary\r\nblorfen\r\n"));
    QVERIFY(!stored.contains("wordblorfen"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("word")}));

    // A typographic apostrophe is stored as the one the rules read, so
    // that both spellings are right afterwards.
    editor().setText(QStringLiteral("cat\r\nhelo\u2019s helo's"));
    QCOMPARE(markedTexts(), (QStringList{QStringLiteral("helo\u2019s"), QStringLiteral("helo's")}));
    menu.reset(menuOver(marks().first()));
    menu->findChild<QAction *>(QStringLiteral("mnuMarkAdd"))->trigger();
    // The entry was chosen over the typographic spelling, yet the file gets the straight
    // apostrophe. Both spellings are read as that form, so one stored line clears both marks.
    QVERIFY(decoded(readFile(dictionaryPath())).endsWith("blorfen\r\nhelo's\r\n"));
    QCOMPARE(markedTexts(), QStringList());
}

// These tests create windows, menus and dialogs, so they need the full application object that
// this macro sets up.
QTEST_MAIN(tst_TypingMarks)
#include "tst_TypingMarks.moc"
