// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huffman/clsHuffman.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// Helpers of the tests that work on real files, containers and programs.

// The file's bytes, or "<missing>" when it cannot be read, so that a
// missing file never compares equal to an empty one.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// Writes the bytes, creating the folder on the way.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
           && file.write(bytes) == bytes.size();
}

// A word list as the dictionary text holds it: one word a line, each line
// ending in CR LF.
inline QByteArray wordFile(const QStringList &words)
{
    QByteArray bytes;
    for (const QString &w : words)
        bytes += w.toUtf8() + "\r\n";
    return bytes;
}

inline QByteArray encoded(QByteArray bytes)
{
    clsHuffman().EncodeByte(bytes, static_cast<qint32>(bytes.size()));
    return bytes;
}

inline QByteArray decoded(QByteArray container)
{
    clsHuffman().DecodeByte(container, static_cast<qint32>(container.size()));
    return container;
}

struct Run
{
    int exitCode = -1;   // -1: the program crashed or did not finish
    QByteArray out;
    QByteArray err;
};

// setUp, when given, prepares the process before it starts.
inline Run runProgram(const QString &program, const QStringList &args,
                      const std::function<void(QProcess &)> &setUp = {})
{
    QProcess process;
    if (setUp)
        setUp(process);
    process.start(program, args);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
