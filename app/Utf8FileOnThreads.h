// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LineMeasure.h"
#include "platform/Stretches.h"

#include <QString>

#include <optional>

// A file's text, and what was found out on the way: whether it holds NUL
// (in UTF-8 only U+0000 has a zero byte), and its lines as measureLines
// measures them.
struct Utf8FileText
{
    QString text;
    bool holdsNul = false;
    LineMeasure lines = {};
};

// A large file of valid UTF-8 (without a byte order mark) decoded straight
// from the file, in stretches side by side, without holding its bytes: a
// first pass checks each stretch and counts its characters, a second
// decodes it into its place. The file's bytes in memory beside their text
// had cost a gigabyte's fresh pages, a tenth of a second and more.
//
// nullopt for anything else, which is then read the usual way: a file
// shorter than stretches::fromSize or longer than maxBytes, one that
// cannot be read, starts with a byte order mark, is not valid UTF-8 or
// changes size while it is read. count and chunk are for the tests: how
// many stretches (0: as many as the size calls for, from fromSize on) and
// the bytes read at a time.
std::optional<Utf8FileText> readUtf8FileOnThreads(const QString &path, qint64 maxBytes, int count = 0,
                                                  qsizetype chunk = qsizetype(1) << 20);
