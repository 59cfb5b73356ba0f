// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/fileKind.h"

#include "platform/WholeFile.h"

#include <QDir>

// Extends an error message with the path and its kind, or returns it unchanged when notRegularFile
// reports none.
QString withFileKind(const QString &message, const QString &path)
{
    const QString kind = notRegularFile(path);
    if (kind.isEmpty())
        return message;
    return message + QStringLiteral(" (%1: %2)").arg(QDir::toNativeSeparators(path), kind);
}
