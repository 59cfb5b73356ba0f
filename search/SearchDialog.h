// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Prompter.h"

#include <QDialog>

#include <initializer_list>

struct FindState;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SearchEngine;

// What the Find and the Replace dialog share: the search text and its two
// options, Find Next, Cancel, and hiding instead of closing while the
// program runs. A dialog has no owner window and is shown modeless.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    // What the main window shares with its dialogs. findNext: its Find Next
    // menu item, enabled after a search that finds something. appClosing:
    // set once the main window's close goes ahead; until then the dialog
    // only hides when asked to close.
    struct Shared
    {
        SearchEngine &engine;
        FindState &state;
        Prompter &prompter;
        QAction *findNext;
        const bool &appClosing;
    };

    // Shows the dialog 3000 twips below and 1000 twips right of the main
    // window's top-left corner, and activates it; also when it is shown.
    void showOver(const QWidget &mainWindow);

    QLabel *Label1 = nullptr;
    QLineEdit *txtFind = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QCheckBox *chkCase = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    void cmdFind_Click();
    void cmdCancel_Click();

protected:
    explicit SearchDialog(const Shared &shared);

    // Outer size and the controls' places in twips, as the dialog's layout
    // gives them; a control whose caption needs more is made wider.
    void setOuterSize(int widthTwips, int heightTwips);
    static void place(QWidget *control, int left, int top, int width, int height);
    // The tab order, first to last.
    void tabOrder(std::initializer_list<QWidget *> controls);

    // FindState from the controls: the search text (its line breaks as the
    // editor keeps them) and the options, built from 0.
    void storeSearch();
    // The end of Replace and Replace All, with how many occurrences the
    // command replaced on a line of its own.
    void reportFinished(qsizetype replaced);

    void closeEvent(QCloseEvent *event) override;
    void reject() override;   // Esc is Cancel

    SearchEngine &m_engine;
    FindState &m_state;
    // The dialog's own boxes: closing one gives the keyboard back here.
    PrompterFor m_prompter;
    QAction *m_findNext;
    const bool &m_appClosing;

private:
    QSize m_outer;
};
