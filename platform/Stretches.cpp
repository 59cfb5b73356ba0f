// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Stretches.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace stretches {

int countFor(qsizetype size)
{
    if (size < fromSize)
        return 1;
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    return int(std::clamp<qsizetype>(size / (qsizetype(8) << 20), 1, threads));
}

void forEach(int count, const std::function<void(int)> &work)
{
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&](int k) {
        try {
            work(k);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<int> here;
    for (int k = 0; k + 1 < count; ++k) {
        try {
            threads.emplace_back(run, k);
        } catch (const std::system_error &) {
            here.push_back(k);
        } catch (const std::bad_alloc &) {
            here.push_back(k);
        }
    }
    if (count > 0)
        here.push_back(count - 1);
    for (const int k : here)
        run(k);
    for (std::thread &thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

bool any(qsizetype size, int count, const std::function<bool(qsizetype, qsizetype)> &found)
{
    // Blocks of a few milliseconds' reading: a stretch that finds nothing
    // stops soon after another one finds.
    constexpr qsizetype block = qsizetype(1) << 20;
    std::atomic<bool> seen = false;
    forEach(count, [&](int k) {
        const qsizetype end = startOf(k + 1, count, size);
        for (qsizetype from = startOf(k, count, size); from < end && !seen.load(std::memory_order_relaxed);
             from += block) {
            if (found(from, std::min(end, from + block))) {
                seen = true;
                return;
            }
        }
    });
    return seen;
}

bool contains(QStringView text, QChar c, int count)
{
    if (count == 0)
        count = countFor(text.size());
    if (count == 1)
        return text.contains(c);
    return any(text.size(), count, [&](qsizetype from, qsizetype to) {
        return text.sliced(from, to - from).contains(c);
    });
}

} // namespace stretches
