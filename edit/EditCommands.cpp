// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/EditCommands.h"

#include "edit/TimeDate.h"
#include "platform/RichTextBox.h"
#include "platform/Services.h"

#include <QKeyEvent>
#include <QWidget>

namespace EditCommands {

namespace {

// Falls back to txtNoWrap without testing it, so clip and selectAll still have a target when
// neither editor is visible; undo and insertTimeDate test both and then do nothing.
RichTextBox &visible(RichTextBox &txtWrap, RichTextBox &txtNoWrap)
{
    return txtWrap.Visible() ? txtWrap : txtNoWrap;
}

// Focus first: the key goes to the widget that holds the focus.
void focusAndSend(RichTextBox &editor, int key)
{
    editor.SetFocus();
    Services::sendKey(key, Qt::ControlModifier);
}

} // namespace

void undo(RichTextBox &txtWrap, RichTextBox &txtNoWrap)
{
    if (txtWrap.Visible())
        focusAndSend(txtWrap, Qt::Key_Z);
    if (txtNoWrap.Visible())
        focusAndSend(txtNoWrap, Qt::Key_Z);
}

void clip(int index, RichTextBox &txtWrap, RichTextBox &txtNoWrap)
{
    RichTextBox &editor = visible(txtWrap, txtNoWrap);
    editor.SetFocus();
    switch (index) {
    case 10:
        Services::sendKey(Qt::Key_X, Qt::ControlModifier);
        break;
    case 20:
        Services::sendKey(Qt::Key_C, Qt::ControlModifier);
        break;
    case 30:
        Services::sendKey(Qt::Key_V, Qt::ControlModifier);
        break;
    default:
        break;
    }
}

void selectAll(RichTextBox &txtWrap, RichTextBox &txtNoWrap)
{
    RichTextBox &editor = visible(txtWrap, txtNoWrap);
    editor.SetFocus();
    editor.setSelStart(0);
    // The length counts from the start set just before, so 0 plus the whole text length covers
    // everything; an empty text gives an empty selection.
    editor.setSelLength(editor.textLength());
}

void insertTimeDate(RichTextBox &txtWrap, RichTextBox &txtNoWrap, Clock &clock,
                    const QLocale &locale)
{
    // Taken once before the loop, so the clock is read even if no editor is visible, and every
    // visible one gets the same stamp.
    const QString stamp = timeDateStamp(clock, locale);
    for (RichTextBox *editor : {&txtWrap, &txtNoWrap}) {
        if (editor->Visible())
            editor->insertAsOneEdit(editor->SelStart(), stamp);
    }
}

} // namespace EditCommands

MenuShortcutKeeper::MenuShortcutKeeper(const QList<QKeySequence> &keys,
                                       const QList<QWidget *> &editors, QObject *parent)
    : QObject(parent), m_keys(keys)
{
    // Qt drops the filter by itself when either object is destroyed, but the keeper must outlive
    // its constructor's caller for the shortcuts to keep working.
    for (QWidget *editor : editors)
        editor->installEventFilter(this);
}

bool MenuShortcutKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event before it matches shortcuts; a widget that accepts it receives the key
    // as ordinary input instead.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key and modifiers form a sequence of one chord, so Ctrl+A matches an entry Ctrl+A, while
        // an entry of several chords never matches.
        const QKeySequence pressed(key->keyCombination());
        if (m_keys.contains(pressed)) {
            // Left unaccepted and kept from the widget: the shortcut runs.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
