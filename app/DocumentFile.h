#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes of documents. On failure `reason` holds the
// system's explanation and nothing on disk has changed.
bool readDocumentFile(const QString &path, QByteArray &bytes, QString &reason);

// Writes a temporary file beside the target and renames it over the target,
// so a failed write never leaves a truncated document.
bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString &reason);
