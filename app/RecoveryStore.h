// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DocumentCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class QLockFile;

// What is needed to bring an unsaved text back as it was: the file it
// belongs to (empty when untitled), the encoding and the line end it is
// saved with.
struct RecoveryDocument
{
    QString path;
    DocumentEncoding encoding = DocumentEncoding::System;
    QString lineEnd = QStringLiteral("\r\n");
    bool operator==(const RecoveryDocument &) const = default;
};

struct RecoveryCopy
{
    RecoveryDocument document;
    QString text;   // as the editor's Text() gives it
};

// A copy's bytes: a first line naming the format, one line of JSON (the
// document, the length and checksum of the text), then the text in UTF-8.
QByteArray serializeRecoveryCopy(const RecoveryCopy &copy);
// False, with the reason, for bytes that are not a whole copy of this
// format: another program's file, a cut or altered copy.
bool parseRecoveryCopy(const QByteArray &bytes, RecoveryCopy &copy, QString &reason);

// The user's folder for recovery copies: $XDG_STATE_HOME/Penwick, or
// ~/.local/state/Penwick when the variable is unset, empty or relative.
QString defaultRecoveryFolder();

// The recovery copies of one folder. Each running editor has an id of its
// own and holds a lock file named after it while it runs; a copy whose lock
// no living program holds was left by an editor that ended without saving.
// The folder is made 0700 and every file in it 0600.
//
// write() and remove() may be called from another thread than the rest.
class RecoveryStore
{
public:
    explicit RecoveryStore(const QString &folder);
    ~RecoveryStore();   // lets go of the locks, leaves the copies
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // Makes the folder and takes this editor's lock. Until it succeeds
    // nothing is written: a copy without a held lock would be offered to
    // another editor while this one still runs.
    bool open(QString &reason);
    bool isOpen() const { return m_ownLock != nullptr; }

    QString folder() const { return m_folder; }
    QString id() const { return m_id; }
    QString copyPath() const;

    // Replaces this editor's copy, atomically.
    bool write(const RecoveryCopy &copy, QString &reason) const;
    bool write(const QByteArray &bytes, QString &reason) const;
    // Removes this editor's copy; true when there is none afterwards.
    bool remove(QString &reason) const;

    // A copy left by an editor that no longer runs; its lock is held by
    // this store until release() or the store's end.
    struct LeftCopy
    {
        QString id;
        QString path;
        RecoveryCopy copy;
    };
    // Every copy left by an editor that no longer runs, the oldest first.
    // A copy that cannot be read is set aside (renamed to end in
    // ".damaged"), never offered, and described in problems; a file that
    // is not this user's is left alone and described there too. The locks
    // of ended editors that left no copy are removed.
    QList<LeftCopy> takeLeftCopies(QStringList &problems);
    // Removes the copy and its lock.
    void release(const LeftCopy &left);
    // Lets go of its lock and leaves the copy for a later start.
    void keep(const LeftCopy &left);

private:
    QString lockPath(const QString &id) const;

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_ownLock;
    std::map<QString, std::unique_ptr<QLockFile>> m_taken;
};
