// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stretches of a text checked side by side and written in the text's
// order. The calling thread starts the workers and checks the first
// stretch; from the second on, workers check them and the calling thread
// writes the ones done at the front, holding two a worker at most. A
// stretch that no worker is left to take is checked again on the calling
// thread, so every stretch is written whatever befalls the workers.

#include "spell/StreamingCheck.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Stretch holds what its check needs and gives, with at least
//     QByteArray out;       // the bytes of its entries
//     bool done = false;    // a worker is through with it
//     bool failed = false;  // its check did not end: it is checked again
template <typename Stretch>
class OrderedStretches
{
public:
    using MakeEntries = StreamingCheck::MakeEntries;
    using Write = StreamingCheck::Write;
    // The check one worker runs on each of its stretches, with what it
    // keeps from one to the next: fills the stretch's out (from entries)
    // and counts, and drops its text.
    using WorkerCheck = std::function<void(Stretch &, EntryBytes &)>;
    // Called on each worker's thread as it starts.
    using MakeWorkerCheck = std::function<WorkerCheck()>;
    // The check on the calling thread, into entries of its own: the first
    // stretch, each one when there is no worker, and (again) one that no
    // worker is left to take, from the start.
    using CheckHere = std::function<void(Stretch &, EntryBytes &, bool again)>;
    // Takes each stretch's counts, in the text's order, before its bytes
    // are written.
    using Tally = std::function<void(const Stretch &)>;

    // threads: the calling thread and threads - 1 workers.
    OrderedStretches(int threads, const MakeEntries &makeEntries, MakeWorkerCheck makeWorkerCheck,
                     CheckHere checkHere, Tally tally)
        : m_threadsWanted(threads), m_makeEntries(makeEntries), m_makeWorkerCheck(std::move(makeWorkerCheck)),
          m_checkHere(std::move(checkHere)), m_tally(std::move(tally))
    {
    }

    // Left early (a failure while the text was read): what waits is dropped.
    ~OrderedStretches()
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_stopping = true;
            m_waiting.clear();
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    OrderedStretches(const OrderedStretches &) = delete;
    OrderedStretches &operator=(const OrderedStretches &) = delete;

    void submit(Stretch &&stretch, const Write &write)
    {
        auto job = std::make_shared<Stretch>(std::move(stretch));
        if (m_first) {
            m_first = false;
            startThreads();
        } else if (!m_threads.empty()) {
            {
                const std::lock_guard<std::mutex> hold(m_lock);
                m_waiting.push_back(job.get());
                m_order.push_back(std::move(job));
            }
            m_wake.notify_one();
            // Two stretches a worker at most are held: one checked, one waiting.
            writeDone(write, 2 * m_threads.size());
            return;
        }
        checkHere(*job, false);
        m_tally(*job);
        write(job->out);
    }

    // Every stretch submitted is written.
    void finish(const Write &write) { writeDone(write, 1); }

private:
    void startThreads()
    {
        for (int k = 1; k < m_threadsWanted; ++k) {
            try {
                m_threads.emplace_back([this] { work(); });
            } catch (const std::exception &) {
                break; // fewer workers, or none: the caller checks what is left
            }
        }
    }

    // Writes the stretches done at the front, in order, until fewer than
    // most are left.
    void writeDone(const Write &write, std::size_t most)
    {
        for (;;) {
            std::shared_ptr<Stretch> front;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                if (m_order.empty())
                    return;
                const auto ready = [this] {
                    return m_order.front()->done || m_lost == int(m_threads.size());
                };
                if (m_order.size() >= most)
                    m_doneOne.wait(hold, ready);
                else if (!ready())
                    return;
                front = std::move(m_order.front());
                m_order.pop_front();
                if (!front->done) { // no worker is left to take it
                    std::erase(m_waiting, front.get());
                    front->failed = true;
                }
            }
            if (front->failed) // checked again here, from the start
                checkHere(*front, true);
            m_tally(*front);
            write(front->out);
        }
    }

    void checkHere(Stretch &stretch, bool again)
    {
        const std::unique_ptr<EntryBytes> entries = m_makeEntries();
        m_checkHere(stretch, *entries, again);
    }

    void work()
    {
        try {
            WorkerCheck check = m_makeWorkerCheck();
            std::unique_ptr<EntryBytes> entries = m_makeEntries();
            for (;;) {
                Stretch *job = nullptr;
                {
                    std::unique_lock<std::mutex> hold(m_lock);
                    m_wake.wait(hold, [this] { return m_stopping || !m_waiting.empty(); });
                    if (m_waiting.empty())
                        return;
                    job = m_waiting.front();
                    m_waiting.pop_front();
                }
                try {
                    check(*job, *entries);
                } catch (...) {
                    job->failed = true; // its text is kept until its check ends
                }
                // A sink that failed may hold part of the stretch: a new one.
                bool goOn = true;
                if (job->failed) {
                    try {
                        entries = m_makeEntries();
                    } catch (...) {
                        goOn = false;
                    }
                }
                {
                    const std::lock_guard<std::mutex> hold(m_lock);
                    job->done = true;
                    if (!goOn)
                        ++m_lost;
                }
                m_doneOne.notify_all();
                if (!goOn)
                    return;
            }
        } catch (...) {
            // This worker is gone; the stretches go to the others, and the
            // caller checks any left when none is there.
            {
                const std::lock_guard<std::mutex> hold(m_lock);
                ++m_lost;
            }
            m_doneOne.notify_all();
        }
    }

    const int m_threadsWanted;
    const MakeEntries &m_makeEntries;
    const MakeWorkerCheck m_makeWorkerCheck;
    const CheckHere m_checkHere;
    const Tally m_tally;
    bool m_first = true;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_doneOne;
    std::deque<Stretch *> m_waiting;
    std::deque<std::shared_ptr<Stretch>> m_order;
    bool m_stopping = false;
    int m_lost = 0;
};
