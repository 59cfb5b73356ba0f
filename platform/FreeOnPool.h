// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QThreadPool>

#include <utility>

// Lets go of a large value on a thread of the pool instead of here: the
// entries of a large list, or the pages of a gigabyte's buffer, took a
// tenth of a second and more to free, which whoever waited on this thread
// would have waited for too.
template <typename T>
void freeOnPool(T &&value)
{
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable {
        const auto gone = std::move(held);
    });
}

// A buffer's pages are handed back a stretch at a time before it is freed:
// unmapping a gigabyte of them at once holds up every thread that maps
// memory meanwhile (one starting, a large allocation) until it is done.
void freeOnPool(QByteArray &&bytes);
