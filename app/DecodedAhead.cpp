// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DecodedAhead.h"

#include <QFile>

#include <system_error>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

std::optional<DecodedAhead::Identity> DecodedAhead::identityOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    constexpr qint64 second = 1'000'000'000;
    return Identity{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                    qint64(status.st_mtim.tv_sec) * second + status.st_mtim.tv_nsec,
                    qint64(status.st_ctim.tv_sec) * second + status.st_ctim.tv_nsec};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

DecodedAhead::DecodedAhead(const QString &path, qint64 maxBytes)
    : m_path(path), m_maxBytes(maxBytes)
{
    try {
        m_thread = std::thread([this] {
            m_before = identityOf(m_path);
            if (!m_before)
                return;
            try {
                m_decoded = readUtf8FileOnThreads(m_path, m_maxBytes);
            } catch (...) {
                // Whatever it was (memory that ran out): read decodes
                // afresh, where the opening reports it.
                m_before.reset();
            }
        });
    } catch (const std::system_error &) {
        // No thread to be had: read decodes it then, as without this.
    }
}

void DecodedAhead::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<Utf8FileText> DecodedAhead::read(const QString &path)
{
    wait();
    // Changed since the decode began, even during it: decoded afresh.
    if (!std::exchange(m_used, true) && m_before && path == m_path && identityOf(path) == m_before)
        return std::exchange(m_decoded, std::nullopt);
    m_decoded.reset();
    return readUtf8FileOnThreads(path, m_maxBytes);
}
