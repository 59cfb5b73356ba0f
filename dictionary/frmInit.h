// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QLabel;

// The notice shown while the spell engine starts: a fixed window without
// title-bar buttons, 2130 x 1215 twips, a frame holding one label. Not
// modal; it has no code of its own. A dialog, so that screen readers
// announce it as one, named after its notice.
class frmInit : public QDialog
{
    Q_OBJECT

public:
    explicit frmInit(QWidget *parent = nullptr);

    QFrame *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
};
