// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

// The text penwick prints on the terminal instead of opening its window, or
// nothing. The whole trimmed command line is one path, so "--help" and
// "--version" are options only while no file of that name exists: a real
// file named "--help" still opens.
std::optional<QString> terminalAnswer(const QString &commandLine,
                                      const std::function<bool(const QString &)> &fileExists);

// terminalAnswer() against the file system.
std::optional<QString> terminalAnswer(const QString &commandLine);
