#pragma once

#include "platform/Prompter.h"

class QWidget;

// Shows each question in a modal QMessageBox over the parent window: the
// text as plain text (never as rich text), the title, the icon and the
// buttons asked for. The first button is the default one. A text longer
// than a box can show is shortened in the middle, its start and end kept.
class QtPrompter : public Prompter
{
public:
    explicit QtPrompter(QWidget *parent = nullptr);

    // A box closed without a button (window manager, Escape where allowed)
    // answers Cancel for Yes/No/Cancel, No for Yes/No and OK for OK.
    Answer ask(const Question &question) override;

private:
    QWidget *m_parent;
};
