// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class Clock;
class QLocale;
class QWidget;
class RichTextBox;

// The Edit menu's commands on the main window's two editors, of which one
// is visible: each acts on txtWrap when it is visible and on txtNoWrap when
// it is.
namespace EditCommands {

// Undo: the visible editor gets the focus and Ctrl+Z is queued to it. The
// editor's own key handling undoes once the menu handler has returned.
void undo(RichTextBox &txtWrap, RichTextBox &txtNoWrap);

// 10 Cut (Ctrl+X), 20 Copy (Ctrl+C), 30 Paste (Ctrl+V): the visible editor
// gets the focus and the key is queued to it, as for Undo. Any other index
// only gives the focus.
void clip(int index, RichTextBox &txtWrap, RichTextBox &txtNoWrap);

// Select All: the focus, then the whole text selected from 0.
void selectAll(RichTextBox &txtWrap, RichTextBox &txtNoWrap);

// Time/Date: the stamp (the time read first, then the date) inserted at the
// start of the selection as one edit that Undo takes back, the caret just
// after it; a selected text follows the stamp and stays.
void insertTimeDate(RichTextBox &txtWrap, RichTextBox &txtNoWrap, Clock &clock,
                    const QLocale &locale);

} // namespace EditCommands

// Gives the window's menu shortcuts the keys that an editor would otherwise
// keep for itself: the text widget claims Ctrl+A (its own select-all) before
// any shortcut sees it, so the menu's Select All would never run.
class MenuShortcutKeeper : public QObject
{
public:
    MenuShortcutKeeper(const QList<QKeySequence> &keys, const QList<QWidget *> &editors,
                       QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QKeySequence> m_keys;
};
