// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save As start in the current document's folder, else in the
// last folder a file was opened from or saved to, else in the home folder;
// never in the folder the program was started from.

#include "app/FileDialogFolder.h"
#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <QDir>
#include <QTest>

#include <memory>

class tst_FileDialogFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogsStartInTheDocumentsOrTheLastFolder();
    void startupFileGivesTheFolder();

private:
    // The folder the next Open dialog starts in (the dialog is dismissed).
    QString openStartsIn();
    QString folder(const QString &name) const;

    std::unique_ptr<ScriptedMainWindow<>> m_main;
    QString m_startedIn = QDir::currentPath();
};

void tst_FileDialogFolder::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    storeSettings({});
    m_main->recreate();
    // The program may be started anywhere: here, from the test's folder.
    QVERIFY(QDir::setCurrent(m_main->dir->path()));
}

void tst_FileDialogFolder::cleanup()
{
    QDir::setCurrent(m_startedIn);
    m_main.reset();
}

QString tst_FileDialogFolder::folder(const QString &name) const
{
    const QString path = m_main->path(name);
    return QDir().mkpath(path) ? path : QString();
}

QString tst_FileDialogFolder::openStartsIn()
{
    const qsizetype before = m_main->dialog->calls.size();
    m_main->dialog->outcomes.clear();
    m_main->window->mnuFileOpt_Click(20);
    return m_main->dialog->calls.size() == before + 1 ? m_main->dialog->calls.last().InitDir
                                                      : QStringLiteral("(no dialog)");
}

void tst_FileDialogFolder::dialogsStartInTheDocumentsOrTheLastFolder()
{
    QVERIFY(m_main->window->Load(QString()));
    frmMain &window = *m_main->window;
    QCOMPARE(openStartsIn(), QDir::homePath());

    // Opened from a folder: Open starts there, and so does it after New.
    const QString letters = folder(QStringLiteral("letters"));
    const QString letter = letters + QStringLiteral("/letter.txt");
    QVERIFY(writeFile(letter, QByteArray("dear\r\n")));
    m_main->dialog->outcomes = {chosenFile(letter)};
    window.mnuFileOpt_Click(20);
    QCOMPARE(window.currentPath, letter);
    QCOMPARE(openStartsIn(), letters);
    window.mnuFileOpt_Click(10);
    QCOMPARE(openStartsIn(), letters);

    // A new document saved elsewhere: Save As started in the last folder,
    // and from then on the dialogs start in the new one.
    const QString notes = folder(QStringLiteral("notes"));
    window.visibleEditor().setText(QStringLiteral("note"));
    m_main->dialog->outcomes = {chosenFile(notes + QStringLiteral("/note.txt"))};
    window.mnuFileOpt_Click(40);
    QCOMPARE(m_main->dialog->calls.last().kind, ScriptedCommonDialog::Kind::Save);
    QCOMPARE(m_main->dialog->calls.last().InitDir, letters);
    QCOMPARE(openStartsIn(), notes);

    // The folder gone: the home folder.
    window.mnuFileOpt_Click(10);
    QVERIFY(QDir(notes).removeRecursively());
    QCOMPARE(openStartsIn(), QDir::homePath());
}

void tst_FileDialogFolder::startupFileGivesTheFolder()
{
    const QString drafts = folder(QStringLiteral("drafts"));
    QVERIFY(writeFile(drafts + QStringLiteral("/draft.txt"), QByteArray("draft")));
    QVERIFY(m_main->window->Load(QStringLiteral("drafts/draft.txt")));   // relative to where it started
    QCOMPARE(openStartsIn(), drafts);
    QCOMPARE(fileDialogFolder(QString(), QString()), QDir::homePath());
}

QTEST_MAIN(tst_FileDialogFolder)
#include "tst_FileDialogFolder.moc"
