// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Over the asker's window while it is shown (the focus goes back to it
    // when the box closes), otherwise over the parent window.
    Answer askFor(QWidget &asker, const Question &question) override;

private:
    Answer show(QWidget *over, const Question &question);

    QWidget *m_parent;
};
