// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryLock.h"

#include "platform/RuntimeError.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(DictionaryLock) };   // tr() for this file's texts
} // namespace
#endif

namespace {

// QLockFile reads a lock file it finds to learn its holder: a named pipe
// there would block for ever, and a folder or a link would never become
// free. Empty when path is free or a regular file.
QString lockFileInTheWay(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return Texts::tr("It is a symbolic link, not a regular file.");
    return notRegularFile(path);
}

#ifdef Q_OS_UNIX
// A holder keeps its lock file locked (flock) from a moment after making it
// to the end; a file younger than this may be one in that moment.
constexpr time_t newLockSeconds = 1;

// A lock file that names no holder (empty, or not a lock file at all: what
// a power cut can leave) and that no program keeps locked is left over:
// QLockFile would never take it over. Removes it; true when it did.
bool removeLeftoverLock(const QLockFile &lock, const QString &path)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false; // a holder is named: QLockFile's own rules decide
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Looked at, locked and compared through the one handle: a second
    // program that removed the same file meanwhile and made its own lock
    // leaves another file under the name, which stays.
    struct stat opened, named;
    const bool leftOver = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
                          && std::abs(std::time(nullptr) - opened.st_mtime) >= newLockSeconds
                          && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                          && ::stat(name.constData(), &named) == 0
                          && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    const bool removed = leftOver && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}
#else
bool removeLeftoverLock(const QLockFile &, const QString &)
{
    return false;
}
#endif

} // namespace

QString DictionaryLock::lockPath(const QString &dictionaryPath)
{
    // Named after the file itself: two programs that reach it by two names
    // (a symlink) must still take the one lock.
    const QString file = QFileInfo(dictionaryPath).canonicalFilePath();
    return (file.isEmpty() ? dictionaryPath : file) + QStringLiteral(".lock");
}

DictionaryLock::DictionaryLock(const QString &dictionaryPath) : m_lock(lockPath(dictionaryPath))
{
    // Only a holder that is no longer running loses the lock: a large
    // dictionary may take its time.
    m_lock.setStaleLockTime(0);
    const QString where = QDir::toNativeSeparators(m_lock.fileName());
    // Short steps of our own: QLockFile's own wait doubles each pause, so
    // of many programs waiting at once some would sleep past the deadline.
    const QDeadlineTimer deadline(waitMilliseconds);
    for (;;) {
        const QString inTheWay = lockFileInTheWay(m_lock.fileName());
        if (!inTheWay.isEmpty())
            throw RuntimeError(RuntimeErrors::fileAccess, QStringLiteral("AddWord"),
                               Texts::tr("The lock file %1 of the dictionary %2 cannot be "
                                         "used. %3 Remove it and try again.")
                                   .arg(where, QDir::toNativeSeparators(dictionaryPath), inTheWay));
        errno = 0;
        if (m_lock.tryLock(0))
            break;
        // QLockFile keeps no reason of its own; the system's is still in
        // errno (on a full disk, "No space left on device").
        const int systemError = errno;
        if (m_lock.error() != QLockFile::LockFailedError)
            throw RuntimeError(RuntimeErrors::fileAccess, QStringLiteral("AddWord"),
                               Texts::tr("Could not create the lock file %1: %2")
                                   .arg(where, systemError != 0 ? qt_error_string(systemError)
                                                               : Texts::tr("unknown error")));
        if (removeLeftoverLock(m_lock, m_lock.fileName()))
            continue;
        if (deadline.hasExpired())
            throw RuntimeError(RuntimeErrors::fileAccess, QStringLiteral("AddWord"),
                               Texts::tr("The dictionary %1 is being changed by another "
                                         "program, which has held its lock file %2 for "
                                         "more than %3 seconds. Try again later.")
                                   .arg(QDir::toNativeSeparators(dictionaryPath), where)
                                   .arg(waitMilliseconds / 1000));
        QThread::msleep(10);
    }
}
