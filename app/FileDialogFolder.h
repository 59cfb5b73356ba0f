// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder Open and Save As start in: the current document's, else the
// last folder a file was opened from or saved to, else the home folder.
// A folder that no longer exists is passed over. Never the program's
// working folder, which is wherever it happened to be started.
QString fileDialogFolder(const QString &currentPath, const QString &lastFolder);

// The folder a file was opened from or saved to, for lastFolder above.
QString folderOf(const QString &path);
