// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Prompter.h"

#include <QString>
#include <QStringView>

#include <optional>

// A file that holds a NUL character is not a text file, whatever its name
// says (an image, a program, a compressed archive). The editor opens it
// all the same, but its bytes do not survive the way through the editor:
// the notice, shown once when it is opened, says so before anything is
// saved over it. Nothing for a text without NUL.
std::optional<Question> notTextNotice(const QString &path, bool holdsNul);

// Whether text holds a NUL character, looked for in stretches side by side.
bool holdsNul(QStringView text);
