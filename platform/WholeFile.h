// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <limits>
#include <optional>

// Whole-file reads and writes for documents, dictionaries and containers.
// On failure `reason` holds the system's explanation and nothing on disk
// has changed.

// Only a regular file is read: a folder, a pipe or a device is refused
// before it is opened (a pipe would wait for a writer, a device such as
// /dev/zero never ends). Refuses, before reading, a file longer than
// maxBytes.
bool readWholeFile(const QString &path, QByteArray &bytes, QString &reason,
                   qint64 maxBytes = std::numeric_limits<qint64>::max());

// Opens path for reading as readWholeFile does, refusing what it refuses
// with the same reasons: for a file read piece by piece.
class QFile;
bool openRegularFile(QFile &file, const QString &path, QString &reason);

#ifdef Q_OS_UNIX
// Reads size bytes of the file fd at offset, all of them, whatever the
// system hands out at a time; false on an error (error then holds its
// errno) or an end of file before them (error 0).
bool readFullyAt(int fd, char *out, qint64 size, qint64 offset, int *error = nullptr);
#endif

// Why path cannot be read as a file ("It is a folder, not a file."), or
// empty when it is a regular file or does not exist.
QString notRegularFile(const QString &path);

// Writes a temporary file beside the target and renames it over the target,
// so a failed write never leaves a truncated or missing file. A symlink is
// kept: the file it leads to is replaced. What readWholeFile refuses to read
// (a folder, a pipe, a device, or a symlink to one) is refused here too,
// with the same reason, and left as it is. With permissions, the file has
// them from the moment it appears under its name; without, a new file gets
// the usual ones and a replaced file keeps its own.
bool replaceWholeFile(const QString &path, const QByteArray &bytes, QString &reason,
                      std::optional<QFileDevice::Permissions> permissions = std::nullopt);
