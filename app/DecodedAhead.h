// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Utf8FileOnThreads.h"

#include <QString>

#include <optional>
#include <thread>

// The start-up file decoded while the program starts: a gigabyte of UTF-8
// takes a quarter of a second to decode on threads, starting Qt and
// building the window a tenth, and neither needs the other.
class DecodedAhead
{
public:
    // Starts readUtf8FileOnThreads(path, maxBytes) on a thread of its own.
    DecodedAhead(const QString &path, qint64 maxBytes);
    ~DecodedAhead() { wait(); }
    DecodedAhead(const DecodedAhead &) = delete;
    DecodedAhead &operator=(const DecodedAhead &) = delete;

    // What readUtf8FileOnThreads(path, maxBytes) gives now: the decode
    // made ahead, once it has ended, when path is the file it read and
    // that file is still the one it was when the decode began (the same
    // file, size and times); otherwise, and after the first call, a
    // decode made afresh.
    std::optional<Utf8FileText> read(const QString &path);
    // Until the decode has ended.
    void wait();

private:
    // A file replaced (another inode), written or touched (its size or
    // times) is another text.
    struct Identity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0;   // nanoseconds
        qint64 changed = 0;
        bool operator==(const Identity &) const = default;
    };
    static std::optional<Identity> identityOf(const QString &path);

    QString m_path;
    qint64 m_maxBytes;
    // Taken before the decode opened the file.
    std::optional<Identity> m_before;
    std::optional<Utf8FileText> m_decoded;
    bool m_used = false;
    std::thread m_thread;
};
