// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/UrlOpener.h"
#include "settings/basRegistry.h"

#include "InstalledFonts.h"
#include "ScriptedMainWindow.h"
#include "TestFiles.h"
#include "StoredSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

namespace {

const Question saveQuestion{QStringLiteral("Save changes to Document?"), QStringLiteral("Penwick"),
                            Buttons::YesNoCancel, Icon::Exclamation};
// The filter alternates description and pattern, split by bars, so this makes two entries. Open
// and Save As are both expected to pass exactly this text.
const QString filter = QStringLiteral("Text Documents|*.txt|All Files (*.*)|*.*");

void storeValue(const QString &name, const QString &value)
{
    // QSettings can be neither copied nor moved, so store() builds its result directly in s. The
    // sync below writes the value out at once, ahead of the window that is to read it.
    QSettings s = store();
    s.setValue(name, value);
    s.sync();
}

QString storedValue(const QString &name)
{
    // A key that is absent reads as an empty string, so a comparison with a real value also fails
    // when nothing was stored.
    return store().value(name).toString();
}

// A complete store, so that start-up reads instead of creating defaults.
void storeAll(const QString &wrap = QStringLiteral("0"))
{
    // These values differ from what a first start produces, so a test can tell stored settings
    // from created ones: the width is 7500 here against 9615, and the position 1500, 750 against
    // 0, 0. Sizes and positions are in twips, 1440 to the inch; at 96 dpi that is 15 to a pixel,
    // so the window lands at 100, 50 and measures 500 by 400.
    storeValue(QStringLiteral("lfFontFace"), QStringLiteral("Liberation Mono"));
    storeValue(QStringLiteral("lfFontSize"), QStringLiteral("14"));
    storeValue(QStringLiteral("lfFontBold"), QStringLiteral("0"));
    storeValue(QStringLiteral("lfFontItalic"), QStringLiteral("0"));
    storeValue(QStringLiteral("lfWordWrap"), wrap);
    storeValue(QStringLiteral("lfSpellCheck"), QStringLiteral("0"));
    storeValue(QStringLiteral("pgHeight"), QStringLiteral("6000"));
    storeValue(QStringLiteral("pgWidth"), QStringLiteral("7500"));
    storeValue(QStringLiteral("xPos"), QStringLiteral("1500"));
    storeValue(QStringLiteral("yPos"), QStringLiteral("750"));
}

QByteArray fileBytes(const QString &path)
{
    // An unreadable file yields a marker instead of empty bytes, so that it cannot pass for a file
    // that exists and is empty.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates, so an existing file is replaced. A check that fails in this helper
    // marks the test as failed but returns from the helper alone; the calling test runs on.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Records when it was closed and what appClosing said then.
class ClosingProbe : public QWidget
{
public:
    // The log is held by reference and shared by several probes, which is what makes their closing
    // order visible. It has to outlive them, so a test declares it first.
    ClosingProbe(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // close() delivers this event synchronously, so the entry shows the value of appClosing at
        // the moment the main window closes this one.
        m_log.append(m_name + (appClosing ? QStringLiteral(":closing") : QStringLiteral(":running")));
        QWidget::closeEvent(event);
    }

private:
    QString m_name;
    QStringList &m_log;
};

} // namespace

// Each test has the window in a fresh state, and functions ending in _data supply the rows for the
// test of the same name. The order of the slots is the order of the run, but no test builds on
// what an earlier one left behind.
class tst_frmMain : public QObject
{
    Q_OBJECT

private slots:
    // Several tests compare exact font faces, and a missing face would be replaced silently by
    // another. When this check fails, QtTest runs none of the tests and prints the missing names.
    void initTestCase() { QVERIFY2(missingFonts().isEmpty(), qPrintable(missingFonts())); }
    void init();
    void cleanup();

    void menuBarHoldsEveryCommand_data();
    void menuBarHoldsEveryCommand();
    void menusHaveTheirCaptions();
    void firstStartCreatesDefaultsAndPlacesTheWindow();
    void storedGeometryPlacesTheWindow();
    void startupPathIsOpened_data();
    void startupPathIsOpened();
    void unreadableStartupFileIsReportedAndLeftUntitled_data();
    void unreadableStartupFileIsReportedAndLeftUntitled();
    void wordWrapSettingPicksTheEditor_data();
    void wordWrapSettingPicksTheEditor();
    void spellCheckSettingChecksInitializeOnStartup_data();
    void spellCheckSettingChecksInitializeOnStartup();
    void storeThatCannotBeCreatedEndsTheStart();
    void editorsFollowTheClientArea();
    void startUpMessagesShowTheDocumentsTitle_data();
    void startUpMessagesShowTheDocumentsTitle();

    void emptyEditorIsNeverAsked();
    void saveQuestionIsAskedForAnyText();
    void newAnsweredNoEmptiesTheDocument();
    void cancelStopsTheCommand_data();
    void cancelStopsTheCommand();
    void openUsesTheDialogAndSetsTheTitle();
    void dismissedOpenChangesNothing();
    void unreadableChosenFileChangesNothing();
    void saveOnUntitledAsksForAName();
    void dismissedSaveAsSavesNothing();
    void saveAsWithAPathWritesWithoutADialog();
    void openEndedFileGainsOneLineBreakOnce();
    void yesWithNothingSavedCancelsTheCommand_data();
    void yesWithNothingSavedCancelsTheCommand();
    void yesThatSavesLetsTheCommandGoOn();
    void failedSaveKeepsTheOldFile();
    void windows1252FileKeepsItsBytes();
    void characterOutsideWindows1252IsSavedAsUtf8();
    void emptyFileOpensWithItsName();

    void insertedTextTakesTheStoredFont();
    void typingInTheStoredFontDoesNothingMore();
    void openedTextArrivesInTheStoredFont();
    void changeHandlingRestoresTheSelection();
    void mixedSelectionCountsAsAMatch();

    void closingEmptyWindowStoresGeometry();
    void cancelledCloseWritesNothing();
    void closeWithDismissedSaveAsIsCancelled();
    void closeClosesTheOtherWindowsInOrder();
    void exitRunsTheCloseSteps();
    void geometryOutlivesTheRun();
    void closingMinimizedOrMaximizedStoresNormalGeometry_data();
    void closingMinimizedOrMaximizedStoresNormalGeometry();
    void wordWrapSwitchMovesTheText();

private:
    // Loads the window; use as QVERIFY(load()), so that a window that
    // failed to load ends the test there.
    bool load(const QString &commandLine = QString());
    void recreate() { m_main.recreate(); }
    QString path(const QString &name) const { return m_main.path(name); }
    // The visible editor is looked up on each call, because the word wrap setting and command
    // decide which of the two editors that is.
    QPlainTextEdit *visibleWidget() const { return m_window->visibleEditor().widget(); }

    // Cancel is the answer given when a test has scripted none, so an unexpected question stops a
    // command instead of discarding text. The members below are references to the owning pointers,
    // not copies of the addresses, so they still lead to the current objects after recreate() has
    // replaced them.
    ScriptedMainWindow<> m_main{Answer::Cancel, QStringLiteral("dictionary")};
    // The names the tests below use.
    std::unique_ptr<QTemporaryDir> &m_dir = m_main.dir;
    std::unique_ptr<ScriptedPrompter> &m_prompter = m_main.prompter;
    std::unique_ptr<ScriptedCommonDialog> &m_dialog = m_main.dialog;
    std::unique_ptr<ScriptedUrlOpener> &m_urls = m_main.urls;
    std::unique_ptr<ScriptedPrinter> &m_printer = m_main.printer;
    std::unique_ptr<frmMain> &m_window = m_main.window;
};

void tst_frmMain::init()
{
    // The folder comes first, since path() and the dictionary depend on it; the window comes last,
    // so that it finds everything in place. The window is only created here: each test calls Load
    // itself, after its own preparations.
    QVERIFY(m_main.newFolder());
    // The marks are on from the first start, so start-up starts the engine:
    // a dictionary keeps its first-run questions out of these tests.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("dictionary")));
    QVERIFY(writeFile(path(QStringLiteral("dictionary/Dictionary.db")),
                      encoded(wordFile({QStringLiteral("dictionary")}))));
    recreate();
}

void tst_frmMain::cleanup()
{
    m_main.clear();
}

bool tst_frmMain::load(const QString &commandLine)
{
    return m_window->Load(commandLine);
}

void tst_frmMain::menuBarHoldsEveryCommand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("enabled");
    // A default key sequence is empty, which equals the shortcut of an action that has none.
    const QKeySequence none;
    const auto row = [](const char *name, int index, const char *caption, QKeySequence shortcut,
                        bool checkable = false, bool enabled = true) {
        // Items of one group share an object name, so the index is part of the row name to keep
        // the rows apart, as in "mnuFileOpt 20".
        QTest::addRow("%s %d", name, index)
            << QString::fromLatin1(name) << index << QString::fromLatin1(caption) << shortcut
            << checkable << enabled;
    };
    // The indexes here are the numbers the other tests pass to mnuFileOpt_Click: 10 is New, 20
    // Open, 30 Save and 40 Save As.
    row("mnuFileOpt", 10, "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    row("mnuFileOpt", 20, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
    row("mnuFileOpt", 30, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    row("mnuFileOpt", 40, "Save &As...", QKeySequence(Qt::Key_F12));
    row("mnuFilePrintOpt", 10, "Page Se&tup...", none);
    row("mnuFilePrintOpt", 20, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P));
    // An index of -1 stands for an item that carries no index property at all.
    row("mnuQuit", -1, "E&xit", none);
    row("mnuEditUndo", -1, "&Undo", none);
    row("mnuEditClip", 10, "Cu&t", none);
    row("mnuEditClip", 20, "&Copy", none);
    row("mnuEditClip", 30, "&Paste", none);
    row("mnuEditFind", 10, "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F));
    // This is the one command expected to be disabled right after start-up; the last two arguments
    // are checkable and enabled.
    row("mnuEditFind", 20, "Find &Next", QKeySequence(Qt::Key_F3), false, false);
    row("mnuEditReplace", 30, "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H));
    row("mnuEditSelAll", -1, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A));
    row("mnuEditTime", -1, "Time/&Date", QKeySequence(Qt::Key_F5));
    row("mnuFormatWrap", -1, "&Word Wrap", none, true);
    row("mnuFormatFont", -1, "Set &Font...", none);
    row("mnuSpellCheck_Check", -1, "&Check Spelling", none);
    row("mnuSpellCheck_Initialize", -1, "&Initialize on Startup", none, true);
    row("mnuHelpAbout", -1, "&About Penwick", none);
}

void tst_frmMain::menuBarHoldsEveryCommand()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, checkable);
    QFETCH(bool, enabled);
    QVERIFY(load());
    QAction *found = nullptr;
    const auto actions = m_window->findChildren<QAction *>(name);
    for (QAction *a : actions) {
        const QVariant i = a->property("index");
        // With index -1 an action matches when it has no index property; otherwise the property
        // must equal the index. For mnuFileOpt 20, the New item with 10 is passed over and the
        // Open item with 20 is taken. The loop runs on after a match, so that a second match is
        // caught as a duplicate.
        if ((index < 0 && !i.isValid()) || (i.isValid() && i.toInt() == index)) {
            QVERIFY2(!found, "two items with the same name and index");
            found = a;
        }
    }
    QVERIFY(found);
    QCOMPARE(found->text(), caption);
    QCOMPARE(found->shortcut(), shortcut);
    QCOMPARE(found->isCheckable(), checkable);
    QCOMPARE(found->isEnabled(), enabled);
    // The store is empty before this start, so this also pins the defaults: word wrap and the
    // spelling start-up option are both off.
    if (checkable)
        QVERIFY(!found->isChecked());
}

void tst_frmMain::menusHaveTheirCaptions()
{
    QVERIFY(load());
    QStringList captions;
    // The actions of a menu bar are the titles of its menus from left to right, so the comparison
    // covers their order as well as their wording.
    const auto actions = m_window->menuBar()->actions();
    for (QAction *a : actions)
        captions << a->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                    QStringLiteral("F&ormat"), QStringLiteral("&Spell Check"),
                                    QStringLiteral("&Help")}));
    // The separators sit where the commands' groups end.
    QStringList file;
    const auto fileActions = m_window->mnuFile->actions();
    // A dash stands in for each separator, so one list comparison checks the captions, their order
    // and the grouping.
    for (QAction *a : fileActions)
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, (QStringList{QStringLiteral("&New"), QStringLiteral("&Open..."),
                                QStringLiteral("&Save"), QStringLiteral("Save &As..."),
                                QStringLiteral("-"), QStringLiteral("Page Se&tup..."),
                                QStringLiteral("&Print"), QStringLiteral("-"),
                                QStringLiteral("E&xit")}));
}

void tst_frmMain::firstStartCreatesDefaultsAndPlacesTheWindow()
{
    // Nothing has been stored at this point, so Load has to create the settings itself, and it
    // must do so without asking anything.
    QVERIFY(m_window->Load(QString()));
    QVERIFY(m_prompter->asked.isEmpty());
    QVERIFY(SettingsExist());
    QCOMPARE(storedValue(QStringLiteral("pgWidth")), QStringLiteral("9615"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->txtNoWrap->Visible());
    QVERIFY(!m_window->txtWrap->Visible());
    // The tab stop follows visibility, so that the Tab key cannot lead into the hidden editor.
    QVERIFY(m_window->txtNoWrap->TabStop());
    QVERIFY(!m_window->txtWrap->TabStop());
    // The marks are on from the first start: the engine starts with them.
    QCOMPARE(m_window->engineInitialized, qint16(1));
    QVERIFY(!appClosing);
    QVERIFY(m_window->currentPath.isEmpty());
    QVERIFY(m_window->currentFile.isEmpty());
    const QRect outer = m_window->frameGeometry();
    QCOMPARE(outer.topLeft(), QPoint(0, 0));
    // The stored size is that of the outer frame, borders and title bar included, hence
    // frameGeometry. At 96 dpi, 9615 twips make 641 pixels and 7320 make 488.
    QCOMPARE(outer.width(), twipsToPixelsX(9615));
    QCOMPARE(outer.height(), twipsToPixelsY(7320));
    // The base font; the stored one takes over with the first text.
    const RichTextBox::FontSpec font = m_window->txtNoWrap->Font();
    QCOMPARE(font.Name, QStringLiteral("Courier"));
    QCOMPARE(font.Size, 9.75);
    QVERIFY(!font.Bold);
    // The right margin and the scroll bars are what set the two editors apart: one has no margin
    // of its own and scrolls only vertically, the other has a margin far beyond any window width
    // and needs the horizontal bar too.
    QCOMPARE(m_window->txtWrap->RightMargin(), 0);
    QCOMPARE(m_window->txtNoWrap->RightMargin(), 5000000);
    QCOMPARE(m_window->txtWrap->scrollBars(), RichTextBox::ScrollBars::Vertical);
    QCOMPARE(m_window->txtNoWrap->scrollBars(), RichTextBox::ScrollBars::Both);
}

void tst_frmMain::storedGeometryPlacesTheWindow()
{
    storeAll();
    QVERIFY(load());
    // All four values are compared with the outer frame, the same rectangle that closing the
    // window writes back.
    const QRect outer = m_window->frameGeometry();
    QCOMPARE(outer.x(), twipsToPixelsX(1500));
    QCOMPARE(outer.y(), twipsToPixelsY(750));
    QCOMPARE(outer.width(), twipsToPixelsX(7500));
    QCOMPARE(outer.height(), twipsToPixelsY(6000));
}

void tst_frmMain::startupPathIsOpened_data()
{
    QTest::addColumn<QString>("commandLine");   // %1: the temporary folder
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<QString>("title");
    // The blanks around the path must be dropped while the one inside the file name stays, so the
    // command line is trimmed and not split at blanks.
    QTest::newRow("full path in blanks") << QStringLiteral("   %1/a b.txt  ")
                                         << QStringLiteral("%1/a b.txt")
                                         << QStringLiteral("a b.txt - Penwick");
    // A bare name is looked up in the current folder, and currentPath keeps it as given instead of
    // turning it into a full path.
    QTest::newRow("bare file name") << QStringLiteral("a b.txt") << QStringLiteral("a b.txt")
                                    << QStringLiteral("a b.txt - Penwick");
    QTest::newRow("empty") << QStringLiteral("   ") << QString()
                           << QStringLiteral("Untitled - Penwick");
}

void tst_frmMain::startupPathIsOpened()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, expectedPath);
    QFETCH(QString, title);
    writeBytes(path(QStringLiteral("a b.txt")), QByteArray("first\r\nsecond"));
    // The current folder belongs to the whole process. It is switched for the load alone and put
    // back before the comparisons, since a failing comparison would return from the test early.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // The folder is known only at run time, so the rows carry a placeholder for it. Rows without
    // one skip arg(), which would print a warning about the missing placeholder.
    QVERIFY(load(commandLine.contains(QLatin1String("%1")) ? commandLine.arg(m_dir->path()) : commandLine));
    QDir::setCurrent(previous);

    QVERIFY(m_prompter->asked.isEmpty());
    QCOMPARE(m_window->windowTitle(), title);
    const QString expected =
        expectedPath.contains(QLatin1String("%1")) ? expectedPath.arg(m_dir->path()) : expectedPath;
    QCOMPARE(m_window->currentPath, expected);
    if (expected.isEmpty()) {
        QCOMPARE(m_window->visibleEditor().Text(), QString());
        QVERIFY(m_window->currentFile.isEmpty());
    } else {
        // The editor reports its text with CR LF line breaks, as they are in the file.
        QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("first\r\nsecond"));
        QCOMPARE(m_window->currentFile, QStringLiteral("a b.txt"));
    }
}

void tst_frmMain::unreadableStartupFileIsReportedAndLeftUntitled_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing.txt");
    // The file there.txt exists, but the quotes are taken as part of the name, so no file of that
    // name is found. Quotes on the command line are not stripped.
    QTest::newRow("in quotes") << QStringLiteral("\"there.txt\"");
    QTest::newRow("a folder") << QStringLiteral("config");
}

void tst_frmMain::unreadableStartupFileIsReportedAndLeftUntitled()
{
    QFETCH(QString, name);
    writeBytes(path(QStringLiteral("there.txt")), QByteArray("x"));
    const QString startup = path(name);
    // A start-up file that cannot be read does not end the start: Load still returns true and
    // shows an untitled window after one message.
    QVERIFY(m_window->Load(startup));
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_prompter->asked.size(), 1);
    const Question &q = m_prompter->asked[0];
    QCOMPARE(q.title, QStringLiteral("Error"));
    QCOMPARE(q.icon, Icon::Critical);
    QCOMPARE(q.buttons, Buttons::OK);
    // The message names the file with the separators of the platform, so the path is converted in
    // the same way before the search.
    QVERIFY2(q.text.contains(QDir::toNativeSeparators(startup)), qPrintable(q.text));
    // The part after the last line break must hold text, so the message cannot end in an empty
    // line where the reason belongs.
    QVERIFY2(q.text.split(QLatin1Char('\n')).last().size() > 0, qPrintable(q.text));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    QVERIFY(m_window->currentPath.isEmpty());
    QVERIFY(m_window->currentFile.isEmpty());
    QCOMPARE(m_window->visibleEditor().Text(), QString());
}

void tst_frmMain::wordWrapSettingPicksTheEditor_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("wrap");
    // Exactly 1 turns wrapping on. The values -1 and 2 are not zero, yet they count as off, so the
    // setting is not read as a general truth value.
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("-1") << QStringLiteral("-1") << false;
    QTest::newRow("2") << QStringLiteral("2") << false;
}

void tst_frmMain::wordWrapSettingPicksTheEditor()
{
    QFETCH(QString, stored);
    QFETCH(bool, wrap);
    storeAll(stored);
    QVERIFY(load());
    RichTextBox *shown = wrap ? m_window->txtWrap : m_window->txtNoWrap;
    RichTextBox *hidden = wrap ? m_window->txtNoWrap : m_window->txtWrap;
    QVERIFY(shown->Visible());
    QVERIFY(!hidden->Visible());
    QVERIFY(shown->TabStop());
    QVERIFY(!hidden->TabStop());
    // The addresses are compared: visibleEditor() must return the shown editor itself.
    QCOMPARE(&m_window->visibleEditor(), shown);
    // For a window, focusWidget() is the child that last asked for the focus, even when the window
    // is not active. The check therefore does not depend on the desktop activating the test
    // window.
    QCOMPARE(m_window->focusWidget(), shown->widget());
    QCOMPARE(m_window->mnuFormatWrap->isChecked(), wrap);
}

void tst_frmMain::spellCheckSettingChecksInitializeOnStartup_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on");
    // As with word wrap, 1 alone means on and -1 counts as off.
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("-1") << QStringLiteral("-1") << false;
}

void tst_frmMain::spellCheckSettingChecksInitializeOnStartup()
{
    QFETCH(QString, stored);
    QFETCH(bool, on);
    storeAll();
    // This overwrites the 0 that storeAll has just written, so it must come after that call.
    storeValue(QStringLiteral("lfSpellCheck"), stored);
    QVERIFY(load());
    QCOMPARE(m_window->mnuSpellCheck_Initialize->isChecked(), on);
}

void tst_frmMain::storeThatCannotBeCreatedEndsTheStart()
{
    // A plain file stands where the settings path needs a folder, so afile/sub cannot be created
    // and writing the defaults fails. setPath affects only QSettings objects created after it, so
    // it has to run before Load.
    writeBytes(path(QStringLiteral("afile")), QByteArray("x"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       path(QStringLiteral("afile/sub")));
    // This failure does end the start: Load returns false after one message, and neither the
    // window nor an editor becomes visible.
    QVERIFY(!m_window->Load(QString()));
    QCOMPARE(m_prompter->asked.size(), 1);
    const Question expected{QStringLiteral("Penwick could not create necessary registry keys."),
                            QStringLiteral("Error"), Buttons::OK, Icon::Critical};
    QCOMPARE(m_prompter->asked[0], expected);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->txtWrap->Visible());
    QVERIFY(!m_window->txtNoWrap->Visible());
}

void tst_frmMain::editorsFollowTheClientArea()
{
    QVERIFY(load());
    m_window->resize(520, 410);
    // Resize events may still be waiting in the queue; they have to be delivered before the sizes
    // mean anything.
    QApplication::processEvents();
    const QSize client = m_window->centralWidget()->size();
    QVERIFY(client.width() > 0);
    // The hidden editor is resized along with the visible one, so that a word wrap switch shows it
    // at the right size at once.
    QCOMPARE(m_window->txtWrap->widget()->size(), client);
    QCOMPARE(m_window->txtNoWrap->widget()->size(), client);
    QCOMPARE(m_window->txtWrap->widget()->pos(), QPoint(0, 0));
    QCOMPARE(m_window->txtNoWrap->Left(), 0);
}

void tst_frmMain::emptyEditorIsNeverAsked()
{
    QVERIFY(load());
    // With an empty editor there is nothing to lose, so New runs without a question, and Open
    // below goes straight to its dialog. That dialog has no scripted outcome and counts as
    // dismissed.
    m_window->mnuFileOpt_Click(10);
    QVERIFY(m_prompter->asked.isEmpty());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    m_window->mnuFileOpt_Click(20);
    QVERIFY(m_prompter->asked.isEmpty());
    QCOMPARE(m_dialog->calls.size(), 1);
}

void tst_frmMain::saveQuestionIsAskedForAnyText()
{
    // The question depends on whether the editor holds text, not on whether it was edited: a file
    // that was just opened is asked about too.
    writeBytes(path(QStringLiteral("doc.txt")), QByteArray("opened, not edited"));
    QVERIFY(load(path(QStringLiteral("doc.txt"))));
    // No answer is scripted, so the prompter falls back to Cancel.
    m_window->mnuFileOpt_Click(10);
    QCOMPARE(m_prompter->asked, QList<Question>{saveQuestion});
    // Cancel: nothing changed.
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("opened, not edited"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("doc.txt - Penwick"));

    // Typed text is asked about just the same.
    m_window->mnuFileOpt_Click(40);   // writes to the known path, asks nothing
    // The single No is used up by the next New, which empties the editor. After the typed x, the
    // third question falls back to Cancel again. That makes three questions: one before Save As
    // and two after it.
    m_prompter->answers = {Answer::No};
    m_window->mnuFileOpt_Click(10);
    QTest::keyClicks(visibleWidget(), QStringLiteral("x"));
    m_window->mnuFileOpt_Click(10);
    QCOMPARE(m_prompter->asked.size(), 3);
    QCOMPARE(m_prompter->asked[2], saveQuestion);
}

void tst_frmMain::newAnsweredNoEmptiesTheDocument()
{
    writeBytes(path(QStringLiteral("doc.txt")), QByteArray("text"));
    QVERIFY(load(path(QStringLiteral("doc.txt"))));
    m_prompter->answers = {Answer::No};
    m_window->mnuFileOpt_Click(10);
    QCOMPARE(m_window->visibleEditor().Text(), QString());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    QVERIFY(m_window->currentPath.isEmpty());
    QVERIFY(m_window->currentFile.isEmpty());
    // New also forgets the encoding of the previous file, so the next document does not inherit
    // it.
    QCOMPARE(m_window->documentEncoding(), DocumentEncoding::System);
    QVERIFY(m_dialog->calls.isEmpty());
    // Answering No leaves the file on disk as it was; the text is dropped from the editor alone.
    QCOMPARE(fileBytes(path(QStringLiteral("doc.txt"))), QByteArray("text"));
}

void tst_frmMain::cancelStopsTheCommand_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("New") << 10;
    QTest::newRow("Open") << 20;
}

void tst_frmMain::cancelStopsTheCommand()
{
    QFETCH(int, index);
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("keep me"));
    m_prompter->answers = {Answer::Cancel};
    m_window->mnuFileOpt_Click(index);
    QCOMPARE(m_prompter->asked.size(), 1);
    // The question comes before the dialog, so after Cancel the Open dialog must not appear at
    // all.
    QVERIFY(m_dialog->calls.isEmpty());
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("keep me"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
}

void tst_frmMain::openUsesTheDialogAndSetsTheTitle()
{
    writeBytes(path(QStringLiteral("one.txt")), QByteArray("one"));
    writeBytes(path(QStringLiteral("two.txt")), QByteArray("two\r\nlines"));
    QVERIFY(load());
    // The outcomes are handed out in order, one for each dialog shown. The first Open meets an
    // empty editor and asks nothing; the second finds the text "one" and needs the No scripted
    // below.
    m_dialog->outcomes = {chosenFile(path(QStringLiteral("one.txt"))),
                          chosenFile(path(QStringLiteral("two.txt")))};
    m_window->mnuFileOpt_Click(20);
    m_prompter->answers = {Answer::No};
    m_window->mnuFileOpt_Click(20);

    QCOMPARE(m_dialog->calls.size(), 2);
    // as_const keeps the loop from detaching the implicitly shared list, which would copy it.
    for (const ScriptedCommonDialog::Call &call : std::as_const(m_dialog->calls)) {
        QCOMPARE(call.kind, ScriptedCommonDialog::Kind::Open);
        QCOMPARE(call.DialogTitle, QStringLiteral("Open"));
        QCOMPARE(call.Filter, filter);
        QCOMPARE(call.Flags, 6);
        QCOMPARE(call.FileName, QString());   // emptied even after a choice
    }
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("two\r\nlines"));
    QCOMPARE(m_window->currentPath, path(QStringLiteral("two.txt")));
    QCOMPARE(m_window->currentFile, QStringLiteral("two.txt"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("two.txt - Penwick"));
}

void tst_frmMain::dismissedOpenChangesNothing()
{
    writeBytes(path(QStringLiteral("doc.txt")), QByteArray("text"));
    QVERIFY(load(path(QStringLiteral("doc.txt"))));
    // No merely lets the command go on. The old text has to stay until a file has really been
    // chosen and read, so dismissing the dialog afterwards costs nothing.
    m_prompter->answers = {Answer::No};
    m_window->mnuFileOpt_Click(20);
    QCOMPARE(m_dialog->calls.size(), 1);
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("text"));
    QCOMPARE(m_window->currentPath, path(QStringLiteral("doc.txt")));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("doc.txt - Penwick"));
}

void tst_frmMain::unreadableChosenFileChangesNothing()
{
    writeBytes(path(QStringLiteral("doc.txt")), QByteArray("text"));
    QVERIFY(load(path(QStringLiteral("doc.txt"))));
    // This file is never created, so the dialog returns a path that cannot be read.
    const QString gone = path(QStringLiteral("gone.txt"));
    m_prompter->answers = {Answer::No};
    m_dialog->outcomes = {chosenFile(gone)};
    m_window->mnuFileOpt_Click(20);
    // The first question is the one about saving, answered No; the second is the error message.
    // The document must survive both, with its text, path and title.
    QCOMPARE(m_prompter->asked.size(), 2);
    QCOMPARE(m_prompter->asked[1].title, QStringLiteral("Error"));
    QCOMPARE(m_prompter->asked[1].icon, Icon::Critical);
    QVERIFY(m_prompter->asked[1].text.contains(QDir::toNativeSeparators(gone)));
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("text"));
    QCOMPARE(m_window->currentPath, path(QStringLiteral("doc.txt")));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("doc.txt - Penwick"));
}

void tst_frmMain::saveOnUntitledAsksForAName()
{
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("new text"));
    const QString target = path(QStringLiteral("saved.txt"));
    m_dialog->outcomes = {chosenFile(target)};
    m_window->mnuFileOpt_Click(30);
    QCOMPARE(m_dialog->calls.size(), 1);
    const ScriptedCommonDialog::Call &call = m_dialog->calls[0];
    QCOMPARE(call.kind, ScriptedCommonDialog::Kind::Save);
    QCOMPARE(call.DialogTitle, QStringLiteral("Save As"));
    QCOMPARE(call.Filter, filter);
    QCOMPARE(call.Flags, 6);
    QCOMPARE(call.FileName, QString());
    // A text without a final line break gets one when it is written, so the file holds two bytes
    // more than the editor's text.
    QCOMPARE(fileBytes(target), QByteArray("new text\r\n"));
    QCOMPARE(m_window->currentPath, target);
    QCOMPARE(m_window->currentFile, QStringLiteral("saved.txt"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("saved.txt - Penwick"));
    // A successful save reports nothing: no question and no message.
    QVERIFY(m_prompter->asked.isEmpty());
}

void tst_frmMain::dismissedSaveAsSavesNothing()
{
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("new text"));
    m_window->mnuFileOpt_Click(40);
    QCOMPARE(m_dialog->calls.size(), 1);
    QVERIFY(m_window->currentPath.isEmpty());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    // The filter lists files directly in the folder, so the dictionary, which sits in a subfolder,
    // does not count, and an empty list proves that nothing was saved.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

void tst_frmMain::saveAsWithAPathWritesWithoutADialog()
{
    writeBytes(path(QStringLiteral("doc.txt")), QByteArray("old"));
    QVERIFY(load(path(QStringLiteral("doc.txt"))));
    m_window->visibleEditor().setText(QStringLiteral("changed"));
    // The marker would be overwritten if saving set the title again. It shows that Save As with a
    // known path just writes the file.
    m_window->setWindowTitle(QStringLiteral("marker"));
    m_window->mnuFileOpt_Click(40);
    QVERIFY(m_dialog->calls.isEmpty());
    QCOMPARE(fileBytes(path(QStringLiteral("doc.txt"))), QByteArray("changed\r\n"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("marker"));   // left alone
}

void tst_frmMain::openEndedFileGainsOneLineBreakOnce()
{
    const QString doc = path(QStringLiteral("doc.txt"));
    writeBytes(doc, QByteArray("no break at the end"));
    QVERIFY(load(doc));
    // The first save adds the missing break. Opening the file again brings that break into the
    // editor, so the second save finds one at the end and must not add another.
    m_window->mnuFileOpt_Click(30);
    QCOMPARE(fileBytes(doc), QByteArray("no break at the end\r\n"));
    m_prompter->answers = {Answer::No};
    m_dialog->outcomes = {chosenFile(doc)};
    m_window->mnuFileOpt_Click(20);
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("no break at the end\r\n"));
    m_window->mnuFileOpt_Click(30);
    QCOMPARE(fileBytes(doc), QByteArray("no break at the end\r\n"));
}

void tst_frmMain::yesWithNothingSavedCancelsTheCommand_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("writeFails");
    // Both ways of not saving after a Yes are covered, for New and for Open: no name chosen, and a
    // name that cannot be written.
    QTest::newRow("New, Save As dismissed") << 10 << false;
    QTest::newRow("Open, Save As dismissed") << 20 << false;
    QTest::newRow("New, write fails") << 10 << true;
    QTest::newRow("Open, write fails") << 20 << true;
}

void tst_frmMain::yesWithNothingSavedCancelsTheCommand()
{
    QFETCH(int, index);
    QFETCH(bool, writeFails);
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("unsaved work"));
    m_prompter->answers = {Answer::Yes};
    if (writeFails)
        m_dialog->outcomes = {chosenFile(path(QStringLiteral("no/such/folder.txt")))};
    m_window->mnuFileOpt_Click(index);
    // Only the Save As dialog was shown: no Open dialog after it.
    QCOMPARE(m_dialog->calls.size(), 1);
    QCOMPARE(m_dialog->calls[0].kind, ScriptedCommonDialog::Kind::Save);
    // A failed write adds its error message to the save question, hence two; a dismissed dialog is
    // the user's own choice and is not reported.
    QCOMPARE(m_prompter->asked.size(), writeFails ? 2 : 1);
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("unsaved work"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    QVERIFY(m_window->currentPath.isEmpty());
}

void tst_frmMain::yesThatSavesLetsTheCommandGoOn()
{
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("work"));
    const QString target = path(QStringLiteral("work.txt"));
    m_prompter->answers = {Answer::Yes};
    m_dialog->outcomes = {chosenFile(target)};
    // Once the save has succeeded, New carries on and clears the path again, so work.txt exists on
    // disk while the window is back to Untitled.
    m_window->mnuFileOpt_Click(10);
    QCOMPARE(fileBytes(target), QByteArray("work\r\n"));
    QCOMPARE(m_window->visibleEditor().Text(), QString());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    QVERIFY(m_window->currentPath.isEmpty());
}

void tst_frmMain::failedSaveKeepsTheOldFile()
{
    // The file can exist, but a temporary name beside it is too long, so
    // the replace fails.
    const QString doc = path(QString(250, QLatin1Char('d')) + QStringLiteral(".txt"));
    // The name is 254 characters long, 250 plus ".txt". That just fits the usual limit of 255 and
    // leaves no room for a longer temporary name.
    writeBytes(doc, QByteArray("old content"));
    QVERIFY(load(doc));
    m_window->visibleEditor().setText(QStringLiteral("new content"));
    m_window->mnuFileOpt_Click(30);
    QCOMPARE(m_prompter->asked.size(), 1);
    const Question &q = m_prompter->asked[0];
    QCOMPARE(q.title, QStringLiteral("Error"));
    QCOMPARE(q.icon, Icon::Critical);
    QCOMPARE(q.buttons, Buttons::OK);
    QVERIFY(q.text.contains(QDir::toNativeSeparators(doc)));
    // The new content must be written completely under another name before it replaces the file.
    // If that fails, the old file is intact and the new text is still in the editor for another
    // try.
    QCOMPARE(fileBytes(doc), QByteArray("old content"));
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("new content"));
    QCOMPARE(m_window->currentPath, doc);
}

void tst_frmMain::windows1252FileKeepsItsBytes()
{
    // These bytes are not valid UTF-8: 0xE9 would have to start a three-byte sequence, but a blank
    // follows. The file is therefore read as Windows-1252, where 0x93 and 0x94 are the curly
    // quotes, 0x80 is the euro sign and 0xA0 the no-break space.
    const QByteArray bytes("caf\xe9 \x93quoted\x94 \x80 5\xa0kg\r\nline two");
    const QString doc = path(QStringLiteral("ansi.txt"));
    writeBytes(doc, bytes);
    QVERIFY(load(doc));
    QCOMPARE(m_window->visibleEditor().Text(),
             QStringLiteral("caf\u00e9 \u201cquoted\u201d \u20ac 5\u00a0kg\r\nline two"));
    QCOMPARE(m_window->documentEncoding(), DocumentEncoding::Windows1252);
    m_window->mnuFileOpt_Click(30);
    // Saving goes back to the encoding the file was read with, so each character returns to its
    // single byte and just the final line break is new.
    QCOMPARE(fileBytes(doc), bytes + "\r\n");
}

void tst_frmMain::characterOutsideWindows1252IsSavedAsUtf8()
{
    const QString doc = path(QStringLiteral("ansi.txt"));
    writeBytes(doc, QByteArray("caf\xe9"));
    QVERIFY(load(doc));
    RichTextBox &editor = m_window->visibleEditor();
    // The caret goes to the end first, so that the insertion below adds to the text instead of
    // replacing a part of it.
    editor.setSelStart(editor.textLength());
    editor.setSelText(QStringLiteral(" \u2603"));
    m_window->mnuFileOpt_Click(30);
    // Windows-1252 has no snowman, so the whole file changes to UTF-8: the e with its accent grows
    // from the one byte E9 to C3 A9, and the snowman takes the three bytes E2 98 83.
    QCOMPARE(fileBytes(doc), QByteArray("caf\xc3\xa9 \xe2\x98\x83\r\n"));
}

void tst_frmMain::emptyFileOpensWithItsName()
{
    const QString doc = path(QStringLiteral("empty.txt"));
    // An empty file is a valid document. It must not be mistaken for a failed read, which would
    // have kept the old text and title.
    writeBytes(doc, QByteArray());
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("something"));
    m_prompter->answers = {Answer::No};
    m_dialog->outcomes = {chosenFile(doc)};
    m_window->mnuFileOpt_Click(20);
    QCOMPARE(m_window->visibleEditor().Text(), QString());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("empty.txt - Penwick"));
}

void tst_frmMain::insertedTextTakesTheStoredFont()
{
    storeAll();   // Liberation Mono, 14
    QVERIFY(load());
    RichTextBox &editor = m_window->visibleEditor();
    editor.setText(QStringLiteral("hello world"));
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    // The font getters return an optional that is empty when the selection mixes values, so a
    // value over the whole text proves that it has one font throughout.
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
    QCOMPARE(editor.SelFontSize(), std::optional<double>(14));

    // Pasted text that carries another face and size.
    QSignalSpy changes(&editor, &RichTextBox::Change);
    QTextCharFormat foreign;
    foreign.setFontFamilies(QStringList{QStringLiteral("DejaVu Serif")});
    foreign.setFontPointSize(30);
    QTextCursor cursor = editor.widget()->textCursor();
    cursor.setPosition(5);
    // textCursor() returns a copy, so moving it has no effect on the editor until it is set back.
    editor.widget()->setTextCursor(cursor);
    editor.widget()->textCursor().insertText(QStringLiteral(", big"), foreign);
    // The insertion, then the one nested run from Text = Text.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(editor.Text(), QStringLiteral("hello, big world"));
    // The caret has to end up behind the inserted text although the whole text was set again in
    // between: 5 characters of "hello" plus 5 of ", big" make 10.
    QCOMPARE(editor.SelStart(), 10);
    QCOMPARE(editor.SelLength(), 0);
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
    QCOMPARE(editor.SelFontSize(), std::optional<double>(14));
}

void tst_frmMain::typingInTheStoredFontDoesNothingMore()
{
    storeAll();
    QVERIFY(load());
    RichTextBox &editor = m_window->visibleEditor();
    // The first character goes in before the spy exists, because it is the one that switches the
    // editor from its base font to the stored font. From then on the font matches and each key
    // causes a single change.
    QTest::keyClicks(editor.widget(), QStringLiteral("a"));
    QSignalSpy changes(&editor, &RichTextBox::Change);
    QTest::keyClicks(editor.widget(), QStringLiteral("bc"));
    QCOMPARE(changes.size(), 2);   // one a key, no reformatting
    QCOMPARE(editor.Text(), QStringLiteral("abc"));
    QCOMPARE(editor.SelStart(), 3);
    editor.setSelStart(0);
    editor.setSelLength(3);
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
}

void tst_frmMain::openedTextArrivesInTheStoredFont()
{
    storeAll();
    const QString doc = path(QStringLiteral("doc.txt"));
    writeBytes(doc, QByteArray("one\r\ntwo"));
    QVERIFY(load());
    RichTextBox &editor = m_window->visibleEditor();
    editor.setText(QStringLiteral("old text"));
    // A partial selection and old text are there on purpose: opening has to replace everything,
    // not just the selected part.
    editor.setSelStart(1);
    editor.setSelLength(4);
    QSignalSpy changes(&editor, &RichTextBox::Change);
    // OpenFile is called directly, which passes by the save question and the dialog.
    QVERIFY(m_window->OpenFile(doc));
    // The text came in already formatted: no second, whole-text pass.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(editor.Text(), QStringLiteral("one\r\ntwo"));
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
    QCOMPARE(editor.SelFontSize(), std::optional<double>(14));
}

void tst_frmMain::changeHandlingRestoresTheSelection()
{
    storeAll();
    QVERIFY(load());
    RichTextBox &editor = m_window->visibleEditor();
    editor.setText(QStringLiteral("first\r\nsecond line"));
    // The editor counts a line break as two characters, CR and LF, so "second" starts at 5 + 2 =
    // 7.
    editor.setSelStart(7);
    editor.setSelLength(6);
    QCOMPARE(editor.SelText(), QStringLiteral("second"));
    // The selected word changed to another face and size behind the
    // editor's back: the check looks at the selection, finds it foreign,
    // and puts the whole text back into the stored font.
    QSignalSpy changes(&editor, &RichTextBox::Change);
    QTextCharFormat foreign;
    foreign.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans")});
    foreign.setFontPointSize(22);
    // A separate cursor changes the format without moving the editor's own selection.
    QTextCursor elsewhere(editor.widget()->document());
    // The document counts a line break as one position, so the same word runs from 6 to 12 here,
    // against 7 to 13 in the editor's counting.
    elsewhere.setPosition(6);
    elsewhere.setPosition(12, QTextCursor::KeepAnchor);
    elsewhere.mergeCharFormat(foreign);
    // One change comes from the foreign format and at least one more from putting the stored font
    // back. The exact number is left open.
    QVERIFY(changes.size() >= 2);
    QCOMPARE(editor.Text(), QStringLiteral("first\r\nsecond line"));
    // Setting the whole text again would lose the selection, so the handler has to save and
    // restore it; these checks pin both ends.
    QCOMPARE(editor.SelStart(), 7);
    QCOMPARE(editor.SelLength(), 6);
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
    QCOMPARE(editor.SelFontSize(), std::optional<double>(14));
    // The selection is widened to the whole text to show that the rest has the stored font as
    // well, not just the word that was changed.
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
    QCOMPARE(editor.SelFontSize(), std::optional<double>(14));
}

void tst_frmMain::mixedSelectionCountsAsAMatch()
{
    storeAll();
    QVERIFY(load());
    RichTextBox &editor = m_window->visibleEditor();
    editor.setText(QStringLiteral("plain words"));
    // One word in another face: a selection over it and its neighbours has
    // no single face, which counts as a match, so nothing is reformatted.
    QTextCharFormat foreign;
    foreign.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans")});
    QTextCursor elsewhere(editor.widget()->document());
    // The selection must cover the whole text before the format changes, because the check looks
    // at what is selected at that moment. With "words" alone selected, the text would be put back
    // into the stored font.
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    elsewhere.setPosition(6);
    elsewhere.setPosition(11, QTextCursor::KeepAnchor);
    elsewhere.mergeCharFormat(foreign);
    QCOMPARE(editor.SelFontName(), std::nullopt);
    // "words" runs from 6 to 11. It still has the foreign face, which proves that no reformatting
    // took place.
    editor.setSelStart(6);
    editor.setSelLength(5);
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("DejaVu Sans")));
}

void tst_frmMain::closingEmptyWindowStoresGeometry()
{
    QVERIFY(load());
    m_window->move(30, 45);
    m_window->resize(400, 300);
    // The move and resize have to be processed before the frame is read, since closing stores the
    // frame as it stands then.
    QApplication::processEvents();
    const QRect outer = m_window->frameGeometry();
    QVERIFY(m_window->close());
    QVERIFY(m_prompter->asked.isEmpty());
    QVERIFY(appClosing);
    // Geometry is stored in twips, converted back from pixels: at 96 dpi, x = 30 is stored as 450.
    QCOMPARE(storedValue(QStringLiteral("xPos")), QString::number(pixelsToTwipsX(outer.x())));
    QCOMPARE(storedValue(QStringLiteral("yPos")), QString::number(pixelsToTwipsY(outer.y())));
    QCOMPARE(storedValue(QStringLiteral("pgWidth")),
             QString::number(pixelsToTwipsX(outer.width())));
    QCOMPARE(storedValue(QStringLiteral("pgHeight")),
             QString::number(pixelsToTwipsY(outer.height())));
    // This repeats the check with the literal position, so that a window which never moved cannot
    // pass by agreeing with itself.
    QCOMPARE(storedValue(QStringLiteral("xPos")), QString::number(pixelsToTwipsX(30)));
}

void tst_frmMain::cancelledCloseWritesNothing()
{
    storeAll();
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("text"));
    // At 96 dpi, x = 90 would be stored as 1350. Finding 1500 after the cancelled close shows that
    // no geometry is written before the question has been answered.
    m_window->move(90, 90);
    m_prompter->answers = {Answer::Cancel};
    QVERIFY(!m_window->close());
    QCOMPARE(m_prompter->asked, QList<Question>{saveQuestion});
    QVERIFY(m_window->isVisible());
    QVERIFY(!appClosing);
    QCOMPARE(storedValue(QStringLiteral("xPos")), QStringLiteral("1500"));
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("text"));
}

void tst_frmMain::closeWithDismissedSaveAsIsCancelled()
{
    storeAll();
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("unsaved"));
    // No dialog outcome is scripted, so the Save As that follows the Yes counts as dismissed.
    // Nothing is saved, and the close must be called off just as with Cancel.
    m_prompter->answers = {Answer::Yes};
    QVERIFY(!m_window->close());
    QCOMPARE(m_dialog->calls.size(), 1);
    QCOMPARE(m_dialog->calls[0].kind, ScriptedCommonDialog::Kind::Save);
    QVERIFY(m_window->isVisible());
    // The flag has to stay off after a close that was called off, because the window goes on
    // working.
    QVERIFY(!appClosing);
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("unsaved"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(storedValue(QStringLiteral("xPos")), QStringLiteral("1500"));

    // No: the close goes ahead and the text is let go.
    m_prompter->answers = {Answer::No};
    QVERIFY(m_window->close());
    QVERIFY(appClosing);
}

void tst_frmMain::closeClosesTheOtherWindowsInOrder()
{
    QVERIFY(load());
    QStringList log;
    ClosingProbe find(QStringLiteral("find"), log), replace(QStringLiteral("replace"), log),
        about(QStringLiteral("about"), log), spelling(QStringLiteral("spelling"), log);
    // The window gets plain probes in place of its other forms, so that the test sees the order
    // and the moment in which they are closed.
    m_window->frmFind = &find;
    m_window->frmReplace = &replace;
    m_window->frmSpelling = &spelling;
    m_window->frmAbout = &about;   // frmInit never opened
    for (QWidget *w : {static_cast<QWidget *>(&find), static_cast<QWidget *>(&replace),
                       static_cast<QWidget *>(&about), static_cast<QWidget *>(&spelling)})
        w->show();
    QVERIFY(m_window->close());
    // Each entry ends in "closing", so appClosing is set before the first of the other windows is
    // closed. They can rely on it to tell the end of the program from being closed alone.
    QCOMPARE(log, (QStringList{QStringLiteral("find:closing"), QStringLiteral("replace:closing"),
                               QStringLiteral("about:closing"),
                               QStringLiteral("spelling:closing")}));
    QVERIFY(!find.isVisible());
    QVERIFY(!spelling.isVisible());
}

void tst_frmMain::exitRunsTheCloseSteps()
{
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("text"));
    m_prompter->answers = {Answer::Cancel};
    // The action is triggered instead of calling a handler, so its connection is tested too. Exit
    // must go through the same question as closing the window and must respect Cancel.
    m_window->mnuQuit->trigger();
    QCOMPARE(m_prompter->asked, QList<Question>{saveQuestion});
    QVERIFY(m_window->isVisible());
    m_prompter->answers = {Answer::No};
    m_window->mnuQuit->trigger();
    QVERIFY(!m_window->isVisible());
    QVERIFY(appClosing);
}

void tst_frmMain::geometryOutlivesTheRun()
{
    // The geometry alone: the marks off, so that the engine's start and
    // the events its notice lets run stay out of the start-up.
    store().setValue(QStringLiteral("lfCheckAsYouType"), QStringLiteral("0"));
    // With the store otherwise empty, this start still creates or falls back to the default
    // geometry; the moves below replace it.
    QVERIFY(load());
    m_window->move(-50, 70);   // partly off the screen to the left
    m_window->resize(480, 333);
    QApplication::processEvents();
    const QRect before = m_window->frameGeometry();
    QVERIFY(m_window->close());
    // A position left of the screen is negative, at 96 dpi -50 pixels or -750 twips. The sign has
    // to survive being stored as text.
    QVERIFY(storedValue(QStringLiteral("xPos")).startsWith(QLatin1Char('-')));

    // The window is replaced while the folder and the store stay, which is what a second run of
    // the program would find.
    recreate();
    QVERIFY(load());
    QCOMPARE(m_window->frameGeometry(), before);
}

void tst_frmMain::closingMinimizedOrMaximizedStoresNormalGeometry_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("minimized") << int(Qt::WindowMinimized);
    QTest::newRow("maximized") << int(Qt::WindowMaximized);
}

void tst_frmMain::closingMinimizedOrMaximizedStoresNormalGeometry()
{
    QFETCH(int, state);
    QVERIFY(load());
    m_window->move(60, 40);
    m_window->resize(300, 200);
    QApplication::processEvents();
    // The frame is taken while the window is still in its normal state; this is the rectangle that
    // closing has to store, not the full screen or an icon's place.
    const QRect normal = m_window->frameGeometry();
    m_window->setWindowState(Qt::WindowStates(state));
    QApplication::processEvents();
    // This makes sure that the platform really applied the state. Otherwise the test would just
    // repeat the normal case and prove nothing.
    QVERIFY(m_window->windowState() & Qt::WindowStates(state));
    QVERIFY(m_window->close());
    QCOMPARE(storedValue(QStringLiteral("xPos")), QString::number(pixelsToTwipsX(normal.x())));
    QCOMPARE(storedValue(QStringLiteral("yPos")), QString::number(pixelsToTwipsY(normal.y())));
    QCOMPARE(storedValue(QStringLiteral("pgWidth")),
             QString::number(pixelsToTwipsX(normal.width())));
    QCOMPARE(storedValue(QStringLiteral("pgHeight")),
             QString::number(pixelsToTwipsY(normal.height())));
}

void tst_frmMain::wordWrapSwitchMovesTheText()
{
    storeAll();
    QVERIFY(load());
    m_window->visibleEditor().setText(QStringLiteral("a long line"));
    // The handler is called directly here and through the action further down. Triggering a
    // checkable action flips its mark before the handler runs, while a direct call does not, so
    // the handler has to leave the mark matching the editor in both cases.
    m_window->mnuFormatWrap_Click();
    QVERIFY(m_window->txtWrap->Visible());
    QVERIFY(!m_window->txtNoWrap->Visible());
    QVERIFY(m_window->mnuFormatWrap->isChecked());
    QCOMPARE(m_window->txtWrap->Text(), QStringLiteral("a long line"));
    // The text is moved, not copied: the editor that is left must be empty, so that one editor at
    // a time holds the document.
    QCOMPARE(m_window->txtNoWrap->Text(), QString());
    QCOMPARE(m_window->focusWidget(), m_window->txtWrap->widget());
    // The setting is stored by the switch itself, without waiting for the window to close.
    QCOMPARE(storedValue(QStringLiteral("lfWordWrap")), QStringLiteral("1"));
    m_window->mnuFormatWrap->trigger();
    QVERIFY(m_window->txtNoWrap->Visible());
    QVERIFY(!m_window->mnuFormatWrap->isChecked());
    QCOMPARE(m_window->txtNoWrap->Text(), QStringLiteral("a long line"));
    QCOMPARE(m_window->txtWrap->Text(), QString());
    QCOMPARE(storedValue(QStringLiteral("lfWordWrap")), QStringLiteral("0"));
}

namespace {
// Notes the main window's title at every question.
struct TitleProbe : ScriptedPrompter
{
    explicit TitleProbe(Answer answer) : ScriptedPrompter(answer) {}
    Answer ask(const Question &question) override
    {
        // The title is taken before the question is passed on, so it is what the user would see
        // behind the message. Without a window an empty string is noted, which matches none of the
        // expected titles.
        titles << (window ? window->windowTitle() : QString());
        return ScriptedPrompter::ask(question);
    }
    QStringList titles;
    // The probe does not own the window. The pointer is set after both have been created and
    // before Load asks anything.
    const QWidget *window = nullptr;
};
} // namespace

void tst_frmMain::startUpMessagesShowTheDocumentsTitle_data()
{
    QTest::addColumn<QString>("startup");
    QTest::addColumn<bool>("dictionary");
    QTest::addColumn<QString>("title");
    QTest::newRow("a start-up file that is missing")
        << QStringLiteral("missing.txt") << true << QStringLiteral("Untitled - Penwick");
    // The message about the long line appears while the file is still being loaded, so the title
    // must not name the file yet.
    QTest::newRow("a line of millions, shown in pieces")
        << QStringLiteral("giant.txt") << true << QStringLiteral("Untitled - Penwick");
    // Without a dictionary the engine asks its questions, and by then the document is open, so
    // they must appear under its name.
    QTest::newRow("the first-run questions of the engine")
        << QStringLiteral("small.txt") << false << QStringLiteral("small.txt - Penwick");
}

void tst_frmMain::startUpMessagesShowTheDocumentsTitle()
{
    QFETCH(QString, startup);
    QFETCH(bool, dictionary);
    QFETCH(QString, title);
    // This test needs a prompter of another type, which the shared m_main cannot provide, so it
    // builds a complete set of its own, with No as the answer to everything.
    ScriptedMainWindow<TitleProbe> main{Answer::No, QStringLiteral("dictionary")};
    QVERIFY(main.newFolder());
    QVERIFY(QDir(main.dir->path()).mkdir(QStringLiteral("dictionary")));
    if (dictionary)
        QVERIFY(writeFile(main.path(QStringLiteral("dictionary/Dictionary.db")),
                          encoded(wordFile({QStringLiteral("dictionary")}))));
    // The file is a single line of 1,200,000 characters without a line break.
    QVERIFY(writeFile(main.path(QStringLiteral("giant.txt")), QByteArray(1200000, 'x')));
    QVERIFY(writeFile(main.path(QStringLiteral("small.txt")), QByteArray("text")));
    main.recreate();
    main.prompter->window = main.window.get();
    QVERIFY(main.window->Load(main.path(startup)));
    // The loop below would pass on an empty list, so there must be proof that something was asked.
    QVERIFY(!main.prompter->titles.isEmpty());
    for (const QString &seen : std::as_const(main.prompter->titles))
        QCOMPARE(seen, title);
    main.clear();
}

// The class with Q_OBJECT is defined in a source file and not in a header, so its generated moc
// code has to be included here, after the definition; without it the program would not link.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
