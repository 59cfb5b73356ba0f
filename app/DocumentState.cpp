// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentState.h"

#include <QCoreApplication>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(DocumentState) };   // tr() for this file's texts
} // namespace

QString fileNamePart(const QString &path)
{
    constexpr qsizetype lookBack = 255;
    // With 300 characters stop is 45, so indexes 299 down to 45 are searched; an empty path starts
    // at -1 and skips the loop.
    const qsizetype stop = qMax<qsizetype>(0, path.size() - lookBack);
    for (qsizetype i = path.size() - 1; i >= stop; --i) {
        const QChar c = path[i];
#ifdef Q_OS_WIN
        const bool separator = c == QLatin1Char('\\');
#else
        const bool separator = c == QLatin1Char('\\') || c == QLatin1Char('/');
#endif
        // A path ending in a separator gives an empty name, which windowTitleFor turns into
        // Untitled.
        if (separator)
            return path.mid(i + 1);
    }
    return path;
}

QString windowTitleFor(const QString &file)
{
    return (file.isEmpty() ? Texts::tr("Untitled") : file) + QStringLiteral(" - Penwick");
}
