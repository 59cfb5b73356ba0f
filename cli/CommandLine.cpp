// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <QSet>

bool parseCommandArguments(QCommandLineParser &parser, const QStringList &args)
{
    // Single-dash words stay whole (-vv is one option, not -v twice).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("penwick-spell")} + args))
        return false;
    const QStringList found = parser.optionNames();
    return QSet<QString>(found.begin(), found.end()).size() == found.size();
}
