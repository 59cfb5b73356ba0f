// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Benchmark inputs made from files that Debian packages ship, the same on
// every run of one machine. Header-only so that any benchmark can use it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace benchInputs {

inline const QString wordListPath = QStringLiteral("/usr/share/dict/american-english");

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The word list as the dictionary holds it: every word followed by CR LF,
// no empty lines.
inline QByteArray wordListCrLf(const QString &path = wordListPath)
{
    QByteArray out;
    for (QByteArray line : readAll(path).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            out += line + "\r\n";
    }
    return out;
}

// once, repeated and cut to exactly bytes; empty when once is.
inline QByteArray repeatedTo(const QByteArray &once, qsizetype bytes)
{
    if (once.isEmpty())
        return {};
    QByteArray out;
    out.reserve(bytes);
    while (out.size() < bytes)
        out += once.left(bytes - out.size());
    return out;
}

// English prose: the licence texts of /usr/share/common-licenses and the
// copyright files of /usr/share/doc, in name order, repeated up to bytes.
inline QByteArray englishText(qsizetype bytes = 10 * 1024 * 1024)
{
    QStringList files;
    const QDir licenses(QStringLiteral("/usr/share/common-licenses"));
    for (const QFileInfo &info : licenses.entryInfoList(QDir::Files, QDir::Name))
        files << info.filePath();
    const QDir docs(QStringLiteral("/usr/share/doc"));
    for (const QString &package : docs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString copyright = docs.filePath(package + QStringLiteral("/copyright"));
        if (QFileInfo(copyright).isFile())
            files << copyright;
    }
    QByteArray once;
    for (const QString &path : files)
        once += readAll(path);
    return repeatedTo(once, bytes);
}

// The 10 MB English text of the check's figures: the licences, then every
// GNU info manual unpacked, in name order, repeated up to bytes.
inline QByteArray licencesAndManuals(qsizetype bytes = 10 * 1024 * 1024)
{
    QByteArray once;
    for (const char *name : {"GPL-3", "GPL-2", "LGPL-2.1", "GFDL-1.3", "Apache-2.0", "MPL-2.0",
                             "Artistic", "CC0-1.0"})
        once += readAll(QStringLiteral("/usr/share/common-licenses/") + QLatin1String(name));
    const QDir info(QStringLiteral("/usr/share/info"));
    for (const QString &name : info.entryList({QStringLiteral("*.gz")}, QDir::Files, QDir::Name)) {
        QProcess zcat;
        zcat.start(QStringLiteral("zcat"), {info.filePath(name)});
        zcat.waitForFinished(-1);
        once += zcat.readAllStandardOutput();
    }
    return repeatedTo(once, bytes);
}

} // namespace benchInputs
