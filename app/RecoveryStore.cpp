// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecoveryStore.h"

#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Keeps unsaved text as recovery files in one folder, one for each running editor, and finds those
// left by editors that have ended. A copy is a magic line, a line of JSON and the text in UTF-8,
// whose length and checksum are verified on reading. An editor's id names both its copy and a lock
// file held while it runs, so a lock that can be taken marks a copy as left behind. open has to
// succeed before write does anything. Copies handed out by takeLeftCopies stay locked in m_taken
// until release deletes them or keep leaves them for a later start.
struct Texts { Q_DECLARE_TR_FUNCTIONS(RecoveryStore) };   // tr() for this file's texts

const QByteArray magicLine = QByteArrayLiteral("Penwick recovery copy 1\n");
const QString copySuffix = QStringLiteral(".recovery");
const QString lockSuffix = QStringLiteral(".lock");
const QString damagedSuffix = QStringLiteral(".damaged");

// An editor's text is at most this long (the editor counts in 32 bits);
// a copy claiming more is not one of ours.
constexpr qint64 maxCopyBytes = qint64(1) << 32;

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A switch without a default: an encoding added to DocumentEncoding and
// not named here stops the build (-Wswitch), instead of writing copies
// that no start can read.
QString encodingName(DocumentEncoding encoding)
{
    switch (encoding) {
    case DocumentEncoding::System:
        return QStringLiteral("system");
    case DocumentEncoding::Windows1252:
        return QStringLiteral("windows-1252");
    case DocumentEncoding::Utf8:
        return QStringLiteral("utf-8");
    case DocumentEncoding::Utf16LE:
        return QStringLiteral("utf-16le");
    case DocumentEncoding::Utf16BE:
        return QStringLiteral("utf-16be");
    case DocumentEncoding::Utf8Bom:
        return QStringLiteral("utf-8-bom");
    }
    // Reached for a number that is no encoding; encodingNamed relies on the empty name to pass
    // over such values.
    return QString();
}

std::optional<DocumentEncoding> encodingNamed(const QString &name)
{
    // Every value the enumeration may have, so that a new one needs its
    // name above only.
    constexpr int values = 64;
    for (int i = 0; i < values; ++i) {
        const QString named = encodingName(DocumentEncoding(i));
        if (!named.isEmpty() && name == named)
            return DocumentEncoding(i);
    }
    return std::nullopt;
}

QByteArray checksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool ownedByUser(const QFileInfo &info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() == ::getuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}

// Makes the folder, open to the user alone; one made by hand or by an
// older program is closed to others too.
bool makeFolder(const QString &folder)
{
    // The execute right is what lets the user enter the folder and reach the files in it.
    constexpr QFile::Permissions userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileInfo info(folder);
    if (!info.isDir()) {
        const QString parent = info.absolutePath();
        // mkpath makes the missing parents with the usual permissions; the last folder is made
        // apart so that it is closed to others from the start.
        if (!QDir().mkpath(parent) || !QDir(parent).mkdir(info.fileName(), userOnly))
            return false;
    }
    // The result is not looked at: a folder whose permissions cannot be changed is used all the
    // same.
    QFile::setPermissions(folder, userOnly);
    return true;
}

// Process 4711 with the random number 42 gives "4711-0000002a": the number is padded to eight hex
// digits.
QString newId()
{
    // The process id says whose it is; the random part keeps a later
    // editor that gets the same process id off an old copy.
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

} // namespace

QByteArray serializeRecoveryCopy(const RecoveryCopy &copy)
{
    QStringEncoder toUtf8(QStringConverter::Utf8);
    const QByteArray text = toUtf8.encode(copy.text);
    QJsonObject header;
    header[QLatin1String("path")] = copy.document.path;
    header[QLatin1String("encoding")] = encodingName(copy.document.encoding);
    header[QLatin1String("lineEnd")] = copy.document.lineEnd;
    // JSON numbers are doubles, exact for whole numbers up to 2^53, far above maxCopyBytes.
    header[QLatin1String("textBytes")] = double(text.size());
    header[QLatin1String("sha256")] = QString::fromLatin1(checksum(text));
    header[QLatin1String("written")] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    QByteArray bytes = magicLine;
    // Compact JSON holds no raw newline, as one inside the path is escaped. The first newline
    // after the magic line therefore ends the header, and the text may hold as many as it likes.
    bytes += QJsonDocument(header).toJson(QJsonDocument::Compact);
    bytes += '\n';
    bytes += text;
    return bytes;
}

// Fills copy only after every check has passed; on false it is as the caller left it, and reason
// says which check failed.
bool parseRecoveryCopy(const QByteArray &bytes, RecoveryCopy &copy, QString &reason)
{
    if (!bytes.startsWith(magicLine)) {
        reason = Texts::tr("It is not a recovery copy of Penwick.");
        return false;
    }
    const qsizetype headerEnd = bytes.indexOf('\n', magicLine.size());
    if (headerEnd < 0) {
        reason = Texts::tr("Its description is cut off.");
        return false;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(
        bytes.mid(magicLine.size(), headerEnd - magicLine.size()), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        reason = Texts::tr("Its description cannot be read.");
        return false;
    }
    const QJsonObject header = json.object();
    const auto encoding = encodingNamed(header[QLatin1String("encoding")].toString());
    const QString lineEnd = header[QLatin1String("lineEnd")].toString();
    // A missing or non-numeric length becomes -1, which no text size equals, so the length check
    // below refuses it.
    const double textBytes = header[QLatin1String("textBytes")].toDouble(-1);
    const QByteArrayView text = QByteArrayView(bytes).sliced(headerEnd + 1);
    // A missing encoding reads as an empty string, for which encodingNamed finds nothing. The line
    // end has to be exactly one of the two breaks.
    if (!encoding || (lineEnd != QLatin1String("\r\n") && lineEnd != QLatin1String("\n"))
        || !header[QLatin1String("path")].isString()) {
        reason = Texts::tr("Its description names no document that Penwick can write.");
        return false;
    }
    // Checked before the checksum so that a copy cut short gets the more telling message: a header
    // saying 10 with 7 bytes after it is reported with both numbers.
    if (textBytes != double(text.size())) {
        reason = Texts::tr("Its text is %1 bytes long, not %2 as it says.")
                     .arg(text.size())
                     .arg(qint64(textBytes));
        return false;
    }
    // Both sides are lower-case hex text. A missing checksum is empty and never equals the 64
    // digits computed here.
    if (checksum(text) != header[QLatin1String("sha256")].toString().toLatin1()) {
        reason = Texts::tr("Its text has changed since it was written.");
        return false;
    }
    // Stateless makes a sequence cut off at the end of the text an error, instead of holding it
    // back for a further call to decode.
    QStringDecoder fromUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = fromUtf8.decode(text);
    if (fromUtf8.hasError()) {
        reason = Texts::tr("Its text is not valid UTF-8.");
        return false;
    }
    copy.document = {header[QLatin1String("path")].toString(), *encoding, lineEnd};
    copy.text = std::move(decoded);
    return true;
}

QString defaultRecoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value would make the folder depend on where the program was started, so it counts
    // as unset.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/Penwick"));
}

// The id is drawn once and kept, so each write of this editor replaces the same file.
RecoveryStore::RecoveryStore(const QString &folder) : m_folder(folder), m_id(newId()) {}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::copyPath() const
{
    return m_folder + QLatin1Char('/') + m_id + copySuffix;
}

QString RecoveryStore::lockPath(const QString &id) const
{
    return m_folder + QLatin1Char('/') + id + lockSuffix;
}

bool RecoveryStore::open(QString &reason)
{
    // A second call changes nothing, as the lock is already held.
    if (m_ownLock)
        return true;
    if (!makeFolder(m_folder)) {
        reason = Texts::tr("The folder cannot be made.");
        return false;
    }
    auto lock = std::make_unique<QLockFile>(lockPath(m_id));
    // Zero turns off expiry by age. An editor may run for hours, and its lock must not pass for
    // stale while its process lives; the lock of a process that has ended can still be taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        reason = lock->error() == QLockFile::PermissionError
                     ? Texts::tr("Permission denied")
                     : Texts::tr("Its lock file cannot be made.");
        return false;
    }
    QFile::setPermissions(lockPath(m_id), ownerOnly);
    // Set only on success: write takes a null m_ownLock to mean that the folder is not open.
    m_ownLock = std::move(lock);
    return true;
}

bool RecoveryStore::write(const RecoveryCopy &copy, QString &reason) const
{
    return write(serializeRecoveryCopy(copy), reason);
}

bool RecoveryStore::write(const QByteArray &bytes, QString &reason) const
{
    if (!m_ownLock) {
        reason = Texts::tr("The folder is not open.");
        return false;
    }
    // The folder may have been removed while the editor ran; if it cannot
    // be made again, the write says why.
    if (!QFileInfo(m_folder).isDir())
        makeFolder(m_folder);
    return replaceWholeFile(copyPath(), bytes, reason, ownerOnly);
}

bool RecoveryStore::remove(QString &reason) const
{
    QFile file(copyPath());
    // No file counts as success, since an editor may end without having written a copy.
    if (!file.exists() || file.remove())
        return true;
    reason = file.errorString();
    return false;
}

QList<RecoveryStore::LeftCopy> RecoveryStore::takeLeftCopies(QStringList &problems)
{
    QList<LeftCopy> left;
    const QDir dir(m_folder);
    // Time sorts the newest first and Reversed turns that round, so the oldest copy comes first in
    // the list.
    const QFileInfoList entries = dir.entryInfoList({QLatin1Char('*') + copySuffix},
                                                    QDir::Files | QDir::Hidden | QDir::System,
                                                    QDir::Time | QDir::Reversed);
    for (const QFileInfo &entry : entries) {
        const QString id = entry.fileName().chopped(copySuffix.size());
        // Skips this editor's own copy and those an earlier call handed out, whose locks are still
        // in m_taken.
        if (id == m_id || m_taken.count(id))
            continue;
        const QString shown = QDir::toNativeSeparators(entry.filePath());
        // Looked at before the lock is tried, because trying it can create or replace the file at
        // that path, and its permissions are changed after that.
        if (!ownedByUser(entry) || !notRegularFile(lockPath(id)).isEmpty()) {
            problems << Texts::tr("The file \"%1\" is not a recovery copy of yours and was "
                                  "left alone.")
                            .arg(shown);
            continue;
        }
        // A lock that a living editor holds: that editor keeps its copy.
        auto lock = std::make_unique<QLockFile>(lockPath(id));
        // As in open: age alone must not free the lock of an editor that is still running.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        QFile::setPermissions(lockPath(id), ownerOnly);
        QByteArray bytes;
        QString reason;
        RecoveryCopy copy;
        if (!readWholeFile(entry.filePath(), bytes, reason, maxCopyBytes)
            || !parseRecoveryCopy(bytes, copy, reason)) {
            const QString aside = m_folder + QLatin1Char('/') + id + damagedSuffix;
            // QFile::rename does not overwrite, so a file set aside earlier under this id has to
            // go first.
            QFile::remove(aside);
            const bool moved = QFile::rename(entry.filePath(), aside);
            QString fate;
            if (moved) {
                //: Fills "The recovery copy ... cannot be read and was %2."
                fate = Texts::tr("set aside as \"%1\"").arg(QDir::toNativeSeparators(aside));
            } else {
                //: Fills "The recovery copy ... cannot be read and was %2."
                fate = Texts::tr("left alone");
            }
            problems << Texts::tr("The recovery copy \"%1\" cannot be read and was %2.\n%3")
                            .arg(shown, fate, reason);
            continue;   // the lock goes with it
        }
        left.append({id, entry.filePath(), std::move(copy)});
        // Holding the lock keeps another editor that starts now from offering the same copy.
        m_taken[id] = std::move(lock);
    }
    // The lock of an editor that ended before it wrote any copy is all it
    // left behind.
    const QStringList locks = dir.entryList({QLatin1Char('*') + lockSuffix}, QDir::Files);
    for (const QString &name : locks) {
        const QString id = name.chopped(lockSuffix.size());
        // Only locks without a copy are of interest here; those with one were dealt with in the
        // loop above.
        if (id == m_id || m_taken.count(id) || QFileInfo::exists(m_folder + QLatin1Char('/') + id + copySuffix))
            continue;
        QLockFile stale(lockPath(id));
        stale.setStaleLockTime(0);
        // Fails for an editor that is running, whose lock file then stays. Otherwise the stale
        // lock is taken over, and unlocking deletes its file.
        if (stale.tryLock(0))
            stale.unlock();
    }
    return left;
}

void RecoveryStore::release(const LeftCopy &left)
{
    // The copy goes while its lock is still held, so that no other editor can pick it up in
    // between.
    QFile::remove(left.path);
    m_taken.erase(left.id);   // unlocking removes the lock file
}

void RecoveryStore::keep(const LeftCopy &left)
{
    // Gives up the lock but leaves the file, so the next takeLeftCopies, here or in another
    // editor, finds the copy again.
    m_taken.erase(left.id);
}
