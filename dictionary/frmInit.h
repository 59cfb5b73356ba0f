#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The notice shown while the spell engine starts: a fixed window without
// title-bar buttons, 2130 x 1215 twips, a frame holding one label. Not
// modal; it has no code of its own.
class frmInit : public QWidget
{
    Q_OBJECT

public:
    explicit frmInit(QWidget *parent = nullptr);

    QFrame *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
};
