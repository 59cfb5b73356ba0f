// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"
#include "ScriptedMainWindow.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/UrlOpener.h"
#include "search/FindState.h"
#include "search/SearchEngine.h"
#include "search/frmFind.h"
#include "search/frmReplace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Question values are compared whole, so a test that uses this also checks the title, the single
// OK button and the icon, not just the text.
Question information(const QString &text)
{
    return {text, QStringLiteral("Penwick"), Buttons::OK, Icon::Information};
}

// The end of Replace and Replace All, with the count on its second line.
Question finished(const QString &count)
{
    // The count goes straight after the line break, so the caller passes the full second line,
    // such as "1 occurrence was replaced.", with singular or plural already chosen.
    return information(QStringLiteral("Penwick has finished searching the document.\n") + count);
}

// Where a control of the given place and size in twips lies: wider only when
// its caption needs more room.
void placed(const QWidget *control, int left, int top, int width, int height)
{
    // A failing QCOMPARE returns from this helper alone, so the calling test goes on to its next
    // control and one run can report several misplaced ones.
    const QRect actual = control->geometry();
    QCOMPARE(actual.topLeft(), QPoint(twipsToPixelsX(left), twipsToPixelsY(top)));
    QCOMPARE(actual.height(), twipsToPixelsY(height));
    // A twip is 1/1440 inch, so at 96 dpi a width of 1215 twips is 81 pixels. If the caption needs
    // 90 pixels, 90 is expected instead. Place and height get no such allowance.
    QCOMPARE(actual.width(), std::max(twipsToPixelsX(width), control->sizeHint().width()));
}

} // namespace

// The Find and Replace dialogs over a main window on scripted message boxes,
// opened and used through the menu and the dialogs' own controls.
class tst_SearchDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function, and around each row of a
    // data-driven one, so no text, dialog or stored search carries over from one to the next.
    void init();
    void cleanup();

    void findDialogLooksAsLaidOut();
    void replaceDialogLooksAsLaidOut();
    void dialogsOpenBelowTheMainWindowEachTime();
    void buttonsFollowTheSearchText();
    // Qt Test pairs a function ending in _data with the one of the same name, and runs the latter
    // once for each row the former adds.
    void findNextSelectsAndEnablesF3_data();
    void findNextSelectsAndEnablesF3();
    void missingTextIsReported_data();
    void missingTextIsReported();
    void optionsAreRebuiltForEverySearch_data();
    void optionsAreRebuiltForEverySearch();
    void f3RepeatsTheStoredSearch();
    void replaceWalksAndReportsTheEnd();
    void replaceAllAlwaysReportsAndEnablesF3();
    void cancelAndCloseOnlyHide();
    void closingTheMainWindowClosesTheDialogs();
    void replaceAllThatWouldGrowTooLargeSaysSo();

private:
    frmFind *openFind();
    frmReplace *openReplace();
    void setText(const QString &text, int selStart = 0);
    // Asks the window anew at each call, so it still gives the right editor after a test has
    // switched word wrap. Don't keep the reference across such a switch.
    RichTextBox &editor() const { return m_main->window->visibleEditor(); }
    // The Find Next menu item, which F3 triggers. Its enabled state is what the tests read to see
    // whether a search can be repeated.
    QAction *findNext() const { return m_main->window->mnuEditFind(20); }

    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_SearchDialogs::init()
{
    // The scripted prompter comes with this object: it records what is asked in a list, which the
    // tests compare, instead of leaving a message box waiting for a person.
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::OK);
    // A failure in init() makes Qt Test skip the test function, so no test runs on a window that
    // was only half set up.
    QVERIFY(m_main->newFolder());
    m_main->recreate();
    QVERIFY(m_main->window->Load(QString()));
}

void tst_SearchDialogs::cleanup()
{
    // The dialogs go with the main window.
    QPointer<QWidget> find = m_main->window->frmFind;
    // Both pointers are taken before the window goes, because its own members can't be read
    // afterwards. QPointer turns null when its widget is deleted, so the two checks below prove
    // the dialogs were destroyed. A pointer that was null already passes as well.
    QPointer<QWidget> replace = m_main->window->frmReplace;
    m_main->window.reset();
    QVERIFY(!find);
    QVERIFY(!replace);
    m_main.reset();
}

// Goes through the menu item as a user would, then reads the dialog from the window. Calling it
// again for a dialog that is hidden or already open shows the same object and moves it back to its
// place. The cast gives null if there is no dialog of this type.
frmFind *tst_SearchDialogs::openFind()
{
    m_main->window->mnuEditFind(10)->trigger();
    return qobject_cast<frmFind *>(m_main->window->frmFind.data());
}

// Works as openFind() does, for the Replace item. The two dialogs can be open together, so calling
// one helper doesn't close what the other opened.
frmReplace *tst_SearchDialogs::openReplace()
{
    m_main->window->mnuEditReplace->trigger();
    return qobject_cast<frmReplace *>(m_main->window->frmReplace.data());
}

void tst_SearchDialogs::setText(const QString &text, int selStart)
{
    // The text has to come first, since the start is a position in the new text. Line breaks count
    // as two characters, CR and LF, in such positions.
    editor().setText(text);
    editor().setSelStart(selStart);
}

void tst_SearchDialogs::findDialogLooksAsLaidOut()
{
    frmFind *dialog = openFind();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find"));
    QVERIFY(!dialog->isModal());
    // The dialog has no Qt parent, so nothing deletes it along with the window by that route. This
    // is why cleanup() checks that it goes.
    QCOMPARE(dialog->parentWidget(), nullptr);
    QVERIFY(dialog->windowFlags() & Qt::Tool);   // not in the taskbar
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!dialog->windowIcon().isNull());
    // This is the outer size, with title bar and borders, while placed() measures the controls
    // inside. At 96 dpi it is 361 by 105 pixels.
    QCOMPARE(dialog->frameGeometry().size(), QSize(twipsToPixelsX(5415), twipsToPixelsY(1575)));
    // Equal minimum and maximum sizes are what stop the user from resizing the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

    QCOMPARE(dialog->Label1->text(), QStringLiteral("Fi&nd what:"));
    // The buddy gives the label's mnemonic its effect: Alt+N moves the focus to the text field.
    QCOMPARE(dialog->Label1->buddy(), dialog->txtFind);
    QCOMPARE(dialog->cmdFind->text(), QStringLiteral("&Find Next"));
    QCOMPARE(dialog->cmdCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog->chkWholeWord->text(), QStringLiteral("Match &whole word only"));
    QCOMPARE(dialog->chkCase->text(), QStringLiteral("Match &case"));
    placed(dialog->Label1, 120, 235, 975, 255);
    placed(dialog->txtFind, 1080, 205, 2895, 285);
    placed(dialog->cmdFind, 4080, 120, 1215, 375);
    placed(dialog->cmdCancel, 4080, 600, 1215, 375);
    placed(dialog->chkWholeWord, 120, 720, 1935, 255);
    placed(dialog->chkCase, 120, 1080, 1135, 255);

    QVERIFY(dialog->cmdFind->isDefault());
    // A new Find dialog has Find Next enabled although its field is empty, unlike the Replace
    // dialog, where the three search buttons start disabled. Typing and deleting a letter does
    // disable it, as buttonsFollowTheSearchText() shows.
    QVERIFY(dialog->cmdFind->isEnabled());
    QVERIFY(dialog->txtFind->text().isEmpty());
    QVERIFY(!dialog->chkWholeWord->isChecked());
    QVERIFY(!dialog->chkCase->isChecked());
    // focusWidget() names the child that has the focus within this window, so the check holds even
    // if the desktop has not made the dialog the active window.
    QCOMPARE(dialog->focusWidget(), dialog->txtFind);
    // Tab order: text, Find Next, Cancel, the two options.
    QCOMPARE(dialog->txtFind->nextInFocusChain(), dialog->cmdFind);
    // The focus chain also contains widgets that Tab skips, such as labels. These checks therefore
    // need the controls to follow one another directly, with no label in between.
    QCOMPARE(dialog->cmdFind->nextInFocusChain(), dialog->cmdCancel);
    QCOMPARE(dialog->cmdCancel->nextInFocusChain(), dialog->chkWholeWord);
    QCOMPARE(dialog->chkWholeWord->nextInFocusChain(), dialog->chkCase);
}

void tst_SearchDialogs::replaceDialogLooksAsLaidOut()
{
    frmReplace *dialog = openReplace();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Replace"));
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), nullptr);
    QVERIFY(dialog->windowFlags() & Qt::Tool);
    QCOMPARE(dialog->frameGeometry().size(), QSize(twipsToPixelsX(5415), twipsToPixelsY(2370)));
    // Opens the Find dialog beside this one to compare the icons. Differing cache keys mean that
    // the two do not share one image.
    QVERIFY(dialog->windowIcon().cacheKey() != openFind()->windowIcon().cacheKey());

    QCOMPARE(dialog->Label2->text(), QStringLiteral("Replace with:"));
    QCOMPARE(dialog->cmdReplace->text(), QStringLiteral("&Replace"));
    QCOMPARE(dialog->cmdReplaceAll->text(), QStringLiteral("Replace All"));
    placed(dialog->txtFind, 1200, 210, 2775, 285);
    placed(dialog->txtReplace, 1200, 600, 2775, 285);
    placed(dialog->chkWholeWord, 150, 1200, 1935, 255);
    placed(dialog->chkCase, 150, 1560, 1135, 255);
    placed(dialog->cmdFind, 4080, 120, 1215, 375);
    placed(dialog->cmdReplace, 4080, 570, 1215, 375);
    placed(dialog->cmdReplaceAll, 4080, 1020, 1215, 375);
    placed(dialog->cmdCancel, 4080, 1470, 1215, 375);
    placed(dialog->Label1, 120, 240, 975, 255);
    placed(dialog->Label2, 120, 630, 975, 255);

    QVERIFY(dialog->cmdFind->isDefault());
    // With no search text there is nothing to find or replace, so these three start disabled.
    // Cancel is left out because it does not depend on the text.
    for (QPushButton *button : {dialog->cmdFind, dialog->cmdReplace, dialog->cmdReplaceAll})
        QVERIFY(!button->isEnabled());
    // Unlike in the Find dialog, the options come before the buttons here.
    QWidget *const order[] = {dialog->txtFind, dialog->txtReplace, dialog->chkWholeWord,
                              dialog->chkCase, dialog->cmdFind, dialog->cmdReplace,
                              dialog->cmdReplaceAll, dialog->cmdCancel};
    // Eight controls make seven neighbouring pairs; the i + 1 in the condition keeps order[i + 1]
    // inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QCOMPARE(order[i]->nextInFocusChain(), order[i + 1]);
    QCOMPARE(dialog->focusWidget(), dialog->txtFind);
}

void tst_SearchDialogs::dialogsOpenBelowTheMainWindowEachTime()
{
    m_main->window->move(90, 45);
    // The corner is read back rather than taken as 90, 45, since the window system may put the
    // window elsewhere.
    const QPoint corner = m_main->window->frameGeometry().topLeft();
    // The offset is 1000 twips to the right and 3000 down, at 96 dpi about 67 and 200 pixels. It
    // is added in twips and the sum converted, because converting the offset by itself could round
    // to a different pixel.
    const QPoint expected(twipsToPixelsX(pixelsToTwipsX(corner.x()) + 1000),
                          twipsToPixelsY(pixelsToTwipsY(corner.y()) + 3000));
    // The list is built before the loop body runs, so both dialogs are already open when the first
    // one is checked. The casts give its elements one common type.
    for (SearchDialog *dialog : {static_cast<SearchDialog *>(openFind()),
                                 static_cast<SearchDialog *>(openReplace())}) {
        QCOMPARE(dialog->frameGeometry().topLeft(), expected);
        // Moves the dialog away, so that the checks after the loop can pass only if opening it
        // again puts it back.
        dialog->move(400, 400);
    }
    // Shown already: moved back.
    QCOMPARE(openFind()->frameGeometry().topLeft(), expected);
    QCOMPARE(openReplace()->frameGeometry().topLeft(), expected);
    // Both at once, and the main window still takes edits.
    QVERIFY(m_main->window->frmFind->isVisible());
    QVERIFY(m_main->window->isEnabled());
    // Typing into the editor while both dialogs are up shows in practice that they are not modal.
    QTest::keyClicks(editor().widget(), QStringLiteral("typed"));
    QCOMPARE(editor().Text(), QStringLiteral("typed"));
}

void tst_SearchDialogs::buttonsFollowTheSearchText()
{
    frmFind *find = openFind();
    // Real key events are used, so the button is seen to change while the user types, in both
    // directions.
    QTest::keyClicks(find->txtFind, QStringLiteral("a"));
    QVERIFY(find->cmdFind->isEnabled());
    QTest::keyClick(find->txtFind, Qt::Key_Backspace);
    QVERIFY(!find->cmdFind->isEnabled());

    frmReplace *replace = openReplace();
    // Collects the three states in a fixed order, Find Next, Replace, Replace All, so that one
    // comparison catches a single button out of step with the others.
    const auto enabled = [replace] {
        return QList<bool>{replace->cmdFind->isEnabled(), replace->cmdReplace->isEnabled(),
                           replace->cmdReplaceAll->isEnabled()};
    };
    // Text in the replacement field must not enable anything: the buttons depend on the search
    // field alone.
    QTest::keyClicks(replace->txtReplace, QStringLiteral("x"));
    QCOMPARE(enabled(), (QList<bool>{false, false, false}));
    QTest::keyClicks(replace->txtFind, QStringLiteral("ab"));
    QCOMPARE(enabled(), (QList<bool>{true, true, true}));
    // A change made by code counts like a typed one, which later tests rely on when they fill the
    // field with setText() and then click a button.
    replace->txtFind->clear();
    QCOMPARE(enabled(), (QList<bool>{false, false, false}));
}

void tst_SearchDialogs::findNextSelectsAndEnablesF3_data()
{
    // The wrap column decides which of the two editors is visible, so the four rows pair each
    // editor with each dialog.
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("inReplace");
    QTest::newRow("Find dialog, no wrap") << false << false;
    QTest::newRow("Find dialog, wrap") << true << false;
    QTest::newRow("Replace dialog, no wrap") << false << true;
    QTest::newRow("Replace dialog, wrap") << true << true;
}

void tst_SearchDialogs::findNextSelectsAndEnablesF3()
{
    QFETCH(bool, wrap);
    QFETCH(bool, inReplace);
    if (wrap)
        m_main->window->mnuFormatWrap_Click();
    // The click toggles word wrap, so this makes sure the row really runs on the editor it names.
    // The text is set after the switch, to land in the visible editor.
    QCOMPARE(m_main->window->txtWrap->Visible(), wrap);
    setText(QStringLiteral("The end.\r\nThe cat sat."));
    SearchDialog *dialog = inReplace ? static_cast<SearchDialog *>(openReplace()) : openFind();
    // Before the first search there is nothing for F3 to repeat, so the item must start disabled.
    QVERIFY(!findNext()->isEnabled());
    QTest::keyClicks(dialog->txtFind, QStringLiteral("the"));
    QTest::keyClick(dialog->txtFind, Qt::Key_Return);   // the default button
    // Typing "the" selects "The" at position 0, so the search ignores case while Match case is
    // unticked.
    QCOMPARE(editor().SelStart(), 0);
    QCOMPARE(editor().SelLength(), 3);
    QVERIFY(findNext()->isEnabled());
    QVERIFY(m_main->prompter->asked.isEmpty());
    // A multi-line text pasted with LF alone is searched as CR LF.
    dialog->txtFind->setText(QStringLiteral("end.\nthe"));
    dialog->cmdFind->click();
    // The search goes on from position 3, the end of the first hit. "end." starts at 4, and the
    // break after it counts as two characters. The selection keeps the document's "The", while the
    // stored text keeps "the" as it was entered.
    QCOMPARE(editor().SelStart(), 4);
    QCOMPARE(editor().SelText(), QStringLiteral("end.\r\nThe"));
    QCOMPARE(m_main->window->findState.lastFindText, QStringLiteral("end.\r\nthe"));
}

void tst_SearchDialogs::missingTextIsReported_data()
{
    // None of these texts occurs in the document used. It has a single line break, for instance,
    // so three in a row can't be found.
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("inReplace");
    QTest::newRow("abc") << QStringLiteral("abc") << false;
    QTest::newRow("abc, Replace dialog") << QStringLiteral("abc") << true;
    QTest::newRow("empty text") << QString() << false;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false;
    QTest::newRow("a million characters") << QString(1000000, QLatin1Char('x')) << false;
    QTest::newRow("only line breaks") << QStringLiteral("\r\n\r\n\r\n") << false;
}

void tst_SearchDialogs::missingTextIsReported()
{
    QFETCH(QString, what);
    QFETCH(bool, inReplace);
    setText(QStringLiteral("one line\r\ntwo"), 2);
    // Selects three characters from position 2, which the checks below need to find unchanged: a
    // failed search must not move the selection.
    editor().setSelLength(3);
    SearchDialog *dialog = inReplace ? static_cast<SearchDialog *>(openReplace()) : openFind();
    dialog->txtFind->setText(what);
    // The text box holds at most 32,767 characters, as a pasted text shows.
    const QString searched = dialog->txtFind->text();
    // The message and the stored text are compared with what the field kept, not with what was put
    // in. A million characters are cut to 32,767 here.
    QCOMPARE(searched, what.left(32767));
    // click() does nothing on a disabled button, so it is enabled by hand to reach the search
    // whatever state the text has left it in.
    dialog->cmdFind->setEnabled(true);
    dialog->cmdFind->click();
    QCOMPARE(m_main->prompter->asked,
             QList<Question>{information(QStringLiteral("Cannot find \"") + searched + QLatin1Char('"'))});
    // The message has to belong to the dialog that searched, not to the main window.
    QCOMPARE(m_main->prompter->lastAsker, dialog);
    QCOMPARE(editor().SelStart(), 2);
    QCOMPARE(editor().SelLength(), 3);
    QCOMPARE(editor().Text(), QStringLiteral("one line\r\ntwo"));
    // A failed first search leaves F3 disabled, yet its text is stored all the same, as the next
    // check shows.
    QVERIFY(!findNext()->isEnabled());
    QCOMPARE(m_main->window->findState.lastFindText, searched);
    QVERIFY(dialog->isVisible());
}

void tst_SearchDialogs::optionsAreRebuiltForEverySearch_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("matchCase");
    // The expected number is a sum: 2 for whole words and 4 for match case, so both together give
    // 6.
    QTest::addColumn<int>("options");
    QTest::newRow("none") << false << false << 0;
    QTest::newRow("whole words") << true << false << 2;
    QTest::newRow("match case") << false << true << 4;
    QTest::newRow("both") << true << true << 6;
}

void tst_SearchDialogs::optionsAreRebuiltForEverySearch()
{
    QFETCH(bool, whole);
    QFETCH(bool, matchCase);
    QFETCH(int, options);
    setText(QStringLiteral("cat"));
    frmFind *find = openFind();
    frmReplace *replace = openReplace();
    find->txtFind->setText(QStringLiteral("cat"));
    replace->txtFind->setText(QStringLiteral("cat"));
    // Each handler starts from what the previous one left, ticked the other way.
    const std::function<void()> clicks[] = {
        [find] { find->cmdFind->click(); },
        [replace] { replace->cmdFind->click(); },
        [replace] { replace->cmdReplace->click(); },
        [replace] { replace->cmdReplaceAll->click(); },
    };
    // Each of the four buttons must store the options by itself, whether or not it finds anything:
    // Replace can take the only "cat" before Replace All gets its turn.
    for (const auto &click : clicks) {
        for (SearchDialog *dialog : {static_cast<SearchDialog *>(find), static_cast<SearchDialog *>(replace)}) {
            dialog->chkWholeWord->setChecked(!whole);
            dialog->chkCase->setChecked(!matchCase);
        }
        // Stores the exact opposite first. For whole words, 2, it stores 4; a handler that merely
        // added its bit to the old value would end at 6 and fail.
        m_main->window->findState.lastFindOptions = qint16(6 - options);
        for (SearchDialog *dialog : {static_cast<SearchDialog *>(find), static_cast<SearchDialog *>(replace)}) {
            dialog->chkWholeWord->setChecked(whole);
            dialog->chkCase->setChecked(matchCase);
        }
        click();
        QCOMPARE(m_main->window->findState.lastFindOptions, qint16(options));
    }
}

void tst_SearchDialogs::f3RepeatsTheStoredSearch()
{
    setText(QStringLiteral("Cat cat CAT cat"));
    frmFind *find = openFind();
    // The four words start at 0, 4, 8 and 12. With Match case ticked only those at 4 and 12 count.
    find->txtFind->setText(QStringLiteral("cat"));
    find->chkCase->setChecked(true);
    find->cmdFind->click();
    QCOMPARE(editor().SelStart(), 4);
    // The fields change without a search: F3 keeps to what was searched.
    find->txtFind->setText(QStringLiteral("dog"));
    find->chkCase->setChecked(false);
    // The text and options come from the stored search, so "dog" and the cleared option have no
    // effect. The hit at 12 follows the one at 4.
    findNext()->trigger();
    QCOMPARE(editor().SelStart(), 12);
    findNext()->trigger();
    QCOMPARE(editor().SelStart(), 4);   // wrapped, skipping Cat and CAT
    QCOMPARE(m_main->window->findState.lastFindText, QStringLiteral("cat"));
    QCOMPARE(m_main->window->findState.lastFindOptions, qint16(4));
    // Gone from the text: nothing happens, no message, F3 stays enabled.
    setText(QStringLiteral("no such word"), 3);
    findNext()->trigger();
    QCOMPARE(editor().SelStart(), 3);
    QVERIFY(m_main->prompter->asked.isEmpty());
    QVERIFY(findNext()->isEnabled());
    // A failed search in the dialog does not disable it either.
    find->txtFind->setText(QStringLiteral("absent"));
    // This failed search differs from one on a fresh window: F3 was enabled by an earlier hit and
    // has to stay so.
    find->cmdFind->click();
    QVERIFY(findNext()->isEnabled());
    QCOMPARE(findNext()->shortcut(), QKeySequence(Qt::Key_F3));
}

void tst_SearchDialogs::replaceWalksAndReportsTheEnd()
{
    setText(QStringLiteral("Cat and cat"));
    frmReplace *replace = openReplace();
    // The search ignores case here, but Replace changes a selection only if it equals the search
    // text exactly. That is why "Cat" is found and yet never replaced.
    replace->txtFind->setText(QStringLiteral("cat"));
    replace->txtReplace->setText(QStringLiteral("dog"));
    replace->cmdReplace->click();   // selects Cat, replaces nothing
    QCOMPARE(editor().SelStart(), 0);
    QCOMPARE(editor().Text(), QStringLiteral("Cat and cat"));
    QVERIFY(findNext()->isEnabled());
    replace->cmdReplace->click();   // Cat differs in case: selects cat
    QCOMPARE(editor().SelStart(), 8);
    QCOMPARE(editor().Text(), QStringLiteral("Cat and cat"));
    // Without this the search after the replacement would come round to "Cat" again, and the end
    // would not be reported.
    replace->chkCase->setChecked(true);
    replace->cmdReplace->click();   // the last one: replaced, nothing left
    QCOMPARE(editor().Text(), QStringLiteral("Cat and dog"));
    QCOMPARE(m_main->prompter->asked,
             QList<Question>{finished(QStringLiteral("1 occurrence was replaced."))});
    // The box is the dialog's: closing it gives the keyboard back there.
    QCOMPARE(m_main->prompter->lastAsker, replace);
    // Nothing selected to replace and nothing left: none replaced.
    m_main->prompter->asked.clear();
    // The count belongs to a single click: one word was replaced by the click before, and still
    // this one reports none.
    replace->cmdReplace->click();
    QCOMPARE(m_main->prompter->asked,
             QList<Question>{finished(QStringLiteral("No occurrence was replaced."))});
    QCOMPARE(m_main->window->findState.lastReplaceText, QStringLiteral("dog"));
}

void tst_SearchDialogs::replaceAllAlwaysReportsAndEnablesF3()
{
    setText(QStringLiteral("a cat, a Cat, a cat"), 5);
    frmReplace *replace = openReplace();
    replace->txtFind->setText(QStringLiteral("dog"));
    // Replace All enables F3 even when it finds nothing, whereas a failed Find Next leaves it
    // disabled.
    replace->cmdReplaceAll->click();
    QCOMPARE(m_main->prompter->asked,
             QList<Question>{finished(QStringLiteral("No occurrence was replaced."))});
    QCOMPARE(m_main->prompter->lastAsker, replace);
    QVERIFY(findNext()->isEnabled());
    QCOMPARE(editor().Text(), QStringLiteral("a cat, a Cat, a cat"));

    replace->txtFind->setText(QStringLiteral("cat"));
    replace->txtReplace->setText(QStringLiteral("cats"));
    // The replacement contains the search text, so the new "cats" must not be searched again. The
    // run starts at position 5, takes the word at 16, comes round to the one at 2 and stops with a
    // count of 2.
    replace->cmdReplaceAll->click();
    // Cat differs in letter case and stays.
    QCOMPARE(m_main->prompter->asked.last(), finished(QStringLiteral("2 occurrences were replaced.")));
    QCOMPARE(editor().Text(), QStringLiteral("a cats, a Cat, a cats"));
    // One Undo takes all of it back, also when the first character changed.
    editor().widget()->undo();
    QCOMPARE(editor().Text(), QStringLiteral("a cat, a Cat, a cat"));
    replace->txtFind->setText(QStringLiteral("a"));
    replace->txtReplace->setText(QStringLiteral("one"));
    // Whole words are needed here, or the "a" inside "cat" would be replaced too and give "conet".
    replace->chkWholeWord->setChecked(true);
    replace->cmdReplaceAll->click();
    QCOMPARE(editor().Text(), QStringLiteral("one cat, one Cat, one cat"));
    editor().widget()->undo();
    QCOMPARE(editor().Text(), QStringLiteral("a cat, a Cat, a cat"));

    // A replacement that empties the document leaves an empty document.
    setText(QStringLiteral("word"));
    replace->txtFind->setText(QStringLiteral("word"));
    replace->txtReplace->clear();
    // Whole words is still ticked from the step before, which makes no difference, as "word" is
    // the entire document.
    replace->cmdReplaceAll->click();
    QCOMPARE(editor().Text(), QString());
    editor().widget()->undo();
    QCOMPARE(editor().Text(), QStringLiteral("word"));
}

void tst_SearchDialogs::cancelAndCloseOnlyHide()
{
    // The three ways to dismiss a dialog. close() has to return false, because the dialog refuses
    // to be closed and hides itself instead.
    const auto hideBy = QList<std::function<void(SearchDialog *)>>{
        [](SearchDialog *d) { d->cmdCancel->click(); },
        [](SearchDialog *d) { QTest::keyClick(d->chkCase, Qt::Key_Escape); },
        [](SearchDialog *d) { QVERIFY(!d->close()); },
    };
    for (const auto &hide : hideBy) {
        for (const bool inReplace : {false, true}) {
            SearchDialog *dialog = inReplace ? static_cast<SearchDialog *>(openReplace()) : openFind();
            dialog->txtFind->setText(QStringLiteral("kept"));
            dialog->chkWholeWord->setChecked(true);
            // Takes the focus away from the search field, so that the check after reopening proves
            // the dialog puts it back there.
            dialog->chkCase->setFocus();
            hide(dialog);
            QVERIFY(!dialog->isVisible());
            SearchDialog *again = inReplace ? static_cast<SearchDialog *>(openReplace()) : openFind();
            // Opening gives the same object, not a new one, and so the text and the ticked option
            // are still there.
            QCOMPARE(again, dialog);
            QVERIFY(again->isVisible());
            QCOMPARE(again->txtFind->text(), QStringLiteral("kept"));
            QVERIFY(again->chkWholeWord->isChecked());
            QCOMPARE(again->focusWidget(), again->txtFind);
        }
    }
    QVERIFY(m_main->prompter->asked.isEmpty());
}

void tst_SearchDialogs::closingTheMainWindowClosesTheDialogs()
{
    frmFind *find = openFind();
    frmReplace *replace = openReplace();
    // The main window must close although each dialog refuses a close of its own. The pointers can
    // still be used afterwards, because the window is destroyed only in cleanup().
    QVERIFY(m_main->window->close());
    QVERIFY(appClosing);
    QVERIFY(!find->isVisible());
    QVERIFY(!replace->isVisible());
    QVERIFY(m_main->prompter->asked.isEmpty());
}

void tst_SearchDialogs::replaceAllThatWouldGrowTooLargeSaysSo()
{
    // A dialog of its own over an engine that allows 12 characters.
    QWidget window;
    RichTextBox wrap(&window);
    RichTextBox noWrap(&window);
    // With this editor hidden, the engine works on noWrap, which holds the text.
    wrap.setVisible(false);
    noWrap.setText(QStringLiteral("a cat, a cat"));
    // The text is exactly 12 characters, the limit given here. Two "lion" for two "cat" would make
    // 14, so Replace All has to refuse as a whole, without replacing the first one.
    SearchEngine engine(wrap, noWrap, 12);
    FindState state;
    ScriptedPrompter prompter;
    QAction findNextItem(QStringLiteral("Find &Next"));
    findNextItem.setEnabled(false);
    const bool closing = false;
    // The dialog is declared last and so is destroyed first, while the menu item it points to
    // still exists.
    frmReplace dialog(SearchDialog::Shared{engine, state, prompter, &findNextItem, closing});
    dialog.txtFind->setText(QStringLiteral("cat"));
    dialog.txtReplace->setText(QStringLiteral("lion"));
    dialog.cmdReplaceAll->click();
    const Question tooLarge{QStringLiteral("The document would grow too large: nothing was replaced."),
                            QStringLiteral("Error"), Buttons::OK, Icon::Critical};
    // The error takes the place of the usual closing report, so there is one message and no count.
    QCOMPARE(prompter.asked, QList<Question>{tooLarge});
    QCOMPARE(noWrap.Text(), QStringLiteral("a cat, a cat"));
    // F3 is enabled even though nothing was replaced, just as after a Replace All without a hit.
    QVERIFY(findNextItem.isEnabled());
}

QTEST_MAIN(tst_SearchDialogs)
#include "tst_SearchDialogs.moc"
