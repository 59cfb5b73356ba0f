// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's recovery copies: kept while the text differs from the
// file, gone on save, on a text thrown away and at a clean exit; copies
// left by ended editors offered back at start; a copy that cannot be
// written told once.

#include "app/RecoveryKeeper.h"
#include "app/RecoveryStore.h"
#include "app/frmMain.h"
#include "app/DocumentCodec.h"

#include "platform/GradualLoad.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Builds the question a window is expected to ask for a left copy, so tests can compare the
// prompter's record with it. The name is the bare file name, or "Untitled" for a copy whose
// document has no path.
Question restoreQuestion(const QString &name)
{
    return {QStringLiteral("Penwick was closed without saving \"%1\". Restore the text it held?")
                .arg(name),
            QStringLiteral("Penwick"), Buttons::YesNo, Icon::Exclamation};
}

// The text says "Document" whatever file is open, so this one constant serves for an untitled text
// as well as for one restored under a name.
const Question saveQuestion{QStringLiteral("Save changes to Document?"), QStringLiteral("Penwick"),
                            Buttons::YesNoCancel, Icon::Exclamation};

} // namespace

// Qt Test runs init() and cleanup() around each test function and each row of its data, so every
// case begins with its own folder and harness. A test first puts files or left copies in place,
// then calls start(), then edits and looks at the recovery folder.
class tst_Recovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedTextIsKeptUntilSaved();
    void copyFollowsTypingWithoutBeingAsked();
    void textTypedBackToTheFileNeedsNoCopy();
    void copyOfATextStillArrivingWaitsForAllOfIt();
    void copyFollowsEveryKindOfEdit_data();
    void copyFollowsEveryKindOfEdit();
    void copyFollowsRandomEdits();
    void textThrownAwayTakesItsCopy_data();
    void textThrownAwayTakesItsCopy();
    void dismissedOpenKeepsTheCopy();
    void cleanExitLeavesNothing();

    void leftCopyIsRestoredUnderItsDocument();
    void answeringNoRemovesTheCopy();
    void severalCopiesAreOfferedOneAfterAnother();
    void restoreEndsTheAsking();
    void startupFileAfterRestoreAsksToSave();
    void runningWindowsNeverOfferEachOthersCopies();
    void copyThatCannotBeWrittenIsToldOnce_data();
    void copyThatCannotBeWrittenIsToldOnce();

private:
    // All windows of one test are given this same path, which is what lets them meet each other's
    // copies and locks.
    QString folder() const { return m_main->path(QStringLiteral("state/Penwick")); }
    // Builds and starts the window on the recovery folder.
    void start(const QList<Answer> &answers = {}, const QString &commandLine = QString());
    // Valid after start() has succeeded, which checks that the window has a keeper before a test
    // can reach through this pointer.
    RecoveryKeeper &keeper() const { return *m_main->window->recovery(); }
    void type(const QString &text);
    // The window's own copy, written and read back; none as an empty
    // optional.
    std::optional<RecoveryCopy> ownCopy();
    // A copy left by an editor that ended without saving.
    void leaveCopy(const RecoveryCopy &copy);
    // Counts the copies of all editors using the folder, not just this window's. Lock files have
    // another suffix and are left out.
    QStringList copiesInFolder() const;

    // Held by pointer so that init() can put a fresh harness in place of the last one and
    // cleanup() can end it within the test it belongs to.
    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_Recovery::init()
{
    // A new harness for each case: answers, questions asked and dialog outcomes kept by an earlier
    // test cannot leak into this one.
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    storeSettings({});
}

void tst_Recovery::cleanup()
{
    m_main.reset();
}

// Load() is where left copies are offered and the command line's file is opened, so everything it
// needs has to be set before it. A check that fails in here returns from start() alone; the
// calling test goes on to its next line.
void tst_Recovery::start(const QList<Answer> &answers, const QString &commandLine)
{
    m_main->recreate();
    // Set before Load(), because the restore questions are asked during it. They are used up in
    // order: the first answer goes to the first question.
    m_main->prompter->answers = answers;
    // Also before Load(), which looks through this folder for copies left by ended editors.
    m_main->window->setRecoveryFolder(folder());
    QVERIFY(m_main->window->Load(commandLine));
    QVERIFY(m_main->window->recovery());
}

void tst_Recovery::type(const QString &text)
{
    RichTextBox &editor = m_main->window->visibleEditor();
    // Moves the caret to the end first, so calls add up: "typed" followed by " more" gives "typed
    // more", wherever an earlier step left the selection.
    editor.setSelStart(editor.textLength());
    editor.setSelText(text);
}

// Gives none in three cases: the write failed, there is no file, or the file does not parse. Tests
// that expect no copy therefore often look at the folder as well.
std::optional<RecoveryCopy> tst_Recovery::ownCopy()
{
    // Skips the keeper's delay, so a test need not wait for the timer after each edit.
    keeper().takeCopyNow();
    // The file is written apart from this call, so reading it before the keeper has finished could
    // find an older copy or none.
    if (!keeper().waitUntilWritten())
        return std::nullopt;
    const QString path = keeper().store().copyPath();
    if (!QFile::exists(path))
        return std::nullopt;
    RecoveryCopy copy;
    QString reason;
    if (!parseRecoveryCopy(readFile(path), copy, reason))
        return std::nullopt;
    return copy;
}

// Leaves a copy without a second process: the store goes out of scope at the end, while nothing
// here calls remove(), so the file stays for the next window to find. Each call opens a store of
// its own, so two calls leave two copies.
void tst_Recovery::leaveCopy(const RecoveryCopy &copy)
{
    // A store that lets go of its lock at its end, as an editor whose lock
    // went stale.
    RecoveryStore store(folder());
    QString reason;
    QVERIFY2(store.open(reason), qPrintable(reason));
    QVERIFY2(store.write(copy, reason), qPrintable(reason));
}

QStringList tst_Recovery::copiesInFolder() const
{
    // A folder that does not exist gives an empty list too, so this can be asked before any window
    // has made it.
    return QDir(folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

void tst_Recovery::typedTextIsKeptUntilSaved()
{
    const QString doc = m_main->path(QStringLiteral("letter.txt"));
    // CR LF in the file from the start, so the text expected in the copy below needs no change of
    // line breaks.
    QVERIFY(writeFile(doc, "Dear reader,\r\n"));
    start({}, doc);
    type(QStringLiteral("hello."));
    const auto copy = ownCopy();
    QVERIFY(copy);
    // The copy holds the editor's text as it is, with no break added at the end: 14 characters
    // from the file and 6 typed make 20.
    QCOMPARE(copy->text, QStringLiteral("Dear reader,\r\nhello."));
    QCOMPARE(copy->document.path, doc);
    QCOMPARE(copy->document.encoding, m_main->window->documentEncoding());
    QCOMPARE(copy->document.lineEnd, QStringLiteral("\r\n"));

    // The document has a path already, so saving needs no file dialog and no scripted outcome.
    QVERIFY(m_main->window->SavePrompt());
    // Saving also has the copy removed; waiting lets that finish before the folder is looked at.
    QVERIFY(keeper().waitUntilWritten());
    QVERIFY(copiesInFolder().isEmpty());
    // Saving ends the last line with CR LF, which the copy did not have: 22 bytes here against the
    // 20 characters above.
    QCOMPARE(readFile(doc), QByteArray("Dear reader,\r\nhello.\r\n"));
}

void tst_Recovery::copyFollowsTypingWithoutBeingAsked()
{
    start();
    type(QStringLiteral("a new text"));
    // The edit alone must have made a copy due; no test code asks the keeper for one here.
    QVERIFY(keeper().copyPending());
    // Runs the event loop so that the keeper's timer can fire. The wait is its delay plus five
    // seconds for a slow machine, and it ends as soon as the file appears.
    QTRY_VERIFY_WITH_TIMEOUT(copiesInFolder().size() == 1, RecoveryKeeper::delayMs + 5000);
    // The file's presence ends the wait above; this also checks that the keeper counts the write
    // as a success before the bytes are parsed.
    QVERIFY(keeper().waitUntilWritten());
    RecoveryCopy copy;
    QString reason;
    QVERIFY(parseRecoveryCopy(readFile(keeper().store().copyPath()), copy, reason));
    QCOMPARE(copy.text, QStringLiteral("a new text"));
    // A text that was never saved is described by an empty path, which a later start shows as
    // "Untitled".
    QCOMPARE(copy.document.path, QString());
    // Keeping copies is silent: no question or message may come up while it works.
    QVERIFY(m_main->prompter->asked.isEmpty());
}

void tst_Recovery::textTypedBackToTheFileNeedsNoCopy()
{
    const QString doc = m_main->path(QStringLiteral("lf.txt"));
    QVERIFY(writeFile(doc, "one\ntwo"));   // read as CR LF
    start({}, doc);
    type(QStringLiteral("!"));
    // A copy has to exist first, so that its absence below shows it was removed and not merely
    // never written.
    QVERIFY(ownCopy());
    RichTextBox &editor = m_main->window->visibleEditor();
    // Selects the one character type() added and replaces it with nothing, which brings back the
    // opened text by an ordinary edit, not by undo.
    editor.setSelStart(editor.textLength() - 1);
    editor.setSelLength(1);
    editor.setSelText(QString());
    // The editor holds CR LF where the file has LF. A comparison with the file's raw breaks would
    // see a difference and keep the copy.
    QVERIFY(!ownCopy());
    QVERIFY(copiesInFolder().isEmpty());
}

void tst_Recovery::copyOfATextStillArrivingWaitsForAllOfIt()
{
    const QString doc = m_main->path(QStringLiteral("large.txt"));
    QByteArray bytes;
    // Two pieces beyond the length from which loading is gradual, so that text is still missing
    // when the test looks. Each line adds 26 bytes, so the loop ends at most 25 bytes over the
    // mark.
    while (bytes.size() < GradualLoad::fromLength + 2 * GradualLoad::pieceLength)
        bytes += "a line of the large file\r\n";
    QVERIFY(writeFile(doc, bytes));
    start({}, doc);
    RichTextBox &editor = m_main->window->visibleEditor();
    // Each piece's arrival repaints the scroll bar, whose groove Qt fills on
    // its own pool threads; their hand-offs happen inside Qt, where
    // ThreadSanitizer cannot see them, and it reports races in Qt alone.
    editor.widget()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Guards the test itself: with the text already whole, the steps below would show nothing
    // about waiting.
    QVERIFY(editor.loading());
    // Due meanwhile: the copy waits for the whole text, which is the
    // file's and so needs none. Taken of the part in, it would be kept.
    keeper().takeCopyNow();
    // The request is put off and not dropped, so the copy stays due until the text is complete.
    QVERIFY(keeper().copyPending());
    // Loading goes on in the event loop, which this runs; a minute leaves room for slow builds.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.loading(), 60000);
    // Once the text is in, the put-off copy is dealt with by the keeper itself, with no second
    // request from the test.
    QTRY_VERIFY_WITH_TIMEOUT(!keeper().copyPending(), RecoveryKeeper::delayMs + 5000);
    QVERIFY(keeper().waitUntilWritten());
    QVERIFY(copiesInFolder().isEmpty());
    type(QStringLiteral("!"));
    const auto copy = ownCopy();
    QVERIFY(copy);
    // Compares the entire text: had the keeper followed only some of the arriving pieces, the copy
    // would lack lines although the typed character was there. The bytes are plain ASCII, so
    // Latin-1 reads them unchanged.
    QCOMPARE(copy->text, QString::fromLatin1(bytes) + QLatin1Char('!'));
}

using Edit = std::function<void(frmMain &)>;
// Lets a data column hold the list of edits, since Qt Test passes rows through the meta type
// system. The macro has to stand at file scope, outside any namespace.
Q_DECLARE_METATYPE(QList<Edit>)

void tst_Recovery::copyFollowsEveryKindOfEdit_data()
{
    // Each row is a list of steps the test runs one by one, checking the copy after each. Every
    // step asks for visibleEditor() anew, so it reaches the editor that is showing at that moment.
    QTest::addColumn<QList<Edit>>("edits");
    // Replaces length characters from start with text. With length 0 it inserts, with an empty
    // text it deletes, and with both it just places the caret. A length of 1000 reaches past the
    // end of the short test file and so takes in all that follows.
    const auto at = [](qint32 start, qint32 length, const QString &text) -> Edit {
        // Captures by value, because the step runs long after this function and its arguments are
        // gone.
        return [=](frmMain &w) {
            w.visibleEditor().setSelStart(start);
            w.visibleEditor().setSelLength(length);
            w.visibleEditor().setSelText(text);
        };
    };
    // Sends key events to the widget, so these edits go through its own typing code and not
    // through setSelText().
    const auto keys = [](const QString &typed) -> Edit {
        return [=](frmMain &w) { QTest::keyClicks(w.visibleEditor().widget(), typed); };
    };
    const auto key = [](Qt::Key k) -> Edit {
        return [=](frmMain &w) { QTest::keyClick(w.visibleEditor().widget(), k); };
    };
    const Edit undo = [](frmMain &w) { w.visibleEditor().widget()->undo(); };
    // The length is read when the step runs; it is not known yet while the table is built.
    const Edit toEnd = [](frmMain &w) {
        w.visibleEditor().setSelStart(w.visibleEditor().textLength());
    };
    QTest::newRow("typed in the middle") << QList<Edit>{at(5, 0, QString()), keys(QStringLiteral("abc"))};
    QTest::newRow("typed at the end") << QList<Edit>{toEnd, keys(QStringLiteral("xyz")), key(Qt::Key_Return)};
    QTest::newRow("backspace and delete")
        << QList<Edit>{at(9, 0, QString()), key(Qt::Key_Backspace), key(Qt::Key_Backspace),
                       key(Qt::Key_Delete)};
    QTest::newRow("line break joined") << QList<Edit>{at(7, 2, QString())};
    QTest::newRow("pasted lines") << QList<Edit>{at(3, 4, QStringLiteral("p\r\nq\r\n\r\nr"))};
    // The copy must come with the inserted text and go again with the undo, which returns to the
    // opened text.
    QTest::newRow("undone") << QList<Edit>{at(2, 0, QStringLiteral("ins")), undo};
    QTest::newRow("all replaced") << QList<Edit>{at(0, 1000, QStringLiteral("new\r\nall"))};
    QTest::newRow("all deleted, then typed")
        << QList<Edit>{at(0, 1000, QString()), keys(QStringLiteral("again"))};
    // The copy has to go on following the text across the switch, with an edit on either side of
    // it.
    QTest::newRow("wrap switched between")
        << QList<Edit>{keys(QStringLiteral("a")), [](frmMain &w) { w.mnuFormatWrap_Click(); },
                       keys(QStringLiteral("b"))};
    // The save makes the text with "a" the new point of comparison, so no copy is expected until
    // the third step changes it again.
    QTest::newRow("saved between")
        << QList<Edit>{keys(QStringLiteral("a")), [](frmMain &w) { QVERIFY(w.SavePrompt()); },
                       at(0, 0, QStringLiteral("b\r\n"))};
    // After New the comparison is with an empty text, and the copy must hold "fresh" alone, with
    // nothing of the document before.
    QTest::newRow("new document between")
        << QList<Edit>{keys(QStringLiteral("a")), [](frmMain &w) { w.mnuFileOpt_Click(10); },
                       keys(QStringLiteral("fresh"))};
    // QTextDocument::toPlainText() turns a no-break space into a space and U+2028 into a line
    // feed, so a copy taken that way could differ from what Text() gives.
    QTest::newRow("no-break space and tab kept")
        << QList<Edit>{at(1, 0, QStringLiteral("\u00a0\t\u2028"))};
}

void tst_Recovery::copyFollowsEveryKindOfEdit()
{
    QFETCH(QList<Edit>, edits);
    const QString doc = m_main->path(QStringLiteral("lines.txt"));
    // Breaks of every spelling: the edits apply to the text as opened.
    QVERIFY(writeFile(doc, "first\r\nsecond\nthird\rfourth\n"));
    start({}, doc);
    m_main->window->visibleEditor().SetFocus();
    // The text as last opened or saved (empty after New), which needs no
    // copy.
    QString saved = m_main->window->visibleEditor().Text();
    QByteArray file = readFile(doc);
    for (const Edit &edit : edits) {
        edit(*m_main->window);
        const QString text = m_main->window->visibleEditor().Text();
        // Changed bytes on disk show that the step just run was a save, so the loop need not know
        // what each step does.
        if (readFile(doc) != file) {
            file = readFile(doc);
            saved = text;
        }
        // No path means the step was New, after which an empty text needs no copy.
        if (m_main->window->currentPath.isEmpty())
            saved.clear();
        // Taken after every step, so each copy builds on the one before and a change missed once
        // shows up at that step.
        const auto copy = ownCopy();
        // The marker stands for a missing copy on both sides, so one comparison covers both cases
        // and a failure prints what was found.
        QCOMPARE(copy ? copy->text : QStringLiteral("<no copy>"),
                 text == saved ? QStringLiteral("<no copy>") : text);
    }
}

void tst_Recovery::copyFollowsRandomEdits()
{
    start();
    RichTextBox &editor = m_main->window->visibleEditor();
    // A fixed seed repeats the same sequence on each run, so a failing step can be found again.
    QRandomGenerator random(19);
    // The empty piece deletes the selection; the ones with breaks split lines, and the last has a
    // character outside ASCII.
    const QStringList pieces{QStringLiteral("a"), QStringLiteral("word "), QStringLiteral("\r\n"),
                             QStringLiteral("two\r\nlines"), QString(), QStringLiteral("\u00e9")};
    for (int step = 0; step < 400; ++step) {
        const qint32 length = editor.textLength();
        // bounded() leaves out its upper limit, so the added one lets the start fall at the very
        // end.
        const qint32 start = qint32(random.bounded(length + 1));
        editor.setSelStart(start);
        // The start is read back from the editor, since it decides how much text is left. With 5
        // characters after it the length is 0 to 5; with 40 it is 0 to 12.
        editor.setSelLength(qint32(random.bounded(qMin(length - editor.SelStart(), 12) + 1)));
        if (random.bounded(8) == 0)
            editor.widget()->undo();
        else
            editor.setSelText(pieces[random.bounded(int(pieces.size()))]);
        // Checking about one step in five lets several edits gather between copies, so they must
        // also be right when handed over together.
        if (random.bounded(5) == 0) {
            const auto copy = ownCopy();
            const QString text = editor.Text();
            // An empty untitled document is the same as a new one and needs no copy.
            if (text.isEmpty())
                QVERIFY(!copy);
            else
                QCOMPARE(copy ? copy->text : QStringLiteral("<no copy>"), text);
        }
    }
}

void tst_Recovery::textThrownAwayTakesItsCopy_data()
{
    QTest::addColumn<int>("command");   // the File menu's index
    QTest::newRow("New") << 10;
    QTest::newRow("Open") << 20;
}

void tst_Recovery::textThrownAwayTakesItsCopy()
{
    // Both commands replace the text, and both ask first whether to save it.
    QFETCH(int, command);
    const QString other = m_main->path(QStringLiteral("other.txt"));
    QVERIFY(writeFile(other, "other"));
    start();
    type(QStringLiteral("typed, not wanted"));
    QVERIFY(ownCopy());
    m_main->prompter->answers = {Answer::No};
    // A chosen file lets the Open row go through and really replace the text;
    // dismissedOpenKeepsTheCopy() covers the other outcome.
    m_main->dialog->outcomes = {chosenFile(other)};
    m_main->window->mnuFileOpt_Click(command);
    QCOMPARE(m_main->prompter->asked, QList<Question>{saveQuestion});
    QVERIFY(keeper().waitUntilWritten());
    QVERIFY(copiesInFolder().isEmpty());
}

// Answering No to saving does not yet throw the text away, because the Open dialog can still be
// dismissed. A copy removed at the answer would leave the text on screen without one.
void tst_Recovery::dismissedOpenKeepsTheCopy()
{
    start();
    type(QStringLiteral("still here"));
    QVERIFY(ownCopy());
    m_main->prompter->answers = {Answer::No};
    m_main->window->mnuFileOpt_Click(20);   // the Open dialog dismissed
    QCOMPARE(m_main->window->visibleEditor().Text(), QStringLiteral("still here"));
    // Lets a removal that was wrongly begun finish, so that the count below would show it.
    QVERIFY(keeper().waitUntilWritten());
    QCOMPARE(copiesInFolder().size(), 1);
}

void tst_Recovery::cleanExitLeavesNothing()
{
    start();
    type(QStringLiteral("not saved on purpose"));
    QVERIFY(ownCopy());
    m_main->prompter->answers = {Answer::No};
    QVERIFY(m_main->window->close());
    // The window's end lets go of its store as well, and with it the lock file.
    m_main->window.reset();
    // Lists all files and not just the copies, hidden ones included, so a lock left behind fails
    // the test too.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

void tst_Recovery::leftCopyIsRestoredUnderItsDocument()
{
    const QString doc = m_main->path(QStringLiteral("caf\u00e9.txt"));
    QVERIFY(writeFile(doc, "old"));
    // The description differs from what the file on disk would tell: its three bytes have neither
    // a break nor a character that shows the encoding.
    leaveCopy({{doc, DocumentEncoding::Windows1252, QStringLiteral("\r\n")},
               QStringLiteral("caf\u00e9\r\n\u20ac 5")});
    start({Answer::Yes});
    QCOMPARE(m_main->prompter->asked, QList<Question>{restoreQuestion(QStringLiteral("caf\u00e9.txt"))});
    frmMain &window = *m_main->window;
    QCOMPARE(window.visibleEditor().Text(), QStringLiteral("caf\u00e9\r\n\u20ac 5"));
    QCOMPARE(window.windowTitle(), QStringLiteral("caf\u00e9.txt - Penwick"));
    QCOMPARE(window.currentPath, doc);
    QCOMPARE(readFile(doc), QByteArray("old"));   // not saved yet
    // The text is this window's to keep now: one copy, its own.
    QCOMPARE(copiesInFolder(), QStringList{QFileInfo(keeper().store().copyPath()).fileName()});

    QVERIFY(window.SavePrompt());
    // Shows that the copy's encoding was taken over: in Windows-1252 the accented e is the byte E9
    // and the euro sign 80, where UTF-8 would need two and three bytes.
    QCOMPARE(readFile(doc), QByteArray("caf\xe9\r\n\x80 5\r\n"));
    QVERIFY(keeper().waitUntilWritten());
    QVERIFY(copiesInFolder().isEmpty());
}

void tst_Recovery::answeringNoRemovesTheCopy()
{
    // An empty description stands for a document without a file.
    leaveCopy({{}, QStringLiteral("throw me away")});
    start({Answer::No});
    QCOMPARE(m_main->prompter->asked, QList<Question>{restoreQuestion(QStringLiteral("Untitled"))});
    QCOMPARE(m_main->window->visibleEditor().Text(), QString());
    QCOMPARE(m_main->window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    QVERIFY(copiesInFolder().isEmpty());
}

void tst_Recovery::severalCopiesAreOfferedOneAfterAnother()
{
    // The files named need not exist: a copy is offered for its own text.
    leaveCopy({{QStringLiteral("/nowhere/first.txt")}, QStringLiteral("first")});
    leaveCopy({{QStringLiteral("/nowhere/second.txt")}, QStringLiteral("second")});
    start({Answer::No, Answer::No});
    QCOMPARE(m_main->prompter->asked.size(), 2);
    QStringList names;
    for (const Question &q : m_main->prompter->asked)
        names << q.text;
    // Looks for each question without regard to order, which the test leaves open.
    QVERIFY(names.contains(restoreQuestion(QStringLiteral("first.txt")).text));
    QVERIFY(names.contains(restoreQuestion(QStringLiteral("second.txt")).text));
    QVERIFY(copiesInFolder().isEmpty());
}

void tst_Recovery::restoreEndsTheAsking()
{
    leaveCopy({{QStringLiteral("/nowhere/first.txt")}, QStringLiteral("first")});
    leaveCopy({{QStringLiteral("/nowhere/second.txt")}, QStringLiteral("second")});
    // One answer is enough: the window can hold one text, so after a Yes it must not ask about the
    // other copy.
    start({Answer::Yes});
    QCOMPARE(m_main->prompter->asked.size(), 1);
    const QString restored = m_main->window->visibleEditor().Text();
    QVERIFY(restored == QStringLiteral("first") || restored == QStringLiteral("second"));
    // The other waits for the next start, which offers it.
    const auto stillLeft = QStringLiteral("%1.txt").arg(restored == QStringLiteral("first")
                                                            ? QStringLiteral("second")
                                                            : QStringLiteral("first"));
    // A second harness starts while the first window still runs. It must offer the copy left over,
    // but not the restored text, which the first window now keeps under its own lock.
    ScriptedMainWindow<> next(Answer::No);
    next.recreate();
    next.window->setRecoveryFolder(folder());
    QVERIFY(next.window->Load(QString()));
    QCOMPARE(next.prompter->asked, QList<Question>{restoreQuestion(stillLeft)});
}

void tst_Recovery::startupFileAfterRestoreAsksToSave()
{
    const QString doc = m_main->path(QStringLiteral("named.txt"));
    QVERIFY(writeFile(doc, "from the command line"));
    leaveCopy({{}, QStringLiteral("restored first")});
    // The copy comes first and the command line's file second. Yes restores the text; No then lets
    // the file replace it.
    start({Answer::Yes, Answer::No}, doc);
    // The inner parentheses keep the macro from taking the comma in the braces as the start of
    // another argument.
    QCOMPARE(m_main->prompter->asked,
             (QList<Question>{restoreQuestion(QStringLiteral("Untitled")), saveQuestion}));
    QCOMPARE(m_main->window->visibleEditor().Text(), QStringLiteral("from the command line"));
    QCOMPARE(m_main->window->windowTitle(), QStringLiteral("named.txt - Penwick"));
    QVERIFY(keeper().waitUntilWritten());
    // The No threw the restored text away, so its copy must be gone as well.
    QVERIFY(copiesInFolder().isEmpty());
}

void tst_Recovery::runningWindowsNeverOfferEachOthersCopies()
{
    start();
    type(QStringLiteral("the first window's"));
    QVERIFY(ownCopy());
    // Built by hand, since start() works on m_main, whose window has to keep running.
    ScriptedMainWindow<> second(Answer::Yes);
    second.recreate();
    second.window->setRecoveryFolder(folder());
    QVERIFY(second.window->Load(QString()));
    // The first window's copy lies in the folder, but its lock is held, so it is not offered.
    QVERIFY(second.prompter->asked.isEmpty());
    RichTextBox &editor = second.window->visibleEditor();
    editor.setSelText(QStringLiteral("the second window's"));
    RecoveryKeeper &other = *second.window->recovery();
    other.takeCopyNow();
    QVERIFY(other.waitUntilWritten());
    QCOMPARE(copiesInFolder().size(), 2);
    // Each keeps its own: the first window's copy still holds its text.
    const auto copy = ownCopy();
    QVERIFY(copy);
    QCOMPARE(copy->text, QStringLiteral("the first window's"));
}

void tst_Recovery::copyThatCannotBeWrittenIsToldOnce_data()
{
    // The folder can fail before the store opens or after it; the user must be told in either
    // case, and once.
    QTest::addColumn<bool>("fromTheStart");
    QTest::newRow("no state folder at start") << true;
    QTest::newRow("the folder gone while running") << false;
}

void tst_Recovery::copyThatCannotBeWrittenIsToldOnce()
{
    QFETCH(bool, fromTheStart);
    if (fromTheStart) {
        // A plain file under the folder's name keeps the folder from being made, whatever rights
        // the test runs with.
        QVERIFY(writeFile(folder(), "a file where the folder should be"));
        start();
        QVERIFY(m_main->prompter->asked.isEmpty());   // told when there is text to keep
    } else {
        start();
        // Takes the lock file away along with the folder, then a file takes its place so that it
        // cannot simply be made again.
        QVERIFY(QDir(folder()).removeRecursively());
        QVERIFY(writeFile(folder(), "a file where the folder should be"));
    }
    type(QStringLiteral("typed"));
    keeper().takeCopyNow();
    QVERIFY(!keeper().waitUntilWritten());
    // The message may reach the window only when events are processed, so this tries for a while.
    QTRY_COMPARE(m_main->prompter->asked.size(), 1);
    const Question told = m_main->prompter->asked[0];
    QCOMPARE(told.title, QStringLiteral("Error"));
    QCOMPARE(told.icon, Icon::Critical);
    QVERIFY2(told.text.contains(QStringLiteral("could not be written")), qPrintable(told.text));
    // The message must name the folder, in the form the user's system writes paths.
    QVERIFY2(told.text.contains(QDir::toNativeSeparators(folder())), qPrintable(told.text));
    for (int i = 0; i < 3; ++i) {
        type(QStringLiteral(" more"));
        keeper().takeCopyNow();
        // Fails each time as expected, so the result is not checked; the wait makes sure each
        // attempt has ended before the next.
        keeper().waitUntilWritten();
    }
    // Delivers any message still queued, so that a repeated one would be counted below.
    QCoreApplication::processEvents();
    QCOMPARE(m_main->prompter->asked.size(), 1);
    // Saving goes on as ever.
    const QString doc = m_main->path(QStringLiteral("saved.txt"));
    // The text has no file yet, so saving asks for a name through the dialog.
    m_main->dialog->outcomes = {chosenFile(doc)};
    QVERIFY(m_main->window->SavePrompt());
    // The first text and the three additions, each added at the end, with the closing CR LF that
    // saving puts in.
    QCOMPARE(readFile(doc), QByteArray("typed more more more\r\n"));
}

// Makes the QApplication the windows need. The moc output is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(tst_Recovery)
#include "tst_Recovery.moc"
