// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <Qt>

class QWidget;

// The window system's small services.
namespace Services {

// Queues a key press and release to the focused widget; it is handled once
// the current handler has returned and events run again.
void sendKey(int key, Qt::KeyboardModifiers modifiers);

// The screen's mouse pointer: the hourglass while work blocks the window.
enum class MousePointer { Default, Hourglass };
MousePointer mousePointer();
void setMousePointer(MousePointer pointer);

// Lets pending events run once.
void doEvents();

// The folder of the running program.
QString programFolder();

// The command line after the program's name: the arguments (without the
// program's name) joined by blanks, then trimmed of blanks at both ends.
QString commandLine(const QStringList &arguments);
// The same for the running program's own arguments.
QString commandLine();

} // namespace Services
