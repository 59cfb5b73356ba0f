// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QRadioButton;

// The paper orientation choice behind ShowPrinter with Flags 64. Qt's own
// QPageSetupDialog cannot be used: without a CUPS printer it ignores the
// orientation picked in it.
class PageSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PageSetupDialog(QWidget *parent = nullptr);

    // 1 portrait, 2 landscape; anything else shows portrait.
    void setOrientation(int orientation);
    int orientation() const;

private:
    QRadioButton *m_portrait;   // object name "optPortrait"
    QRadioButton *m_landscape;  // object name "optLandscape"
};
