// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FreeOnPool.h"

#include <algorithm>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

// Moves the buffer into a pool task, which on Linux first gives back the whole pages of an
// unshared buffer in stretches of 64 MiB, then frees it.
void freeOnPool(QByteArray &&bytes)
{
    QThreadPool::globalInstance()->start([held = std::move(bytes)]() mutable {
#ifdef __linux__
        // Only this copy is left, so its pages may go unread.
        if (held.isDetached()) {
            constexpr std::uintptr_t page = 4096;
            constexpr std::uintptr_t stretch = std::uintptr_t(64) << 20;
            const auto start = reinterpret_cast<std::uintptr_t>(held.constData());
            const std::uintptr_t end = (start + std::uintptr_t(held.size())) & ~(page - 1);
            // Starts at the next page boundary, 4100 becoming 8192, and end is rounded down: the
            // outer pages may hold bytes that are not the buffer's.
            for (std::uintptr_t at = (start + page - 1) & ~(page - 1); at < end; at += stretch)
                madvise(reinterpret_cast<void *>(at), std::min(stretch, end - at), MADV_DONTNEED);
        }
#endif
        const QByteArray gone = std::move(held);
    });
}
