// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminalOptions.h"

#include <QFileInfo>

// Matches the whole command line, case and all, against two option words and returns the text to
// print, or nullopt when there is none; the file lookup is passed in, and the overload below
// supplies the real one.
std::optional<QString> terminalAnswer(const QString &commandLine,
                                      const std::function<bool(const QString &)> &fileExists)
{
    const bool help = commandLine == QLatin1String("--help");
    const bool version = commandLine == QLatin1String("--version");
    // The lookup runs only for a line that equals one of the options; for other paths, nullopt
    // comes back without it.
    if ((!help && !version) || fileExists(commandLine))
        return std::nullopt;
    if (version)
        return QStringLiteral("Penwick " PENWICK_VERSION "\n");
    return QStringLiteral(
        "Usage: penwick [FILE]\n"
        "Penwick, a plain-text editor with a built-in spell checker, opens FILE:\n"
        "everything after the program's name, without the blanks at either end,\n"
        "is one path.\n"
        "\n"
        "  --help     print this text and exit\n"
        "  --version  print the version and exit\n"
        "\n"
        "A file named --help or --version is opened instead. See penwick(1).\n");
}

std::optional<QString> terminalAnswer(const QString &commandLine)
{
    return terminalAnswer(commandLine, [](const QString &path) { return QFileInfo::exists(path); });
}
