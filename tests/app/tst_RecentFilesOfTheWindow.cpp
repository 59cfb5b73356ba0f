// SPDX-License-Identifier: GPL-3.0-or-later
// The window records every file it opens or saves in the desktop's list of
// recent files, and none that it could not open or save.

#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/RichTextBox.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Opens and saves files through the window and then reads the desktop's recent files list from
// disk to see which ones were recorded. Each test points XDG_DATA_HOME at a temporary folder
// before the window is made, so the user's own list is neither read nor changed. Files are looked
// up by their encoded URL.
class tst_RecentFilesOfTheWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openedAndSavedFilesAreListed();
    void aFileThatCouldNotBeOpenedIsNotListed();

private:
    QByteArray list() const;
    // Percent-encoded as in the list: "opened file.txt" ends in opened%20file.txt.
    static QByteArray href(const QString &path) { return QUrl::fromLocalFile(path).toEncoded(); }

    std::unique_ptr<ScriptedMainWindow<>> m_main;
    std::unique_ptr<QTemporaryDir> m_data;
};

void tst_RecentFilesOfTheWindow::init()
{
    // The list lives in the data folder: one of this test's own.
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    storeSettings({});
    m_main->recreate();
    QVERIFY(m_main->window->Load(QString()));
}

void tst_RecentFilesOfTheWindow::cleanup()
{
    // The window goes first, while the data folder still exists.
    m_main.reset();
    m_data.reset();
}

QByteArray tst_RecentFilesOfTheWindow::list() const
{
    // Read anew on each call. A list not yet written gives empty bytes, so a check that something
    // is absent passes then too.
    QFile file(m_data->filePath(QStringLiteral("recently-used.xbel")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_RecentFilesOfTheWindow::openedAndSavedFilesAreListed()
{
    const QString opened = m_main->path(QStringLiteral("opened file.txt"));
    const QString saved = m_main->path(QStringLiteral("saved.txt"));
    QVERIFY(writeFile(opened, "some text\r\n"));

    m_main->dialog->outcomes = {chosenFile(opened)};
    m_main->window->mnuFileOpt_Click(20);
    QCOMPARE(m_main->window->currentPath, opened);
    // The quotes make the whole address match, not just the start of a longer one; on failure the
    // list is printed.
    QVERIFY2(list().contains("href=\"" + href(opened) + '"'), list().constData());
    QVERIFY(!list().contains(href(saved)));

    m_main->dialog->outcomes = {chosenFile(saved)};
    m_main->window->currentPath.clear();
    m_main->window->mnuFileOpt_Click(40);
    QVERIFY(QFile::exists(saved));
    QVERIFY2(list().contains("href=\"" + href(saved) + '"'), list().constData());
    // Recording the second file must keep the first.
    QVERIFY(list().contains(href(opened)));
}

void tst_RecentFilesOfTheWindow::aFileThatCouldNotBeOpenedIsNotListed()
{
    const QString missing = m_main->path(QStringLiteral("missing.txt"));
    // The file is never created, so opening it has to fail.
    QVERIFY(!m_main->window->OpenFile(missing));
    QVERIFY(!list().contains(href(missing)));
}

QTEST_MAIN(tst_RecentFilesOfTheWindow)
#include "tst_RecentFilesOfTheWindow.moc"
