#pragma once

#include <QLockFile>
#include <QString>

// The lock file beside a dictionary ("Dictionary.db.lock"), held while one
// program reads, changes and writes the file, so that words added by two
// programs at once are both kept. A lock left by a program that ended
// without letting it go is taken over.
class DictionaryLock
{
public:
    // How long another program may hold the lock before giving up.
    static constexpr int waitMilliseconds = 5000;

    // Takes the lock, waiting for another holder up to waitMilliseconds.
    // Throws RuntimeError when it cannot be had.
    explicit DictionaryLock(const QString &dictionaryPath);

    static QString lockPath(const QString &dictionaryPath);

private:
    QLockFile m_lock;
};
