// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/ProgramData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Lists the folders to search for data files, the dictionary's own first. On Linux the program's
// folder is read from the system's link to the running executable, and Qt is asked only if that
// gives nothing.
QString programFolder()
{
#ifdef Q_OS_LINUX
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!program.isEmpty())
        return QFileInfo(program).path();
#endif
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QStringList programDataFolders(const QString &dictionaryPath)
{
    QStringList folders;
    if (!dictionaryPath.isEmpty())
        folders << QFileInfo(dictionaryPath).absolutePath();
    const QString program = programFolder();
    // Without this test an empty folder would turn the second path into one at the file system's
    // root.
    if (!program.isEmpty())
        folders << program << QDir::cleanPath(program + QStringLiteral("/../share/penwick"));
    return folders;
}
