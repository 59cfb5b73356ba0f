// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// The desktop's shared list of recently used files,
// $XDG_DATA_HOME/recently-used.xbel: an XBEL document of bookmarks, one a
// file, each naming the programs that used it. The desktop's file choosers
// offer the files listed there under "Recent".
class RecentFiles
{
public:
    // The shared list of the running user.
    RecentFiles();
    // A list at listPath (tests write theirs into a temporary folder).
    explicit RecentFiles(const QString &listPath);

    // Records that Penwick opened or saved filePath at when: adds its
    // bookmark, or brings an existing one up to date, keeping every other
    // entry. The list is replaced whole through a temporary file, so a
    // failure leaves it as it was; a list that cannot be read as XBEL is
    // left alone. False (with why in reason) when nothing was recorded.
    bool record(const QString &filePath, const QDateTime &when, QString *reason = nullptr) const;
    bool record(const QString &filePath, QString *reason = nullptr) const;

    QString listPath() const { return m_listPath; }

private:
    QString m_listPath;
};
