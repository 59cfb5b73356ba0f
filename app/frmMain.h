// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DecodedAhead.h"
#include "app/DocumentCodec.h"
#include "app/DocumentState.h"
#include "search/FindState.h"

#include <QLocale>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class Clock;
class CommonDialog;
struct Dictionary;
class frmSpelling;
struct DictionaryHost;
class Printer;
class Prompter;
class QAction;
class QMenu;
class RecoveryKeeper;
class RichTextBox;
class SearchEngine;
class TypingCheck;
class UrlOpener;

// The modal parts and services of the window system, given to the window
// so that tests can answer them.
struct Platform
{
    Prompter &prompter;
    CommonDialog &dialog;   // ComDlg: file, font and printer dialogs
    UrlOpener &urls;
    Printer &printer;
};

// Set once the main window's close goes ahead. Until then the secondary
// windows only hide when asked to close.
inline bool appClosing = false;

// The main window: the document in one of two editors, the menu bar, the
// file commands and the settings at start and close. It owns the public
// methods the other windows call back.
class frmMain : public QMainWindow, public DocumentState
{
    Q_OBJECT

public:
    // The program's window, with message boxes, dialogs and the printer over
    // Qt, all parented to it.
    explicit frmMain(QWidget *parent = nullptr);
    // A window on the given platform, as tests build it.
    explicit frmMain(const Platform &platform, QWidget *parent = nullptr);
    ~frmMain() override;

    // Start-up: reads the settings, places and shows the window, picks the
    // editor and opens the start-up file. The command line is the text after
    // the program's name. False when the settings could not be created: the
    // window has been closed without being shown and the program should end.
    // ahead, when given, is the decode decodeAhead started for the same
    // command line; it is let go once the start-up file is open.
    bool Load(const QString &commandLine, std::unique_ptr<DecodedAhead> ahead = nullptr);
    // The start-up file that Load would open, decoded from now on while Qt
    // starts and the window is built.
    static std::unique_ptr<DecodedAhead> decodeAhead(const QString &commandLine);

    // Keeps both editors filling the client area.
    void Resize();

    // Saves to currentPath, or to a file named in the Save As dialog. True
    // when the text was written.
    bool SavePrompt();
    // Replaces the visible editor's text by the file's, and takes the
    // file's encoding and line end for the document. On failure the user is
    // told and the document stays as it was. Leaves currentPath,
    // currentFile and the title alone.
    bool OpenFile(const QString &fileToOpen);
    // Writes the visible editor's text with the document's line end, ended
    // by a line break unless it is empty. On failure the user is told and
    // the file on disk stays as it was.
    bool SaveFile(const QString &fileToSave);

    // Starts the spell engine once per run, behind its notice window. Run
    // by start-up when lfSpellCheck is 1 and by Check Spelling.
    void InitializeEngine();

    // Find and replace in the visible editor (SearchEngine gives the rules);
    // the Find and Replace dialogs and the Spelling dialog call them.
    bool CallFind(const QString &FindText, const qint16 &FindOptions);
    bool CallReplace(const QString &FindText, const QString &ReplaceText,
                     const qint16 &FindOptions, const bool &All);

    // txtWrap when it is visible, otherwise txtNoWrap.
    RichTextBox &visibleEditor() const;

    // The spell engine's dictionary, one for the whole run.
    Dictionary &dictionary() const { return *m_dictionary; }
    // The folder of its Dictionary.db: dictionaryFolder() of the program
    // (beside it in a build, the user's data folder once installed) unless
    // set before the engine starts.
    QString dictionaryFolderPath() const;
    void setDictionaryFolder(const QString &folder) { m_dictionaryFolder = folder; }

    // Where the recovery copies of unsaved text are kept; empty keeps none.
    // The program's window uses the user's state folder, a window built on
    // a given platform none unless set before Load.
    void setRecoveryFolder(const QString &folder) { m_recoveryFolder = folder; }
    RecoveryKeeper *recovery() const { return m_recovery.get(); }

    // The encoding the document is written in; New gives the system page.
    DocumentEncoding documentEncoding() const { return m_encoding; }

    const Platform &platform() const { return m_platform; }

    // The wrong words marked in both editors as the user types.
    TypingCheck &typingCheck() const { return *m_typingCheck; }

    // Items of the menu arrays by their index, nullptr for an unknown index.
    QAction *mnuFileOpt(int index) const;
    QAction *mnuFilePrintOpt(int index) const;
    QAction *mnuEditClip(int index) const;
    QAction *mnuEditFind(int index) const;

    RichTextBox *txtWrap = nullptr;
    RichTextBox *txtNoWrap = nullptr;

    qint16 engineInitialized = 0;
    // The last search of the Find and Replace dialogs, repeated by Find Next.
    FindState findState;

    // What Time/Date reads; tests set their own. The clock is not owned;
    // without one the system's is read.
    Clock *clock = nullptr;
    QLocale locale = QLocale::system();

    QMenu *mnuFile = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuFormat = nullptr;
    QMenu *mnuSpellCheck = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuQuit = nullptr;
    QAction *mnuEditUndo = nullptr;
    QAction *mnuEditReplace = nullptr;
    QAction *mnuEditSelAll = nullptr;
    QAction *mnuEditTime = nullptr;
    QAction *mnuFormatWrap = nullptr;
    QAction *mnuFormatFont = nullptr;
    QAction *mnuSpellCheck_Check = nullptr;
    QAction *mnuSpellCheck_Initialize = nullptr;
    QAction *mnuSpellCheck_AsYouType = nullptr;
    QAction *mnuHelpAbout = nullptr;

    // The secondary windows, created on first use by their commands and
    // closed, in this order, when the main window closes.
    QPointer<QWidget> frmFind;
    QPointer<QWidget> frmReplace;
    QPointer<QWidget> frmAbout;
    QPointer<QWidget> frmSpelling;
    QPointer<QWidget> frmInit;

public slots:
    // 10 New, 20 Open, 30 Save, 40 Save As; other indexes do nothing.
    void mnuFileOpt_Click(int index);
    // 10 Page Setup, 20 Print.
    void mnuFilePrintOpt_Click(int index);
    void mnuQuit_Click();
    void mnuEditUndo_Click();
    // 10 Cut, 20 Copy, 30 Paste.
    void mnuEditClip_Click(int index);
    // 10 Find, 20 Find Next.
    void mnuEditFind_Click(int index);
    void mnuEditReplace_Click();
    void mnuEditSelAll_Click();
    void mnuEditTime_Click();
    void mnuFormatWrap_Click();
    void mnuFormatFont_Click();
    void mnuSpellCheck_Check_Click();
    void mnuSpellCheck_Initialize_Click();
    void mnuSpellCheck_AsYouType_Click();
    void mnuHelpAbout_Click();

protected:
    // QueryUnload: asks to save, stores the geometry, closes the others.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void createEditors();
    bool LoadSettings();
    bool QueryUnload();
    // The save question; false when the asking command must stop.
    bool askToSave();
    CommonDialog &setUpFileDialog(const QString &title);
    // A file dropped on the editor: the save question, then opened.
    void openDroppedFile(const QString &path);
    void editorChanged(RichTextBox &editor);
    // Places the window at the stored geometry, fitted to the screens.
    void placeWindow();
    // Once the frame is known, sizes the window so that the frame has the
    // placed outer size.
    void fitFrame();
    void storeWindowGeometry();
    void reportFileError(const QString &what, const QString &path, const QString &reason);
    void recordRecentFile(const QString &path);
    QAction *arrayItem(const char *name, int index) const;
    template <class Dialog>
    void showSearchDialog(QPointer<QWidget> &window);
    void build();
    void startRecovery();
    DictionaryHost dictionaryHost() const;
    ::frmSpelling &spellingDialog();

    struct QtParts;
    std::unique_ptr<QtParts> m_qt;   // before m_platform, which refers into it
    Platform m_platform;
    std::unique_ptr<SearchEngine> m_search;
    DocumentEncoding m_encoding = DocumentEncoding::System;
    QString m_lastFolder;   // of the last file opened or saved, for the file dialogs
    bool m_settingsFailed = false;
    int m_changeDepth = 0;
    // Where placeWindow put the frame, in pixels, and the stored values
    // that stand for it; whether the frame's size is still to be taken off.
    QRect m_placed;
    struct { qint32 xPos = 0, yPos = 0, pgWidth = 0, pgHeight = 0; } m_placedTwips;
    bool m_fitFrame = false;
    std::unique_ptr<Dictionary> m_dictionary;
    std::unique_ptr<TypingCheck> m_typingCheck;
    mutable QString m_dictionaryFolder;
    QString m_recoveryFolder;
    std::unique_ptr<RecoveryKeeper> m_recovery;
    std::unique_ptr<DecodedAhead> m_decodedAhead;   // during Load only
};
