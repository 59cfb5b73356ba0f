// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The About box: the program's icon and its credits. Shown as an ordinary
// window while the main window is disabled, so it acts as a modal box
// without being one. It has no parent: a child of the main window would be
// disabled with it.
//
// It hides instead of closing until appClosing is set; OK, Enter, Escape
// and the close box all give the main window back.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    // Lives no longer than mainWindow.
    explicit frmAbout(QWidget *mainWindow);

    // Six lines joined by CR LF; the last is eight blanks and the contact
    // address, a build setting (PENWICK_CONTACT_EMAIL).
    static QString credits();

    // The Help menu's command: disables the main window, places the box
    // 1000 twips below and 500 twips right of the main window's top-left
    // corner and shows it.
    static void showFor(QWidget *mainWindow, QPointer<QWidget> &box);

    QLabel *imgIcon;
    QLabel *Label1;
    QPushButton *cmdOK;

public slots:
    void cmdOK_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_main;
};
