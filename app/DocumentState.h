// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LineEnds.h"

#include <QString>

// What the main window knows about its document. There is no changed flag.
struct DocumentState
{
    QString currentPath;   // full path; empty when untitled
    QString currentFile;   // file-name part shown in the title
    // The break the document is written with: the file's own when its
    // breaks were all LF, CR LF otherwise and for a new document.
    LineEnd lineEnd = LineEnd::CrLf;
};

// The part after the last folder separator among the path's last 255
// characters; the whole path when there is none. A backslash separates, and
// on systems whose paths use '/' so does that.
QString fileNamePart(const QString &path);

// "<file> - Penwick", or "Untitled - Penwick" for an empty name.
QString windowTitleFor(const QString &file);
