// SPDX-License-Identifier: GPL-3.0-or-later
// Time/Date as an edit among the typed ones: the stamp goes in at the caret
// as one step that Undo takes back alone, the caret after it, the history
// before it kept.

#include "MainWindowFixture.h"

#include "edit/TimeDate.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// Sends real key events to the main window's editor, inserts the stamp by F5 or by the menu
// action, and steps back with Ctrl+Z while comparing the text. Each test calls start() before it
// touches the editor, since that picks the wrap mode, loads the window and hands it the scripted
// clock and locale. This text is what that clock, 21:05:32 on 14 July 2005, gives in US English.
const QString stamp = QStringLiteral("9:05 PM 7/14/2005");

} // namespace

class tst_TimeDateUndo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stampIsOneUndoableEditBetweenTypedOnes_data();
    void stampIsOneUndoableEditBetweenTypedOnes();
    void stampBeforeASelectionIsUndoneAlone_data();
    void stampBeforeASelectionIsUndoneAlone();

private:
    void start(bool wordWrap);
    void undo() { QTest::keyClick(m_f->editor().widget(), Qt::Key_Z, Qt::ControlModifier); }

    std::unique_ptr<MainWindowFixture> m_f;
    // The window gets a pointer to this clock, so it lives in the test object, and cleanup()
    // destroys the window first.
    ScriptedClock m_clock{QTime(21, 5, 32), QDate(2005, 7, 14)};
};

void tst_TimeDateUndo::init()
{
    m_f = std::make_unique<MainWindowFixture>();
    m_clock.reads.clear();
}

void tst_TimeDateUndo::cleanup()
{
    m_f.reset();
}

void tst_TimeDateUndo::start(bool wordWrap)
{
    MainWindowFixture::storeAll(wordWrap);
    QVERIFY(m_f->start());
    // Shows that the stored setting really chose the text box that this row is about.
    QCOMPARE(m_f->window->txtWrap->Visible(), wordWrap);
    m_f->window->clock = &m_clock;
    m_f->window->locale = QLocale(QLocale::English, QLocale::UnitedStates);
    m_f->editor().SetFocus();
}

void tst_TimeDateUndo::stampIsOneUndoableEditBetweenTypedOnes_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::newRow("txtNoWrap") << false;
    QTest::newRow("txtWrap") << true;
}

void tst_TimeDateUndo::stampIsOneUndoableEditBetweenTypedOnes()
{
    QFETCH(bool, wordWrap);
    start(wordWrap);
    RichTextBox &editor = m_f->editor();
    QTest::keyClicks(editor.widget(), QStringLiteral("abc"));
    QSignalSpy changes(&editor, &RichTextBox::Change);

    // F5 is the menu's key.
    QTest::keyClick(editor.widget(), Qt::Key_F5);
    QCOMPARE(editor.Text(), QStringLiteral("abc") + stamp);
    // The 17 characters arrive as one change, and the caret moves from 3 to 20.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(editor.SelStart(), 3 + stamp.size());
    QCOMPARE(editor.SelLength(), 0);

    QTest::keyClicks(editor.widget(), QStringLiteral("Z"));
    QCOMPARE(editor.Text(), QStringLiteral("abc") + stamp + QStringLiteral("Z"));

    // The three steps take back the Z, then the whole stamp, then abc, which was typed as one run.
    undo();
    QCOMPARE(editor.Text(), QStringLiteral("abc") + stamp);
    undo();
    QCOMPARE(editor.Text(), QStringLiteral("abc"));
    undo();
    QCOMPARE(editor.Text(), QString());
}

void tst_TimeDateUndo::stampBeforeASelectionIsUndoneAlone_data()
{
    stampIsOneUndoableEditBetweenTypedOnes_data();
}

void tst_TimeDateUndo::stampBeforeASelectionIsUndoneAlone()
{
    QFETCH(bool, wordWrap);
    start(wordWrap);
    RichTextBox &editor = m_f->editor();
    QTest::keyClicks(editor.widget(), QStringLiteral("one"));
    QTest::keyClick(editor.widget(), Qt::Key_Return);
    QTest::keyClicks(editor.widget(), QStringLiteral("two"));
    const QString typed = QStringLiteral("one\r\ntwo");
    QCOMPARE(editor.Text(), typed);
    // The line break counts as two characters, so 5 from position 3 selects the break and "two".
    // The selected text must survive the stamp.
    editor.setSelStart(3);
    editor.setSelLength(5);

    m_f->window->mnuEditTime->trigger();
    QCOMPARE(editor.Text(), QStringLiteral("one") + stamp + QStringLiteral("\r\ntwo"));
    QCOMPARE(editor.SelStart(), 3 + stamp.size());
    QCOMPARE(editor.SelLength(), 0);

    undo();
    QCOMPARE(editor.Text(), typed);
    // What was typed before is still in the history.
    undo();
    // How much typing this step takes back is left open, so only a difference is required.
    QVERIFY(editor.Text() != typed);
}

QTEST_MAIN(tst_TimeDateUndo)
#include "tst_TimeDateUndo.moc"
