// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TaskBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace {

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                              : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

struct SkipAtoms
{
    xcb_atom_t state;
    std::array<xcb_atom_t, 2> skip;
};

SkipAtoms skipAtoms(xcb_connection_t *connection)
{
    return {atom(connection, "_NET_WM_STATE"),
            {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
             atom(connection, "_NET_WM_STATE_SKIP_PAGER")}};
}

// Before the window maps, the manager reads the property itself.
void addToState(xcb_connection_t *connection, xcb_window_t window)
{
    const SkipAtoms atoms = skipAtoms(connection);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atoms.state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.skip.size()), atoms.skip.data());
    xcb_flush(connection);
}

// Once it is mapped, the manager owns the property and is asked instead.
void askManager(xcb_connection_t *connection, xcb_window_t window)
{
    const SkipAtoms atoms = skipAtoms(connection);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.state;
    message.data.data32[0] = 1; // add
    message.data.data32[1] = atoms.skip[0];
    message.data.data32[2] = atoms.skip[1];
    message.data.data32[3] = 1; // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

class TaskBarSkipper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        xcb_connection_t *connection = x11Connection();
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!connection || !widget || !widget->isWindow())
            return false;
        addToState(connection, xcb_window_t(widget->winId()));
        // The widget maps its window after this event.
        QTimer::singleShot(0, widget, [connection, widget] {
            if (widget->isVisible())
                askManager(connection, xcb_window_t(widget->winId()));
        });
        return false;
    }
};

} // namespace

void keepOutOfTaskBar(QWidget *window)
{
    window->installEventFilter(new TaskBarSkipper(window));
}
