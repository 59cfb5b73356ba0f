// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"

#include "app/FileDialogFolder.h"
#include "app/FileDrop.h"
#include "app/NotTextNotice.h"
#include "app/Utf8FileOnThreads.h"
#include "app/frmAbout.h"
#include "app/RecoveryKeeper.h"
#include "edit/EditCommands.h"
#include "edit/FontCommand.h"
#include "edit/PrintCommands.h"
#include "edit/TimeDate.h"
#include "dictionary/DictionaryLocation.h"
#include "dictionary/frmInit.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/Services.h"
#include "spell/SpellingEntries.h"
#include "spell/frmSpelling.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/QtCommonDialog.h"
#include "platform/QtPrompter.h"
#include "platform/QtUrlOpener.h"
#include "platform/OutOfMemory.h"
#include "platform/RecentFiles.h"
#include "platform/RichTextBox.h"
#include "platform/FreeOnPool.h"
#include "platform/RuntimeError.h"
#include "platform/Stretches.h"
#include "platform/Twips.h"
#include "platform/TwipsGeometry.h"
#include "platform/WholeFile.h"
#include "settings/WindowFit.h"
#include "search/SearchEngine.h"
#include "search/frmFind.h"
#include "search/frmReplace.h"
#include "settings/basRegistry.h"
#include "settings/CheckAsYouType.h"
#include "spell/TypingCheck.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

#include <limits>
#include <utility>

namespace {

// Translated where it is used: the translator is installed after this is made.
const char *const fileFilter = QT_TRANSLATE_NOOP("frmMain", "Text Documents|*.txt|All Files (*.*)|*.*");
constexpr int fileDialogFlags = 6;   // ask before overwriting, hide read-only

// Base font of both editors; the stored face and size take over through
// the change handling as soon as there is text.
const RichTextBox::FontSpec editorBaseFont{QStringLiteral("Courier"), 9.75, false, false};

// The right margin that keeps txtNoWrap from ever wrapping.
constexpr int noWrapMarginTwips = 5000000;

const char *const indexProperty = "index";

// The editor counts positions in 32 bits, with a line break counting 2.
constexpr qint64 maxDocumentBytes = std::numeric_limits<qint32>::max() / 2;

} // namespace

struct frmMain::QtParts
{
    explicit QtParts(QWidget *window) : prompter(window), dialog(window)
    {
        // The print dialog configures the printer that Print then uses.
        dialog.setPrinter(printer.qprinter());
    }
    Platform platform() { return {prompter, dialog, urls, printer}; }

    QtPrompter prompter;
    QtCommonDialog dialog;
    QtUrlOpener urls;
    QtPrinter printer;
};

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), m_qt(std::make_unique<QtParts>(this)), m_platform(m_qt->platform()),
      m_dictionary(std::make_unique<Dictionary>()), m_recoveryFolder(defaultRecoveryFolder())
{
    build();
}

frmMain::frmMain(const Platform &platform, QWidget *parent)
    : QMainWindow(parent), m_platform(platform), m_dictionary(std::make_unique<Dictionary>())
{
    build();
}

void frmMain::build()
{
    setObjectName(QStringLiteral("frmMain"));
    // The title it was created with, shown until start-up sets the real one.
    setWindowTitle(tr("(filename) - Penwick"));
    setCentralWidget(new QWidget(this));
    centralWidget()->installEventFilter(this);
    installEventFilter(this);   // the frame, once the window manager adds it
    createMenus();
    createEditors();
    // Ctrl+A is Select All's, not the editor's own.
    new MenuShortcutKeeper({mnuEditSelAll->shortcut()}, {txtWrap->widget(), txtNoWrap->widget()},
                           this);
    new FileDrop({txtWrap->widget(), txtNoWrap->widget()},
                 [this](const QString &path) { openDroppedFile(path); }, this);
    m_search = std::make_unique<SearchEngine>(*txtWrap, *txtNoWrap);
    m_typingCheck = std::make_unique<TypingCheck>(TypingCheck::Context{
        *m_dictionary,
        [this] { return mnuSpellCheck_AsYouType->isChecked() && engineInitialized == 1; },
        [this] { return dictionaryHost(); },
        m_platform.prompter,
    });
    m_typingCheck->watch(*txtWrap);
    m_typingCheck->watch(*txtNoWrap);
}

frmMain::~frmMain() = default;

void frmMain::startRecovery()
{
    if (m_recoveryFolder.isEmpty() || m_recovery)
        return;
    m_recovery = std::make_unique<RecoveryKeeper>(
        m_recoveryFolder,
        RecoveryKeeper::Context{
            m_platform.prompter,
            [this]() -> RichTextBox & { return visibleEditor(); },
            // The path, the encoding and the line end the next Save writes.
            [this] {
                return RecoveryDocument{currentPath, m_encoding,
                                        lineEnd == LineEnd::Lf ? QStringLiteral("\n")
                                                               : QStringLiteral("\r\n")};
            },
            [this](const RecoveryCopy &copy) {
                visibleEditor().setText(copy.text);
                currentPath = copy.document.path;
                currentFile = currentPath.isEmpty() ? QString() : fileNamePart(currentPath);
                setWindowTitle(windowTitleFor(currentFile));
                m_encoding = copy.document.encoding;
                lineEnd = copy.document.lineEnd == QLatin1String("\n") ? LineEnd::Lf : LineEnd::CrLf;
            },
        });
    m_recovery->watch(*txtWrap);
    m_recovery->watch(*txtNoWrap);
}

void frmMain::createEditors()
{
    QWidget *client = centralWidget();
    txtWrap = new RichTextBox(client);
    txtWrap->setObjectName(QStringLiteral("txtWrap"));
    txtWrap->widget()->setObjectName(QStringLiteral("txtWrap"));
    txtWrap->setScrollBars(RichTextBox::ScrollBars::Vertical);
    txtWrap->setRightMargin(0);

    txtNoWrap = new RichTextBox(client);
    txtNoWrap->setObjectName(QStringLiteral("txtNoWrap"));
    txtNoWrap->widget()->setObjectName(QStringLiteral("txtNoWrap"));
    txtNoWrap->setScrollBars(RichTextBox::ScrollBars::Both);
    txtNoWrap->setRightMargin(noWrapMarginTwips);

    for (RichTextBox *editor : {txtWrap, txtNoWrap}) {
        editor->setFont(editorBaseFont);
        editor->setVisible(false);
        connect(editor, &RichTextBox::Change, this, [this, editor] { editorChanged(*editor); });
    }
}

void frmMain::createMenus()
{
    const auto item = [this](QMenu *menu, const char *name, const QString &caption,
                             const QKeySequence &shortcut = {}, int index = -1) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        if (index >= 0)
            action->setProperty(indexProperty, index);
        return action;
    };
    const auto menu = [this](const char *name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    const auto separator = [](QMenu *m, const char *name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };

    mnuFile = menu("mnuFile", tr("&File"));
    const struct { int index; QString caption; QKeySequence shortcut; } fileItems[] = {
        {10, tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)},
        {20, tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {30, tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {40, tr("Save &As..."), QKeySequence(Qt::Key_F12)},
    };
    for (const auto &f : fileItems) {
        QAction *a = item(mnuFile, "mnuFileOpt", f.caption, f.shortcut, f.index);
        connect(a, &QAction::triggered, this, [this, i = f.index] { mnuFileOpt_Click(i); });
    }
    separator(mnuFile, "mnuFileSep1");
    QAction *setup = item(mnuFile, "mnuFilePrintOpt", tr("Page Se&tup..."), {}, 10);
    connect(setup, &QAction::triggered, this, [this] { mnuFilePrintOpt_Click(10); });
    QAction *print = item(mnuFile, "mnuFilePrintOpt", tr("&Print"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), 20);
    connect(print, &QAction::triggered, this, [this] { mnuFilePrintOpt_Click(20); });
    separator(mnuFile, "mnuFileSep2");
    mnuQuit = item(mnuFile, "mnuQuit", tr("E&xit"));
    connect(mnuQuit, &QAction::triggered, this, &frmMain::mnuQuit_Click);

    mnuEdit = menu("mnuEdit", tr("&Edit"));
    mnuEditUndo = item(mnuEdit, "mnuEditUndo", tr("&Undo"));
    connect(mnuEditUndo, &QAction::triggered, this, &frmMain::mnuEditUndo_Click);
    separator(mnuEdit, "mnuEditSep1");
    const struct { int index; QString caption; } clipItems[] = {
        {10, tr("Cu&t")}, {20, tr("&Copy")}, {30, tr("&Paste")},
    };
    for (const auto &c : clipItems) {
        QAction *a = item(mnuEdit, "mnuEditClip", c.caption, {}, c.index);
        connect(a, &QAction::triggered, this, [this, i = c.index] { mnuEditClip_Click(i); });
    }
    separator(mnuEdit, "mnuEditSep2");
    QAction *find = item(mnuEdit, "mnuEditFind", tr("&Find..."),
                         QKeySequence(Qt::CTRL | Qt::Key_F), 10);
    connect(find, &QAction::triggered, this, [this] { mnuEditFind_Click(10); });
    QAction *findNext = item(mnuEdit, "mnuEditFind", tr("Find &Next"),
                             QKeySequence(Qt::Key_F3), 20);
    findNext->setEnabled(false);   // until there is something to find again
    connect(findNext, &QAction::triggered, this, [this] { mnuEditFind_Click(20); });
    mnuEditReplace = item(mnuEdit, "mnuEditReplace", tr("&Replace..."),
                          QKeySequence(Qt::CTRL | Qt::Key_H), 30);
    connect(mnuEditReplace, &QAction::triggered, this, &frmMain::mnuEditReplace_Click);
    separator(mnuEdit, "mnuEditSep3");
    mnuEditSelAll = item(mnuEdit, "mnuEditSelAll", tr("Select &All"),
                         QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(mnuEditSelAll, &QAction::triggered, this, &frmMain::mnuEditSelAll_Click);
    mnuEditTime = item(mnuEdit, "mnuEditTime", tr("Time/&Date"),
                       QKeySequence(Qt::Key_F5));
    connect(mnuEditTime, &QAction::triggered, this, &frmMain::mnuEditTime_Click);

    mnuFormat = menu("mnuFormat", tr("F&ormat"));
    mnuFormatWrap = item(mnuFormat, "mnuFormatWrap", tr("&Word Wrap"));
    mnuFormatWrap->setCheckable(true);
    connect(mnuFormatWrap, &QAction::triggered, this, &frmMain::mnuFormatWrap_Click);
    mnuFormatFont = item(mnuFormat, "mnuFormatFont", tr("Set &Font..."));
    connect(mnuFormatFont, &QAction::triggered, this, &frmMain::mnuFormatFont_Click);

    mnuSpellCheck = menu("mnuSpellCheck", tr("&Spell Check"));
    mnuSpellCheck_Check = item(mnuSpellCheck, "mnuSpellCheck_Check",
                               tr("&Check Spelling"));
    connect(mnuSpellCheck_Check, &QAction::triggered, this, &frmMain::mnuSpellCheck_Check_Click);
    mnuSpellCheck_Initialize = item(mnuSpellCheck, "mnuSpellCheck_Initialize",
                                    tr("&Initialize on Startup"));
    mnuSpellCheck_Initialize->setCheckable(true);
    connect(mnuSpellCheck_Initialize, &QAction::triggered, this,
            &frmMain::mnuSpellCheck_Initialize_Click);
    mnuSpellCheck_AsYouType = item(mnuSpellCheck, "mnuSpellCheck_AsYouType",
                                   tr("Check As You &Type"));
    mnuSpellCheck_AsYouType->setCheckable(true);
    mnuSpellCheck_AsYouType->setChecked(true);
    connect(mnuSpellCheck_AsYouType, &QAction::triggered, this,
            &frmMain::mnuSpellCheck_AsYouType_Click);

    mnuHelp = menu("mnuHelp", tr("&Help"));
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", tr("&About Penwick"));
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
}

QAction *frmMain::arrayItem(const char *name, int index) const
{
    const auto actions = findChildren<QAction *>(QLatin1String(name));
    for (QAction *action : actions) {
        if (action->property(indexProperty).toInt() == index)
            return action;
    }
    return nullptr;
}

QAction *frmMain::mnuFileOpt(int index) const
{
    return arrayItem("mnuFileOpt", index);
}

QAction *frmMain::mnuFilePrintOpt(int index) const
{
    return arrayItem("mnuFilePrintOpt", index);
}

QAction *frmMain::mnuEditClip(int index) const
{
    return arrayItem("mnuEditClip", index);
}

QAction *frmMain::mnuEditFind(int index) const
{
    return arrayItem("mnuEditFind", index);
}

bool frmMain::CallFind(const QString &FindText, const qint16 &FindOptions)
{
    return m_search->CallFind(FindText, FindOptions);
}

bool frmMain::CallReplace(const QString &FindText, const QString &ReplaceText,
                          const qint16 &FindOptions, const bool &All)
{
    return m_search->CallReplace(FindText, ReplaceText, FindOptions, All);
}

RichTextBox &frmMain::visibleEditor() const
{
    return txtWrap->Visible() ? *txtWrap : *txtNoWrap;
}

bool frmMain::LoadSettings()
{
    return LoadSettingsInto(appSettings(), m_platform.prompter);
}

std::unique_ptr<DecodedAhead> frmMain::decodeAhead(const QString &commandLine)
{
    const QString startupPath = commandLine.trimmed();
    if (startupPath.isEmpty())
        return nullptr;
    return std::make_unique<DecodedAhead>(startupPath, maxDocumentBytes);
}

bool frmMain::Load(const QString &commandLine, std::unique_ptr<DecodedAhead> ahead)
{
    // 1. The whole trimmed text is one path; quotes stay.
    const QString startupPath = commandLine.trimmed();
    m_decodedAhead = std::move(ahead);

    // 2.
    appClosing = false;
    engineInitialized = 0;

    // 3.
    if (!LoadSettings()) {
        m_decodedAhead.reset();
        m_settingsFailed = true;
        close();
        return false;
    }
    const AppSettings &s = appSettings();
    // The stored weight and slant are the base font's, so that every
    // document shows the stored font whole: the change handling brings the
    // face and size.
    for (RichTextBox *editor : {txtWrap, txtNoWrap}) {
        editor->setFont({editorBaseFont.Name, editorBaseFont.Size, flagOn(s.lfFontBold),
                         flagOn(s.lfFontItalic)});
    }

    // 4. The client area is laid out once the window is; Resize follows it.
    for (RichTextBox *editor : {txtWrap, txtNoWrap}) {
        editor->setLeft(0);
        editor->setTop(0);
    }
    Resize();

    // 5, 6.
    placeWindow();

    // 7. The window is visible before an editor is shown and focused.
    const bool wrap = flagOn(s.lfWordWrap);
    txtWrap->setVisible(wrap);
    txtWrap->setTabStop(wrap);
    txtNoWrap->setVisible(!wrap);
    txtNoWrap->setTabStop(!wrap);
    visibleEditor().SetFocus();
    mnuFormatWrap->setChecked(wrap);

    // Untitled while the left copies are offered and the start-up file
    // opens: the title the window was created with must not show beside
    // their messages.
    setWindowTitle(windowTitleFor(QString()));

    // Text left unsaved by an editor that died comes back before the
    // start-up file, which then replaces it only as Open would.
    startRecovery();
    const bool restored = m_recovery && m_recovery->offerLeftCopies();

    // 8. A start-up file that cannot be read has been reported by OpenFile;
    // the window then shows an untitled document.
    if (!startupPath.isEmpty() && (!restored || askToSave()) && OpenFile(startupPath)) {
        currentPath = startupPath;
        currentFile = fileNamePart(startupPath);
        setWindowTitle(currentFile + QStringLiteral(" - Penwick"));
    } else if (!restored) {
        setWindowTitle(windowTitleFor(QString()));
    }
    m_decodedAhead.reset();

    mnuSpellCheck_AsYouType->setChecked(readCheckAsYouType());

    // 9. The marks need the running engine: with them on, the engine
    // starts here as Initialize on Startup starts it.
    if (flagOn(s.lfSpellCheck) || mnuSpellCheck_AsYouType->isChecked())
        InitializeEngine();
    if (flagOn(s.lfSpellCheck))
        mnuSpellCheck_Initialize->setChecked(true);
    return true;
}

void frmMain::placeWindow()
{
    const AppSettings &s = appSettings();
    // Before the window shows, its frame is unknown: a usual title bar.
    constexpr int titleBarGuess = 30;
    QList<QRect> screens;
    if (QScreen *first = QGuiApplication::primaryScreen())
        screens << first->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    }
    const QRect stored(twipsToPixelsX(s.xPos), twipsToPixelsY(s.yPos), twipsToPixelsX(s.pgWidth),
                       twipsToPixelsY(s.pgHeight));
    m_placed = fitToScreens(stored.x(), stored.y(), stored.width(), stored.height(), screens,
                            titleBarGuess);
    // A window left where it was placed stores what it was placed from.
    m_placedTwips = {s.xPos, s.yPos, s.pgWidth, s.pgHeight};
    if (m_placed != stored) {
        m_placedTwips = {pixelsToTwipsX(m_placed.x()), pixelsToTwipsY(m_placed.y()),
                         pixelsToTwipsX(m_placed.width()), pixelsToTwipsY(m_placed.height())};
    }
    // move() places the frame; resize() sizes the client area, so the
    // frame's size is taken off once it is known.
    move(m_placed.topLeft());
    resize(m_placed.size());
    m_fitFrame = true;
    show();
    fitFrame();
}

void frmMain::fitFrame()
{
    // Under X11 the window manager frames the window some time after
    // show(); until then the frame reads as the client area, and a size
    // taken off then would make the window grow at every start.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (!m_fitFrame || frame == client)
        return;
    m_fitFrame = false;
    const QSize margins = frame.size() - client.size();
    resize(qMax(1, m_placed.width() - margins.width()), qMax(1, m_placed.height() - margins.height()));
    if (frame.topLeft() != m_placed.topLeft())
        move(m_placed.topLeft());
}

void frmMain::Resize()
{
    const QSize client = centralWidget()->size();
    const int width = pixelsToTwipsX(client.width());
    const int height = pixelsToTwipsY(client.height());
    txtNoWrap->setWidth(width);
    txtNoWrap->setHeight(height);
    txtWrap->setWidth(width);
    txtWrap->setHeight(height);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Resize();
    if (watched == this && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        fitFrame();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A start-up that failed on the settings leaves without a question and
    // without touching the store again.
    if (m_settingsFailed || QueryUnload())
        event->accept();
    else
        event->ignore();
}

bool frmMain::QueryUnload()
{
    if (!askToSave())
        return false;

    appClosing = true;
    if (m_recovery)
        m_recovery->closedCleanly();
    storeWindowGeometry();
    SaveWindowSettings(appSettings());

    for (const QPointer<QWidget> &window : {frmFind, frmReplace, frmAbout, frmSpelling, frmInit}) {
        if (window)
            window->close();
    }
    return true;
}

void frmMain::storeWindowGeometry()
{
    QRect outer = frameGeometry();
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Where a minimized window reports itself says nothing about where
        // the user left it: store the size and place it will be restored to.
        const QRect client = geometry();
        const QRect normal = normalGeometry();
        if (normal.isValid()) {
            outer = normal.adjusted(frameGeometry().left() - client.left(),
                                    frameGeometry().top() - client.top(),
                                    frameGeometry().right() - client.right(),
                                    frameGeometry().bottom() - client.bottom());
        }
    }
    AppSettings &s = appSettings();
    if (outer == m_placed) {
        // Where it was placed: the values it was placed from, exactly,
        // also those that a pixel does not hold to the twip.
        s.xPos = m_placedTwips.xPos;
        s.yPos = m_placedTwips.yPos;
        s.pgWidth = m_placedTwips.pgWidth;
        s.pgHeight = m_placedTwips.pgHeight;
        return;
    }
    s.xPos = pixelsToTwipsX(outer.x());
    s.yPos = pixelsToTwipsY(outer.y());
    s.pgHeight = pixelsToTwipsY(outer.height());
    s.pgWidth = pixelsToTwipsX(outer.width());
}

bool frmMain::askToSave()
{
    if (visibleEditor().textLength() == 0)
        return true;
    const Answer answer = m_platform.prompter.ask(
        {tr("Save changes to Document?"), QStringLiteral("Penwick"),
         Buttons::YesNoCancel, Icon::Exclamation});
    switch (answer) {
    case Answer::No:
        return true;
    case Answer::Yes:
        // Nothing saved (the dialog dismissed or the write failed): the
        // command that asked stops, so the text is not thrown away.
        return SavePrompt();
    case Answer::Cancel:
    case Answer::OK:
        break;
    }
    return false;
}

void frmMain::mnuFileOpt_Click(int index)
{
    switch (index) {
    case 10: // New
        if (!askToSave())
            return;
        setWindowTitle(windowTitleFor(QString()));
        visibleEditor().setText(QString());
        currentFile.clear();
        currentPath.clear();
        m_encoding = DocumentEncoding::System;
        lineEnd = LineEnd::CrLf;
        if (m_recovery)
            m_recovery->documentReplaced(QString());
        return;
    case 20: { // Open
        if (!askToSave())
            return;
        CommonDialog &dlg = setUpFileDialog(tr("Open"));
        dlg.ShowOpen();
        if (dlg.FileName.isEmpty())
            return;
        if (!OpenFile(dlg.FileName))
            return;
        currentPath = dlg.FileName;
        currentFile = dlg.FileTitle;
        setWindowTitle(currentFile + QStringLiteral(" - Penwick"));
        return;
    }
    case 30: // Save
    case 40: // Save As: writes to the known path as well
        SavePrompt();
        return;
    default:
        return;
    }
}

// As Open does once the file is chosen.
void frmMain::openDroppedFile(const QString &path)
{
    if (!askToSave() || !OpenFile(path))
        return;
    currentPath = path;
    currentFile = fileNamePart(path);
    setWindowTitle(currentFile + QStringLiteral(" - Penwick"));
}

// Open and Save As set the dialog up afresh: an empty FileName after it
// means that no file was chosen.
CommonDialog &frmMain::setUpFileDialog(const QString &title)
{
    CommonDialog &dlg = m_platform.dialog;
    dlg.FileName.clear();
    dlg.DialogTitle = title;
    dlg.Flags = fileDialogFlags;
    dlg.Filter = tr(fileFilter);
    dlg.InitDir = fileDialogFolder(currentPath, m_lastFolder);
    return dlg;
}

bool frmMain::SavePrompt()
{
    if (!currentPath.isEmpty())
        return SaveFile(currentPath);

    CommonDialog &dlg = setUpFileDialog(tr("Save As"));
    dlg.ShowSave();
    if (dlg.FileName.isEmpty())
        return false;
    if (!SaveFile(dlg.FileName))
        return false;
    currentPath = dlg.FileName;
    currentFile = dlg.FileTitle;
    setWindowTitle(currentFile + QStringLiteral(" - Penwick"));
    return true;
}

bool frmMain::OpenFile(const QString &fileToOpen)
{
    DecodedDocument document;
    // Without its text, once taken: what the decode found out on the way.
    std::optional<Utf8FileText> utf8;
    try {
        // A large file of UTF-8 is decoded straight from the file (at
        // start-up, from the program's start on); any other is read whole,
        // then decoded from its bytes.
        utf8 = m_decodedAhead ? m_decodedAhead->read(fileToOpen)
                              : readUtf8FileOnThreads(fileToOpen, maxDocumentBytes);
        if (utf8) {
            document = {std::exchange(utf8->text, QString()), DocumentEncoding::System};
        } else {
            QByteArray bytes;
            QString reason;
            if (!readWholeFile(fileToOpen, bytes, reason, maxDocumentBytes)) {
                //: Fills "The file ... could not be %2."
                reportFileError(tr("opened"), fileToOpen, reason);
                return false;
            }
            document = decodeDocument(bytes);
            // A gigabyte's pages took a fifth of a second to free.
            if (bytes.size() >= stretches::fromSize)
                freeOnPool(std::move(bytes));
        }
    } catch (const std::bad_alloc &) {
        document.problem = outOfMemoryError().Description;
    }
    if (!document.problem.isEmpty()) {
        reportFileError(tr("opened"), fileToOpen, document.problem);
        return false;
    }
    m_encoding = document.encoding;
    lineEnd = lineEndOf(document.text);
    m_lastFolder = folderOf(fileToOpen);
    // The stored face and size go to the editor's whole-text font before
    // the text arrives, the same way for every size of file: a large text
    // is then laid out once, and the change handling finds them in place.
    RichTextBox &editor = visibleEditor();
    const AppSettings &s = appSettings();
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    if (editor.SelFontSize() != double(s.lfFontSize))
        editor.setSelFontSize(s.lfFontSize);
    if (editor.SelFontName() != s.lfFontFace)
        editor.setSelFontName(s.lfFontFace);
    const std::optional<Question> notice =
            notTextNotice(fileToOpen, utf8 ? utf8->holdsNul : holdsNul(document.text));
    // Kept for the recovery copy's comparison: the editor takes the text.
    const QString opened = m_recovery ? document.text : QString();
    try {
        // Changes nothing when memory runs out.
        QString text = std::exchange(document.text, QString());
        if (utf8)
            editor.setText(text, utf8->lines);
        else
            editor.setText(text);
    } catch (const std::bad_alloc &) {
        reportFileError(tr("opened"), fileToOpen, outOfMemoryError().Description);
        return false;
    }
    if (m_recovery)
        m_recovery->documentReplaced(opened);
    if (notice)
        m_platform.prompter.ask(*notice);
    if (editor.ReadOnly()) {
        m_platform.prompter.ask(
            {tr("The file \"%1\" has a line of more than a million characters. "
                            "It is shown in pieces and cannot be edited here; saving keeps "
                            "its text as it is.")
                 .arg(QDir::toNativeSeparators(fileToOpen)),
             QStringLiteral("Penwick"), Buttons::OK, Icon::Information});
    }
    recordRecentFile(fileToOpen);
    return true;
}

bool frmMain::SaveFile(const QString &fileToSave)
{
    QString reason;
    try {
        // Read afresh, never mended from the kept copy: what reaches the
        // file is what the widget holds.
        const QString text = visibleEditor().freshText();
        const EncodedDocument encoded = encodeDocument(textToSave(text, lineEnd), m_encoding);
        if (replaceWholeFile(fileToSave, encoded.bytes, reason)) {
            m_encoding = encoded.encoding;
            m_lastFolder = folderOf(fileToSave);
            recordRecentFile(fileToSave);
            if (m_recovery)
                m_recovery->saved(text);
            return true;
        }
    } catch (const std::bad_alloc &) {
        reason = outOfMemoryError().Description;
    }
    //: Fills "The file ... could not be %2."
    reportFileError(tr("saved"), fileToSave, reason);
    return false;
}

// The desktop's list of recent files is a convenience: one that cannot be
// written is left as it is, without a message.
void frmMain::recordRecentFile(const QString &path)
{
    RecentFiles().record(path);
}

void frmMain::reportFileError(const QString &what, const QString &path, const QString &reason)
{
    m_platform.prompter.ask(
        {tr("The file \"%1\" could not be %2.\n%3")
             .arg(QDir::toNativeSeparators(path), what, reason),
         tr("Error"), Buttons::OK, Icon::Critical});
}

void frmMain::editorChanged(RichTextBox &editor)
{
    const AppSettings &s = appSettings();
    // An empty selection answers from the caret's format, so typing into a
    // text that already has the stored face and size costs next to nothing.
    const std::optional<QString> face = editor.SelFontName();
    const std::optional<double> size = editor.SelFontSize();
    const bool faceMatches = !face || *face == s.lfFontFace;
    const bool sizeMatches = !size || *size == double(s.lfFontSize);
    if (faceMatches && sizeMatches)
        return;
    // The nested run from Text = Text below must find the font in place. An
    // editor that could not keep it would recurse without end, so a second
    // level does not start the work again.
    if (m_changeDepth > 0)
        return;
    ++m_changeDepth;
    const qint32 start = editor.SelStart();
    const qint32 length = editor.SelLength();
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    editor.setSelFontSize(s.lfFontSize);
    editor.setSelFontName(s.lfFontFace);
    editor.setText(editor.freshText());
    editor.setSelStart(start);
    editor.setSelLength(length);
    --m_changeDepth;
}

void frmMain::mnuQuit_Click()
{
    close();
}

void frmMain::mnuFormatWrap_Click()
{
    const bool wrap = !txtWrap->Visible();
    mnuFormatWrap->setChecked(wrap);
    txtWrap->setVisible(!txtWrap->Visible());
    txtNoWrap->setVisible(!txtNoWrap->Visible());
    RichTextBox *emptied = nullptr;
    QString value;
    try {
        if (txtWrap->Visible()) {
            txtWrap->SetFocus();
            txtWrap->setText(txtNoWrap->freshText());
            emptied = txtNoWrap;
            value = QStringLiteral("1");
        } else {
            txtNoWrap->SetFocus();
            txtNoWrap->setText(txtWrap->freshText());
            emptied = txtWrap;
            value = QStringLiteral("0");
        }
    } catch (const std::bad_alloc &) {
        // setText changed nothing: the text is still in the editor shown
        // before, which is shown again.
        mnuFormatWrap->setChecked(!wrap);
        txtWrap->setVisible(!wrap);
        txtNoWrap->setVisible(wrap);
        visibleEditor().SetFocus();
        m_platform.prompter.ask(outOfMemoryQuestion());
        return;
    }
    emptied->setText(QString());
    // A store that cannot be written keeps the switch for this run only.
    WriteSetting(settingPath(QStringLiteral("lfWordWrap")), value);
}

QString frmMain::dictionaryFolderPath() const
{
    // Found once: finding it may copy the installed dictionary into the
    // user's data folder.
    if (m_dictionaryFolder.isEmpty())
        m_dictionaryFolder = dictionaryFolder(Services::programFolder());
    return m_dictionaryFolder;
}

DictionaryHost frmMain::dictionaryHost() const
{
    return {m_platform.prompter, m_platform.urls, dictionaryFolderPath()};
}

void frmMain::InitializeEngine()
{
    if (engineInitialized != 0)
        return;

    auto *notice = qobject_cast<::frmInit *>(frmInit.data());
    if (!notice) {
        notice = new ::frmInit(this);
        frmInit = notice;
    }
    centreOn(*notice, *this);
    notice->show();
    const Services::MousePointer pointer = Services::mousePointer();
    Services::setMousePointer(Services::MousePointer::Hourglass);
    // Once, so that the notice is drawn before the work blocks the window.
    Services::doEvents();

    bool started = false;
    try {
        started = OpenDictionary(*m_dictionary, QString(), true, QByteArrayLiteral("\r\n"),
                                 dictionaryHost());
    } catch (const std::exception &failure) {
        // OpenDictionary settles its own failures; what is left (memory
        // running out) ends the start like any other failure.
        m_platform.prompter.ask({failureDescription(failure), tr("Error"),
                                 Buttons::OK, Icon::Critical});
    }
    if (started) {
        engineInitialized = 1;
        // Under the hourglass, so that choosing the first entry is quick;
        // when memory runs out they are prepared at their first use.
        withinMemory(m_platform.prompter, [this] { prepareSuggestions(*m_dictionary); });
        m_typingCheck->dictionaryChanged();
    } else {
        m_platform.prompter.ask({tr("Could not initialize spell checker dictionary."),
                                 tr("Error"), Buttons::OK, Icon::Critical});
        notice->close();
        // The whole menu, with its two commands, for the rest of the run.
        mnuSpellCheck->menuAction()->setEnabled(false);
        mnuSpellCheck_Check->setEnabled(false);
        mnuSpellCheck_Initialize->setEnabled(false);
        mnuSpellCheck_AsYouType->setEnabled(false);
    }
    if (notice->isVisible())
        notice->close();
    Services::setMousePointer(pointer);
}

void frmMain::mnuFilePrintOpt_Click(int index)
{
    printCommand(index, {m_platform.dialog, m_platform.printer, m_platform.prompter, *txtWrap,
                         *txtNoWrap, currentPath});
}

void frmMain::mnuEditUndo_Click()
{
    EditCommands::undo(*txtWrap, *txtNoWrap);
}

void frmMain::mnuEditClip_Click(int index)
{
    EditCommands::clip(index, *txtWrap, *txtNoWrap);
}

// Created on first use, without an owner window; it lives, hidden or shown,
// as long as the main window.
template <class Dialog>
void frmMain::showSearchDialog(QPointer<QWidget> &window)
{
    auto *dialog = qobject_cast<Dialog *>(window.data());
    if (!dialog) {
        dialog = new Dialog(SearchDialog::Shared{*m_search, findState, m_platform.prompter,
                                                 mnuEditFind(20), appClosing});
        connect(this, &QObject::destroyed, dialog, [dialog] { delete dialog; });
        window = dialog;
    }
    dialog->showOver(*this);
}

void frmMain::mnuEditFind_Click(int index)
{
    switch (index) {
    case 10:
        showSearchDialog<::frmFind>(frmFind);
        return;
    case 20: // when nothing is found nothing happens
        CallFind(findState.lastFindText, findState.lastFindOptions);
        return;
    default:
        return;
    }
}

void frmMain::mnuEditReplace_Click()
{
    showSearchDialog<::frmReplace>(frmReplace);
}

void frmMain::mnuEditSelAll_Click()
{
    EditCommands::selectAll(*txtWrap, *txtNoWrap);
}

void frmMain::mnuEditTime_Click()
{
    SystemClock systemClock;
    EditCommands::insertTimeDate(*txtWrap, *txtNoWrap, clock ? *clock : systemClock, locale);
}

void frmMain::mnuFormatFont_Click()
{
    setFontCommand(m_platform.dialog, appSettings(), *txtWrap, *txtNoWrap, WriteSetting);
}

::frmSpelling &frmMain::spellingDialog()
{
    if (auto *existing = qobject_cast<::frmSpelling *>(frmSpelling.data()))
        return *existing;
    const SpellingContext context{
        [this]() -> RichTextBox & { return visibleEditor(); },
        [this](const QString &text) { CallFind(text, 0); },
        *m_dictionary,
        [this] { return dictionaryHost(); },
        m_platform.prompter,
        [] { return appClosing; },
        [this] { m_typingCheck->dictionaryChanged(); },
        [this](const QString &word) { m_typingCheck->ignoreWord(word); },
    };
    auto *dialog = new ::frmSpelling(context, this);
    frmSpelling = dialog;
    return *dialog;
}

void frmMain::mnuSpellCheck_Check_Click()
{
    // The check runs whether or not the engine could start.
    InitializeEngine();
    ::frmSpelling &dialog = spellingDialog();
    centreOn(dialog, *this);
    dialog.CheckDocument(visibleEditor().Text());
}

void frmMain::mnuSpellCheck_Initialize_Click()
{
    // The action has flipped its check mark before triggered is emitted.
    const bool on = mnuSpellCheck_Initialize->isChecked();
    appSettings().lfSpellCheck = on ? 1 : 0;
    // A store that cannot be written keeps the choice for this run only.
    WriteSetting(settingPath(QStringLiteral("lfSpellCheck")),
                 on ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmMain::mnuSpellCheck_AsYouType_Click()
{
    // The action has flipped its check mark before triggered is emitted.
    const bool on = mnuSpellCheck_AsYouType->isChecked();
    // A store that cannot be written keeps the choice for this run only.
    writeCheckAsYouType(on);
    if (on)
        InitializeEngine();
    m_typingCheck->refresh();
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout::showFor(this, frmAbout);
}
