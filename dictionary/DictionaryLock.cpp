#include "dictionary/DictionaryLock.h"

#include "platform/RuntimeError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cerrno>

QString DictionaryLock::lockPath(const QString &dictionaryPath)
{
    return dictionaryPath + QStringLiteral(".lock");
}

DictionaryLock::DictionaryLock(const QString &dictionaryPath) : m_lock(lockPath(dictionaryPath))
{
    // Only a holder that is no longer running loses the lock: a large
    // dictionary may take its time.
    m_lock.setStaleLockTime(0);
    // Short steps of our own: QLockFile's own wait doubles each pause, so
    // of many programs waiting at once some would sleep past the deadline.
    const QDeadlineTimer deadline(waitMilliseconds);
    for (;;) {
        errno = 0;
        if (m_lock.tryLock(0))
            break;
        // QLockFile keeps no reason of its own; the system's is still in
        // errno (on a full disk, "No space left on device").
        const int systemError = errno;
        const QString where = QDir::toNativeSeparators(lockPath(dictionaryPath));
        if (m_lock.error() != QLockFile::LockFailedError)
            throw RuntimeError(RuntimeErrors::fileAccess, QStringLiteral("AddWord"),
                               QStringLiteral("Could not create the lock file %1: %2")
                                   .arg(where, systemError != 0 ? qt_error_string(systemError)
                                                               : QStringLiteral("unknown error")));
        if (deadline.hasExpired())
            throw RuntimeError(RuntimeErrors::fileAccess, QStringLiteral("AddWord"),
                               QStringLiteral("The dictionary %1 is being changed by another "
                                              "program, which has held its lock file %2 for "
                                              "more than %3 seconds. Try again later.")
                                   .arg(QDir::toNativeSeparators(dictionaryPath), where)
                                   .arg(waitMilliseconds / 1000));
        QThread::msleep(10);
    }
}
