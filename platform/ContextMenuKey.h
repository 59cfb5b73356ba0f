// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Shift+F10 opens the context menu of the widget that has the keyboard
// focus, as the Menu key does: Qt on X11 maps only the Menu key. Installed
// once, on the application.
void openContextMenusOnShiftF10(QCoreApplication &application);
