// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QStringList>

// Parses the arguments after a command word with the options parser was
// given: false for an unknown option, an option without its value, a value
// given to a flag, or an option given twice. "-" is a file name, and "--"
// ends the options.
bool parseCommandArguments(QCommandLineParser &parser, const QStringList &args);
