// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <functional>

// Work over a large file or text cut into stretches done side by side, a
// thread each. Opening a file of a gigabyte read, checked and decoded it
// on one thread in 2.4 s, most of it the kernel handing out fresh pages,
// which it does on several threads at once as readily as on one.
namespace stretches {

// Below this many bytes or characters the work stays on one thread:
// starting threads would cost more than it saves.
inline constexpr qsizetype fromSize = qsizetype(32) << 20;

// How many stretches size items are cut into: 1 below fromSize, otherwise
// one for each 8 Mi items, up to the threads the machine runs at once (at
// most 16). The kernel's page faults, most of the cost, kept getting
// faster up to 14 threads, the most tried.
int countFor(qsizetype size);

// Where stretch k of count over size items starts (k == count: size).
inline qsizetype startOf(int k, int count, qsizetype size)
{
    return qsizetype(qint64(size) / count * k + qint64(size) % count * k / count);
}

// Calls work(k) for every k below count, the last on this thread and each
// other on a thread of its own, and returns once all have returned. A
// stretch whose thread cannot start is done on this thread. The first
// exception a call throws is thrown again here, after the others end.
void forEach(int count, const std::function<void(int)> &work);

// Whether found(from, to) holds for any of count stretches of size items;
// each is looked at in blocks, and the search ends at the first found.
bool any(qsizetype size, int count, const std::function<bool(qsizetype, qsizetype)> &found);

// Whether text holds c, looked for in stretches side by side (count 0: as
// many as its length calls for).
bool contains(QStringView text, QChar c, int count = 0);

} // namespace stretches
