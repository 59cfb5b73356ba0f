// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WholeFile.h"

#include "platform/Stretches.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile> // atomic replace

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace {

struct Texts { Q_DECLARE_TR_FUNCTIONS(WholeFile) };   // tr() for this file's texts

#ifdef Q_OS_UNIX
QString kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return Texts::tr("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return Texts::tr("It is a named pipe, not a regular file.");
    if (S_ISSOCK(mode))
        return Texts::tr("It is a socket, not a regular file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Texts::tr("It is a device, not a regular file.");
    return Texts::tr("It is not a regular file.");
}

// Opens a regular file for reading. A pipe opened for reading waits for a
// writer and a device may never end, so the file is opened without waiting
// and looked at through its own handle before anything is read: a pipe put
// in place after notRegularFile() looked cannot block either.
bool openRegular(QFile &file, const QString &path, QString &reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = qt_error_string(errno);
        return false;
    }
    struct stat status;
    const QString refused = ::fstat(fd, &status) != 0 ? qt_error_string(errno)
                                                      : kindOfMode(status.st_mode);
    if (!refused.isEmpty()) {
        reason = refused;
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

bool readFullyAt(int fd, char *out, qint64 size, qint64 offset, int *error)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, out, std::size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (error)
                *error = got < 0 ? errno : 0;
            return false;
        }
        out += got;
        size -= got;
        offset += got;
    }
    return true;
}

namespace {

enum class StretchedRead { Read, Failed, SizeChanged };

// A large file read in stretches side by side: the fresh pages of the
// buffer are most of the cost, and several threads get them sooner. A
// file that changes size while it is read is read again the plain way.
StretchedRead readInStretches(int fd, qint64 size, int count, QByteArray &bytes, QString &reason)
{
    QByteArray data(size, Qt::Uninitialized);
    char *const out = data.data();
    std::atomic<int> failure = 0;
    std::atomic<bool> shorter = false;
    stretches::forEach(count, [&](int k) {
        const qint64 at = stretches::startOf(k, count, size);
        int error = 0;
        if (!readFullyAt(fd, out + at, stretches::startOf(k + 1, count, size) - at, at, &error)) {
            if (error != 0)
                failure = error;
            else
                shorter = true;
        }
    });
    if (failure != 0) {
        reason = qt_error_string(failure);
        return StretchedRead::Failed;
    }
    char past;
    if (shorter || ::pread(fd, &past, 1, off_t(size)) != 0)
        return StretchedRead::SizeChanged;
    bytes = std::move(data);
    return StretchedRead::Read;
}
#else
bool openRegular(QFile &file, const QString &path, QString &reason)
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    return true;
}
#endif

} // namespace

QString notRegularFile(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    return kindOfMode(status.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return QString();
    return info.isDir() ? Texts::tr("It is a folder, not a file.")
                        : Texts::tr("It is not a regular file.");
#endif
}

bool openRegularFile(QFile &file, const QString &path, QString &reason)
{
    const QString kind = notRegularFile(path);
    if (!kind.isEmpty()) {
        reason = kind;
        return false;
    }
    return openRegular(file, path, reason);
}

bool readWholeFile(const QString &path, QByteArray &bytes, QString &reason, qint64 maxBytes)
{
    // Looked at before it is opened: opening a pipe would wait for a writer.
    const QString kind = notRegularFile(path);
    if (!kind.isEmpty()) {
        reason = kind;
        return false;
    }
    QFile file;
    if (!openRegular(file, path, reason))
        return false;
    if (file.size() > maxBytes) {
        reason = Texts::tr("The file is too large: %1 bytes, more than %2.")
                     .arg(file.size())
                     .arg(maxBytes);
        return false;
    }
#ifdef Q_OS_UNIX
    if (const int count = stretches::countFor(file.size()); count > 1) {
        switch (readInStretches(file.handle(), file.size(), count, bytes, reason)) {
        case StretchedRead::Read:
            return true;
        case StretchedRead::Failed:
            return false;
        case StretchedRead::SizeChanged:
            break;
        }
    }
#endif
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    bytes = std::move(data);
    return true;
}

bool replaceWholeFile(const QString &path, const QByteArray &bytes, QString &reason,
                      std::optional<QFileDevice::Permissions> permissions)
{
    // QSaveFile renames its temporary file over whatever the path names (or
    // a symlink leads to): a pipe or a device would be replaced by a regular
    // file, and the write reported as done.
    const QString kind = notRegularFile(path);
    if (!kind.isEmpty()) {
        reason = kind;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    // Set on the temporary file, which the rename then puts in place.
    if (permissions && !file.setPermissions(*permissions)) {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    // A write the disk takes only in part returns the part without an
    // error ("Unknown error"); writing the rest brings out the reason, such
    // as "No space left on device".
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            reason = file.errorString();
            file.cancelWriting();
            return false;
        }
        done += written;
    }
    // Qt 6.4's commit() renames the temporary file over the target even when
    // its own last flush fails: on a full disk a write smaller than the
    // buffer (16 KiB) would leave an empty file behind a true result.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}
