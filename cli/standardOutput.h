// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Standard output, with its failures told: on a full disk or /dev/full the
// system takes nothing (or part) of what is written, and a command that
// went on to exit with 0 would report a cut or empty output as done.

// Writes bytes to standard output; false when the system refused them.
bool writeOut(const QByteArray &bytes);

// Flushes standard output and gives the command's exit status: status as
// it is when every write and the flush went through, otherwise 2 with the
// system's reason on standard error.
int finishOutput(int status);
