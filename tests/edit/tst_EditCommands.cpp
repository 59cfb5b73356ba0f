// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "edit/TimeDate.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// The key presses that reach a widget, as "Ctrl+X".
class KeyLog : public QObject
{
public:
    // The filter sees a key before the widget handles it, so a press is logged even if the widget
    // then does nothing with it. Qt removes the filter when the log is destroyed, so a local
    // KeyLog needs no clean-up.
    explicit KeyLog(QWidget *widget) { widget->installEventFilter(this); }
    QStringList presses;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A shortcut key may first arrive as a ShortcutOverride event. Counting KeyPress alone
        // gives one entry for one press.
        if (event->type() == QEvent::KeyPress)
            presses.append(QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination())
                               .toString());
        // False passes the event on. Returning true would swallow the key, and the editor would
        // not cut, paste or undo.
        return false;
    }
};

// Fixes the format of the stamp, so the expected text does not depend on the locale of the
// machine.
const QLocale us(QLocale::English, QLocale::UnitedStates);

} // namespace

// Runs the edit commands against a real window and checks the text, the selection, the focus and
// the clipboard. The menu's clipboard and undo commands work by queueing a key press to the
// editor, so those tests wait with QTRY_COMPARE and use a KeyLog to see what arrived. Each test
// calls start() itself, because word wrap must be stored before the window loads.
class tst_EditCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clipboardCommandsQueueTheirKey_data();
    void clipboardCommandsQueueTheirKey();
    void pasteFromTheMenuWithNothingToPasteChangesNothing_data();
    void pasteFromTheMenuWithNothingToPasteChangesNothing();
    void undoFromTheMenuUndoesTheCut();
    void undoWithNothingToUndoChangesNothing();
    void editorKeysActOnce();
    void ctrlAIsSelectAllsShortcut();
    void selectAllOnAnEmptyDocument();
    void timeDateInsertsTheStamp_data();
    void timeDateInsertsTheStamp();

private:
    void start(bool wordWrap);
    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_EditCommands::init()
{
    // QtTest calls init() before each data row too, so no row sees the window or text of another.
    // The clipboard belongs to the application and outlives the fixture; tests that depend on its
    // content fill it first.
    m_f = std::make_unique<MainWindowFixture>();
}

void tst_EditCommands::cleanup()
{
    m_f.reset();
}

void tst_EditCommands::start(bool wordWrap)
{
    // Must come before the start, which reads the stored values to decide which editor is shown.
    MainWindowFixture::storeAll(wordWrap);
    QVERIFY(m_f->start());
    QCOMPARE(m_f->window->txtWrap->Visible(), wordWrap);
}

// The columns hold the menu index, the key it must queue, and the text and clipboard expected
// afterwards. The rows run once for each editor.
void tst_EditCommands::clipboardCommandsQueueTheirKey_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    for (const bool wrap : {false, true}) {
        const char *editor = wrap ? "txtWrap" : "txtNoWrap";
        // The selection starts at 6 and is 5 long, which is "world" in "hello world". Cutting it
        // leaves "hello " with its trailing space before the line break.
        QTest::addRow("cut, %s", editor) << wrap << 10 << QStringLiteral("Ctrl+X")
                                         << QStringLiteral("hello \r\nthere") << QStringLiteral("world");
        QTest::addRow("copy, %s", editor) << wrap << 20 << QStringLiteral("Ctrl+C")
                                          << QStringLiteral("hello world\r\nthere")
                                          << QStringLiteral("world");
        // The pasted text replaces the selection; its LF becomes a line break.
        QTest::addRow("paste, %s", editor) << wrap << 30 << QStringLiteral("Ctrl+V")
                                           << QStringLiteral("hello a\r\nb\r\nthere")
                                           << QStringLiteral("a\nb");
    }
}

void tst_EditCommands::clipboardCommandsQueueTheirKey()
{
    QFETCH(bool, wordWrap);
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    start(wordWrap);

    // Differs from the selected "world", so the cut and copy rows can tell a clipboard that was
    // written from one left alone. For the paste row it is the source.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb"));
    m_f->textWithSelection(QStringLiteral("hello world\r\nthere"), 6, 5);
    // With the focus taken away, the later focus checks show that the command itself gives it
    // back.
    m_f->editor().widget()->clearFocus();
    KeyLog keys(m_f->editor().widget());

    m_f->window->mnuEditClip(index)->trigger();
    // Queued: nothing has happened yet when the handler returns.
    QCOMPARE(m_f->editor().Text(), QStringLiteral("hello world\r\nthere"));
    // The focus is already back while the key is still queued, so the editor has it when the key
    // arrives.
    QCOMPARE(QApplication::focusWidget(), m_f->editor().widget());

    // Runs the event loop until the key has come through. The whole list is compared, so a second
    // key or a different one fails as well.
    QTRY_COMPARE(keys.presses, QStringList{key});
    QCOMPARE(m_f->editor().Text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(QApplication::focusWidget(), m_f->editor().widget());
    // The command must not reach the editor that is not shown.
    QCOMPARE(m_f->hidden().Text(), QString());
}

void tst_EditCommands::pasteFromTheMenuWithNothingToPasteChangesNothing_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::newRow("txtNoWrap") << false;
    QTest::newRow("txtWrap") << true;
}

// What the system's clipboard offers once the program that copied has
// ended: a source without any format.
void tst_EditCommands::pasteFromTheMenuWithNothingToPasteChangesNothing()
{
    QFETCH(bool, wordWrap);
    start(wordWrap);
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    m_f->textWithSelection(QStringLiteral("hello world"), 6, 5);
    KeyLog keys(m_f->editor().widget());

    m_f->window->mnuEditClip(30)->trigger();
    // Waiting for the key matters: without it the checks below would pass simply because the paste
    // had not been tried yet.
    QTRY_COMPARE(keys.presses, QStringList{QStringLiteral("Ctrl+V")});
    QCOMPARE(m_f->editor().Text(), QStringLiteral("hello world"));
    // The selection is still there, so a paste without content does not delete what it would have
    // replaced.
    QCOMPARE(m_f->editor().SelText(), QStringLiteral("world"));
    QVERIFY(m_f->window->isVisible());
}

void tst_EditCommands::undoFromTheMenuUndoesTheCut()
{
    start(false);
    m_f->textWithSelection(QStringLiteral("hello world"), 5, 6);
    m_f->window->mnuEditClip(10)->trigger();
    // Start 5 and length 6 select " world". Waiting for the cut to finish before the log is
    // installed keeps Ctrl+X out of it, so only the undo key is recorded.
    QTRY_COMPARE(m_f->editor().Text(), QStringLiteral("hello"));

    KeyLog keys(m_f->editor().widget());
    m_f->window->mnuEditUndo->trigger();
    // Undo is queued like the clipboard commands, so the text is unchanged right after the
    // trigger.
    QCOMPARE(m_f->editor().Text(), QStringLiteral("hello"));
    QTRY_COMPARE(keys.presses, QStringList{QStringLiteral("Ctrl+Z")});
    QCOMPARE(m_f->editor().Text(), QStringLiteral("hello world"));
    QCOMPARE(QApplication::focusWidget(), m_f->editor().widget());
}

void tst_EditCommands::undoWithNothingToUndoChangesNothing()
{
    start(true);
    // Text assigned as a whole is not an undo step: the undo below must not bring back the empty
    // document.
    m_f->editor().setText(QStringLiteral("written whole"));
    KeyLog keys(m_f->editor().widget());
    m_f->window->mnuEditUndo->trigger();
    QTRY_COMPARE(keys.presses.size(), 1);
    QCOMPARE(m_f->editor().Text(), QStringLiteral("written whole"));
}

void tst_EditCommands::editorKeysActOnce()
{
    start(false);
    QWidget *widget = m_f->editor().widget();
    m_f->textWithSelection(QStringLiteral("one two"), 3, 4);
    // QTest::keyClick delivers the key directly, so the result can be compared at once without
    // waiting.
    QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m_f->editor().Text(), QStringLiteral("one"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" two"));
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_f->editor().Text(), QStringLiteral("one two"));
    // Undoes only the paste, which leaves "one".
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_f->editor().Text(), QStringLiteral("one"));
    // Lets a key that was queued in addition take effect. A second Ctrl+Z would undo the cut as
    // well and turn "one" back into "one two".
    QApplication::processEvents();
    QCOMPARE(m_f->editor().Text(), QStringLiteral("one"));
}

void tst_EditCommands::ctrlAIsSelectAllsShortcut()
{
    start(false);
    m_f->textWithSelection(QStringLiteral("first\r\nsecond"), 2, 0);
    QSignalSpy selectAll(m_f->window->mnuEditSelAll, &QAction::triggered);
    QTest::keyClick(m_f->editor().widget(), Qt::Key_A, Qt::ControlModifier);
    // The key has to go through the menu action. If the editor selected the text on its own, the
    // checks below would pass but this count would be 0.
    QCOMPARE(selectAll.size(), 1);
    QCOMPARE(m_f->editor().SelStart(), 0);
    // Five letters, two for CR LF and six letters make 13: a line break counts as two characters.
    QCOMPARE(m_f->editor().SelLength(), 13);
    QCOMPARE(m_f->editor().SelText(), QStringLiteral("first\r\nsecond"));
    QCOMPARE(QApplication::focusWidget(), m_f->editor().widget());
}

void tst_EditCommands::selectAllOnAnEmptyDocument()
{
    start(true);
    m_f->editor().widget()->clearFocus();
    m_f->window->mnuEditSelAll->trigger();
    QCOMPARE(m_f->editor().SelStart(), 0);
    QCOMPARE(m_f->editor().SelLength(), 0);
    QCOMPARE(QApplication::focusWidget(), m_f->editor().widget());
}

// The stamp goes in at the start of the selection and replaces nothing. In the selection row,
// start 4 and length 9 cover "two", the line break and "thre", and that text follows the stamp
// unchanged.
void tst_EditCommands::timeDateInsertsTheStamp_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result");
    const QString stamp = QStringLiteral("9:05 PM 7/14/2005");
    for (const bool wrap : {false, true}) {
        const char *editor = wrap ? "txtWrap" : "txtNoWrap";
        QTest::addRow("caret inside, %s", editor)
            << wrap << QStringLiteral("abcdef") << 3 << 0 << QStringLiteral("abc") + stamp + QStringLiteral("def");
        // 8 is the end of the text: 3 letters, 2 for the line break, 3 letters.
        QTest::addRow("caret at the end, %s", editor)
            << wrap << QStringLiteral("abc\r\ndef") << 8 << 0 << QStringLiteral("abc\r\ndef") + stamp;
        QTest::addRow("selection kept after the stamp, %s", editor)
            << wrap << QStringLiteral("one two\r\nthree") << 4 << 9
            << QStringLiteral("one ") + stamp + QStringLiteral("two\r\nthree");
        QTest::addRow("empty document, %s", editor) << wrap << QString() << 0 << 0 << stamp;
    }
}

void tst_EditCommands::timeDateInsertsTheStamp()
{
    QFETCH(bool, wordWrap);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, result);
    // The fetched column named start hides the method, hence the explicit this.
    this->start(wordWrap);
    // 21:05:32 becomes "9:05 PM"; the seconds are dropped. The window gets a pointer to this
    // clock, so it must exist when the command is triggered.
    ScriptedClock clock(QTime(21, 5, 32), QDate(2005, 7, 14));
    m_f->window->clock = &clock;
    m_f->window->locale = us;
    m_f->textWithSelection(text, start, length);
    // Created after the text is set, so it counts only the changes made by the command.
    QSignalSpy changes(&m_f->editor(), &RichTextBox::Change);

    m_f->window->mnuEditTime->trigger();
    QCOMPARE(m_f->editor().Text(), result);
    // The clock is read exactly twice, the time before the date, in the order they stand in the
    // stamp.
    QCOMPARE(clock.reads, QList<QString>({QStringLiteral("time"), QStringLiteral("date")}));
    QVERIFY(changes.size() >= 1);
    QCOMPARE(m_f->hidden().Text(), QString());
    // The stamp is in the stored font too.
    m_f->editor().setSelStart(0);
    // Selects the inserted stamp together with the text around it, so one query covers both.
    m_f->editor().setSelLength(m_f->editor().textLength());
    QCOMPARE(m_f->editor().SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
    QCOMPARE(m_f->editor().SelFontSize(), std::optional<double>(14));
}

QTEST_MAIN(tst_EditCommands)
#include "tst_EditCommands.moc"
