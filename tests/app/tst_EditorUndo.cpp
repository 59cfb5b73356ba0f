// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo through the editor's own keys in the main window: every
// edit is taken back one at a time to the text as it was opened, and
// brought again, while the change handling keeps the stored font.

#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// Drives the editor in the main window with key presses and checks that each edit is one undo step
// and one redo step, while the text keeps the stored font. A test calls start to store the
// settings, load the window and get the visible editor, and then applies edits and compares the
// text after each key. The same edit sequences run in the unwrapped editor, in the wrapped one,
// and in the one shown after wrapping is switched off. Each row has a window and folder of its
// own.
const QString storedFace = QStringLiteral("Liberation Mono");
// A double, so that it compares directly with pointSizeF. As a setting it is written "14".
constexpr double storedSize = 14;

// AfterSwitch loads with wrap on and then turns it off through the menu, so it ends in the same
// editor as NoWrap but by way of a switch.
enum class Start { NoWrap, Wrap, AfterSwitch };

} // namespace

Q_DECLARE_METATYPE(Start)

class tst_EditorUndo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyEditIsUndoneAndRedoneInTurn_data();
    void everyEditIsUndoneAndRedoneInTurn();
    void undoAfterSelectAllAndDeleteBringsTheTextBack();

private:
    // Opens text (none: an untitled start) in the editor the start asks for.
    RichTextBox &start(Start how, const QString &opened);
    // One edit through the editor's keys: "type:TEXT", "enter",
    // "selectall+delete", "backspace" or "paste:TEXT".
    void edit(RichTextBox &editor, const QString &step);
    void key(RichTextBox &editor, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // A failed comparison marks the test as failed but returns only from checkStoredFont, and the
    // caller goes on.
    void checkStoredFont(RichTextBox &editor);

    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_EditorUndo::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    m_main->recreate();
}

void tst_EditorUndo::cleanup()
{
    m_main.reset();
}

RichTextBox &tst_EditorUndo::start(Start how, const QString &opened)
{
    // The settings are stored before Load. Both Wrap and AfterSwitch begin with wrap on.
    storeSettings({{QStringLiteral("lfFontFace"), storedFace},
                   {QStringLiteral("lfFontSize"), QString::number(storedSize)},
                   {QStringLiteral("lfWordWrap"), how == Start::NoWrap ? QStringLiteral("0")
                                                                       : QStringLiteral("1")}});
    QString commandLine;
    // Null and empty differ here: a null text means no file and an empty path, while an empty one
    // that is not null would be written and opened as an empty file.
    if (!opened.isNull()) {
        commandLine = m_main->dir->filePath(QStringLiteral("opened.txt"));
        QFile file(commandLine);
        // Failures in this method end the program through qFatal. QVERIFY cannot serve, because it
        // returns without a value and this method has to return a reference.
        if (!file.open(QIODevice::WriteOnly) || file.write(opened.toUtf8()) != opened.toUtf8().size())
            qFatal("cannot write the opened file");
    }
    if (!m_main->window->Load(commandLine))
        qFatal("start-up failed");
    if (how == Start::AfterSwitch)
        m_main->window->mnuFormatWrap_Click();
    RichTextBox &editor = m_main->window->visibleEditor();
    // True for Wrap alone, because after the switch the unwrapped editor must be the visible one.
    const bool wrapped = how == Start::Wrap;
    if ((&editor == m_main->window->txtWrap) != wrapped)
        qFatal("the wrong editor is visible");
    return editor;
}

void tst_EditorUndo::key(RichTextBox &editor, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(editor.widget(), key, modifiers);
}

void tst_EditorUndo::edit(RichTextBox &editor, const QString &step)
{
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    // Takes everything after the first colon, so later colons and leading spaces stay in the text:
    // "type: typed" types a space first. A step without a colon gives an empty text.
    const QString text = step.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("type")) {
        QTest::keyClicks(editor.widget(), text);
    } else if (kind == QLatin1String("enter")) {
        key(editor, Qt::Key_Return);
    } else if (kind == QLatin1String("backspace")) {
        key(editor, Qt::Key_Backspace);
    } else if (kind == QLatin1String("selectall+delete")) {
        // Selecting changes no text and so is no undo step. The two keys count as one edit, which
        // one undo must take back.
        key(editor, Qt::Key_A, Qt::ControlModifier);
        key(editor, Qt::Key_Delete);
    } else if (kind == QLatin1String("paste")) {
        // The clipboard is filled just before the paste, so the result does not depend on what it
        // held.
        QGuiApplication::clipboard()->setText(text);
        key(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void tst_EditorUndo::checkStoredFont(RichTextBox &editor)
{
    const QTextDocument *doc = editor.widget()->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // The default font supplies whatever the fragment's own format leaves unset. An empty
            // document has no fragments, so nothing is compared for it.
            const QFont shown = it.fragment().charFormat().font().resolve(doc->defaultFont());
            QCOMPARE(shown.family(), storedFace);
            QCOMPARE(shown.pointSizeF(), storedSize);
        }
    }
}

void tst_EditorUndo::everyEditIsUndoneAndRedoneInTurn_data()
{
    QTest::addColumn<Start>("how");
    QTest::addColumn<QString>("opened");   // null: an untitled start
    QTest::addColumn<QStringList>("steps");

    const struct
    {
        const char *name;
        QString opened;
        QStringList steps;
    } sequences[] = {
        // The first key into the empty editor finds the base font and makes
        // the change handling do its whole pass.
        {"typing and Enter from an untitled start", QString(),
         {QStringLiteral("type:first line"), QStringLiteral("enter"),
          QStringLiteral("type:second words")}},
        {"Delete after Select All, then typing", QStringLiteral("opened text\nline two"),
         {QStringLiteral("selectall+delete"), QStringLiteral("type:new"),
          QStringLiteral("enter"), QStringLiteral("type:more")}},
        {"pastes around typing", QStringLiteral("opened"),
         {QStringLiteral("paste: and pasted\nlines"), QStringLiteral("type: typed"),
          QStringLiteral("backspace"), QStringLiteral("paste:!")}},
        {"typing, a paste and typing again", QStringLiteral("abc"),
         {QStringLiteral("type:d"), QStringLiteral("paste:BIG"), QStringLiteral("type:e")}},
        {"everything deleted twice", QStringLiteral("x"),
         {QStringLiteral("selectall+delete"), QStringLiteral("paste:y"),
          QStringLiteral("selectall+delete")}},
    };
    const struct
    {
        const char *name;
        Start how;
    } starts[] = {
        {"no wrap", Start::NoWrap}, {"wrap", Start::Wrap}, {"after a switch", Start::AfterSwitch}};
    // Five sequences by three starts make fifteen rows, each named after both, such as "everything
    // deleted twice, wrap".
    for (const auto &sequence : sequences) {
        for (const auto &s : starts) {
            QTest::addRow("%s, %s", sequence.name, s.name)
                << s.how << sequence.opened << sequence.steps;
        }
    }
}

void tst_EditorUndo::everyEditIsUndoneAndRedoneInTurn()
{
    QFETCH(Start, how);
    QFETCH(QString, opened);
    QFETCH(QStringList, steps);

    RichTextBox &editor = start(how, opened);
    // Edits begin at the end of the opened text, so typing "d" after "abc" gives "abcd".
    editor.setSelStart(editor.textLength());
    // Holds the opened text first and then the text after each step, so texts[i] is what must be
    // shown once i steps stand. For "abc" these are abc, abcd, abcdBIG and abcdBIGe.
    QStringList texts{editor.Text()};
    for (const QString &step : steps) {
        edit(editor, step);
        // A step that changed nothing would leave two equal neighbours in the list, and the undo
        // count could no longer be checked against it.
        QVERIFY2(editor.Text() != texts.last(), qPrintable(step));
        texts << editor.Text();
        checkStoredFont(editor);
    }

    // Back, one edit at a time, to the text as it was opened; then no further.
    for (qsizetype i = texts.size() - 2; i >= 0; --i) {
        // The loop starts at the last entry but one, so there is exactly one undo for each step.
        // An undo that took back two edits, or only a change of format, would miss its text.
        key(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Text(), texts[i]);
    }
    // One undo too many must leave the opened text alone, so loading the file may not itself be a
    // step that can be undone.
    key(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.Text(), texts.first());
    checkStoredFont(editor);

    // And forward again, with both redo keys.
    for (qsizetype i = 1; i < texts.size(); ++i) {
        // Odd steps use Ctrl+Y and even ones Ctrl+Shift+Z. Every sequence has at least three
        // steps, so each row tries both.
        if (i % 2)
            key(editor, Qt::Key_Y, Qt::ControlModifier);
        else
            key(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor.Text(), texts[i]);
    }
    // At the newest text there is nothing left to redo, and the key must do nothing.
    key(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.Text(), texts.last());
    checkStoredFont(editor);
}

void tst_EditorUndo::undoAfterSelectAllAndDeleteBringsTheTextBack()
{
    // The text is opened from a file, so the deletion is the only edit to undo. It spans a line
    // break, which has to come back along with the words.
    RichTextBox &editor = start(Start::NoWrap, QStringLiteral("first line\r\nsecond words"));
    key(editor, Qt::Key_A, Qt::ControlModifier);
    key(editor, Qt::Key_Delete);
    QCOMPARE(editor.Text(), QString());
    key(editor, Qt::Key_Z, Qt::ControlModifier);
    // A single undo must bring back the whole text, both lines at once, and the font is then
    // checked on what was put back.
    QCOMPARE(editor.Text(), QStringLiteral("first line\r\nsecond words"));
    checkStoredFont(editor);
    // The deletion comes again, and goes again.
    key(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.Text(), QString());
    key(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.Text(), QStringLiteral("first line\r\nsecond words"));
}

QTEST_MAIN(tst_EditorUndo)
#include "tst_EditorUndo.moc"
