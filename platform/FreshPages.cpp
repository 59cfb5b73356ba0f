// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FreshPages.h"

#include <QThread>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr qsizetype pageSize = 4096;
// Below this a thread costs about what it saves.
constexpr qsizetype fromSize = qsizetype(8) << 20;
// Beyond four the threads wait on each other in the kernel more than they
// gain, and the machine is shared.
constexpr int mostThreads = 4;

void writePages(char *from, char *to)
{
    // The first whole page at or after from: the part before it belongs to
    // the previous stretch's thread, or to the caller's own writes.
    const auto start = (reinterpret_cast<std::uintptr_t>(from) + pageSize - 1) & ~std::uintptr_t(pageSize - 1);
    for (char *page = reinterpret_cast<char *>(start); page < to; page += pageSize)
        *static_cast<volatile char *>(page) = 0;
}

} // namespace

void writeFreshPages(void *data, qsizetype size)
{
    const int threads = std::min(mostThreads, QThread::idealThreadCount());
    if (size < fromSize || threads < 2)
        return;
    char *const begin = static_cast<char *>(data);
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try {
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(writePages, begin + size * i / threads, begin + size * (i + 1) / threads);
    } catch (const std::system_error &) {
        // Fewer threads to be had: this one writes the pages of those that
        // did not start as well.
    }
    writePages(begin, begin + size / threads);
    writePages(begin + size * qsizetype(helpers.size() + 1) / threads, begin + size);
    for (std::thread &t : helpers)
        t.join();
}
