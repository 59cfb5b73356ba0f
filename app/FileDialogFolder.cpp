// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>

// Picks the folder a file dialog starts in by trying candidates in order; folderOf works on the
// path alone, so the file need not exist.
QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

QString fileDialogFolder(const QString &currentPath, const QString &lastFolder)
{
    if (!currentPath.isEmpty()) {
        const QString folder = folderOf(currentPath);
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    return QDir::homePath();
}
