// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/SearchDialog.h"

// The Replace dialog: Find Next as in the Find dialog, Replace for the
// selected occurrence and Replace All, each ending with a message when no
// occurrence is left.
class frmReplace : public SearchDialog
{
    Q_OBJECT

public:
    explicit frmReplace(const Shared &shared);

    QLineEdit *txtReplace = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QLabel *Label2 = nullptr;

public slots:
    void txtFind_Change();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();

private:
    void storeReplacement();
};
