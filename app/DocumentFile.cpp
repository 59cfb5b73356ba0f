/*
 * Carries whole documents between disk and memory as raw bytes, with no decoding; a false result
 * comes with the reason filled in.
 */
#include "app/DocumentFile.h"

#include <QFile>
#include <QSaveFile> // atomic replace

#include <limits>

bool readDocumentFile(const QString &path, QByteArray &bytes, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    // The editor counts positions in 32 bits, with a line break counting 2.
    if (file.size() > std::numeric_limits<qint32>::max() / 2) {
        reason = QStringLiteral("The file is too large to be edited.");
        return false;
    }
    QByteArray data = file.readAll();
    // readAll returns whatever it got before a failure, so only error() tells a partial read;
    // bytes is left untouched until this passes.
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    bytes = std::move(data);
    return true;
}

bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString &reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Buffered bytes may be written out only now, so a full disk can fail here after write took
    // everything.
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}
