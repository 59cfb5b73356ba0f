// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Keeps a top-level window out of the task bar and the pager: on X11 its
// _NET_WM_STATE holds _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER every time
// it is shown, set on the window before it maps and asked of the window
// manager once it is mapped (a manager clears the state of a hidden window).
// Elsewhere, and without a native window, it does nothing.
void keepOutOfTaskBar(QWidget *window);
