// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// message, followed by what path is when it is there but no regular file
// (" (PATH: It is a folder, not a file.)"): the codec and the loader say only
// that no such file exists.
QString withFileKind(const QString &message, const QString &path);
