// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Watches the application's events and turns a Shift+F10 press on an enabled widget into a
// keyboard context menu event for that widget. Everything else passes on untouched.
class ShiftF10 : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // The modifiers must be Shift alone, so Ctrl+Shift+F10 goes through.
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier || !widget
            || !widget->isEnabled())
            return false;
        // Where the Menu key puts it: at the caret, or the widget's middle
        // when it has none.
        QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        if (!widget->testAttribute(Qt::WA_InputMethodEnabled))
            at = widget->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at),
                               key->modifiers());
        QCoreApplication::sendEvent(widget, &menu);
        // The press is used up here, whether or not the widget took the menu event.
        return true;
    }
};

} // namespace

void openContextMenusOnShiftF10(QCoreApplication &application)
{
    // The application is the filter's parent and deletes it.
    application.installEventFilter(new ShiftF10(&application));
}
