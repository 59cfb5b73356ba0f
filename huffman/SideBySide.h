// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <system_error>
#include <thread>


// Runs work(0) .. work(count - 1), work(0) on the calling thread and the
// others on threads of their own. The calls touch disjoint data. A thread
// that cannot be started leaves its call to the calling thread, which
// gives the same result; a failure passes to the caller once all ended.
template<typename Work>
void runSideBySide(int count, const Work &work)
{
    constexpr int most = 8;
    std::exception_ptr failure[most];
    std::thread helpers[most];
    bool started[most] = {};
    for (int i = 1; i < count; ++i) {
        try {
            helpers[i] = std::thread([&work, &failure, i] {
                try {
                    work(i);
                } catch (...) {
                    failure[i] = std::current_exception();
                }
            });
            started[i] = true;
        } catch (const std::system_error &) {
        }
    }
    try {
        work(0);
    } catch (...) {
        failure[0] = std::current_exception();
    }
    for (int i = 1; i < count; ++i) {
        if (started[i]) {
            helpers[i].join();
        } else if (!failure[0]) {
            try {
                work(i);
            } catch (...) {
                failure[i] = std::current_exception();
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        if (failure[i])
            std::rethrow_exception(failure[i]);
    }
}

