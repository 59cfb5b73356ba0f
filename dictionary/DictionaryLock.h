// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

// The lock file beside a dictionary ("Dictionary.db.lock"), held while one
// program reads, changes and writes the file, so that words added by two
// programs at once are both kept. A lock left by a program that ended
// without letting it go is taken over, and so is a lock file that names no
// holder (empty or damaged) when no program keeps it locked.
class DictionaryLock
{
public:
    // How long another program may hold the lock before giving up.
    static constexpr int waitMilliseconds = 5000;

    // Takes the lock, waiting for another holder up to waitMilliseconds.
    // Throws RuntimeError when it cannot be had, at once when something
    // other than a regular file (a named pipe, a folder, a symlink) stands
    // at the lock file's path: the message names it, to be removed.
    explicit DictionaryLock(const QString &dictionaryPath);

    // Beside the file the path leads to (the target of a symlink), named
    // after it; the path as given when no such file exists.
    static QString lockPath(const QString &dictionaryPath);

private:
    QLockFile m_lock;
};
