// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/SpanThreads.h"

#include "spell/TokenMemo.h"

#include <QScopeGuard>

#include <exception>
#include <thread>

namespace {

// The entries of one span checked on a worker, kept until the spans before
// it have been handed over. Failing to keep one fails the whole span, which
// is then checked again in order: no entry is lost to a recording fault.
class RecordedEntries : public CheckEntrySink
{
public:
    void entry(QStringView first) override { keep(first, QStringView(), false); }
    void entry(QStringView first, QStringView second) override { keep(first, second, true); }

    // Hands the entries to sink in order; returns how many it took.
    qint64 replay(CheckEntrySink &sink) const
    {
        qint64 taken = 0;
        for (const Record &record : m_records) {
            try {
                const QStringView first(m_text.data() + record.at, record.firstSize);
                if (record.secondSize < 0)
                    sink.entry(first);
                else
                    sink.entry(first, QStringView(m_text.data() + record.at + record.firstSize,
                                                  record.secondSize));
                ++taken;
            } catch (const std::exception &) {
            }
        }
        return taken;
    }

    bool failed = false;

private:
    struct Record
    {
        std::size_t at;
        qsizetype firstSize;
        qsizetype secondSize; // -1: an entry of one part
    };

    void keep(QStringView first, QStringView second, bool twoParts)
    {
        try {
            const std::size_t at = m_text.size();
            m_text.insert(m_text.end(), first.utf16(), first.utf16() + first.size());
            m_text.insert(m_text.end(), second.utf16(), second.utf16() + second.size());
            m_records.push_back({at, first.size(), twoParts ? second.size() : -1});
        } catch (...) {
            failed = true;
            throw;
        }
    }

    std::vector<char16_t> m_text;
    std::vector<Record> m_records;
};

} // namespace

std::vector<qsizetype> spanEnds(QStringView all, int spans, qsizetype minChars)
{
    std::vector<qsizetype> ends;
    const qsizetype size = all.size();
    spans = int(qBound(qsizetype(1), qMin(qsizetype(spans), size / qMax(minChars, qsizetype(1))), qsizetype(64)));
    qsizetype from = 0;
    for (int k = 1; k < spans; ++k) {
        const qsizetype target = qMax(from + minChars, size / spans * k);
        if (target >= size)
            break;
        const qsizetype blank = all.indexOf(u' ', target);
        if (blank < 0)
            break;
        ends.push_back(blank);
        from = blank + 1;
    }
    ends.push_back(size);
    return ends;
}

SpanCounts checkInSpans(QStringView all, const std::vector<qsizetype> &ends, Dictionary &dictionary,
                        const QLocale &locale, LookupMemo &lookups, CheckEntrySink &sink)
{
    if (ends.size() == 1)
        return checkSpan(all, 0, all.size(), dictionary, locale, lookups, nullptr, sink);
    struct Worker
    {
        qsizetype from = 0;
        qsizetype to = 0;
        QLocale locale;
        SpanCounts counts;
        RecordedEntries entries;
        bool done = false;
        std::thread thread;
    };
    SharedOutcomes shared;
    std::vector<Worker> workers(ends.size() - 1);
    const auto joinAll = [&workers] {
        for (Worker &worker : workers) {
            if (worker.thread.joinable())
                worker.thread.join();
        }
    };
    // Every worker is joined before this function is left, however.
    const auto joinedOnExit = qScopeGuard(joinAll);
    for (std::size_t k = 0; k < workers.size(); ++k) {
        Worker &worker = workers[k];
        worker.from = ends[k] + 1;
        worker.to = ends[k + 1];
        try {
            worker.locale = locale;
            worker.thread = std::thread([&worker, all, &dictionary, &lookups, &shared] {
                try {
                    // Made here, so that the threads set up their own
                    // memory side by side.
                    LookupMemo own;
                    own.shareFilterOf(lookups);
                    worker.counts = checkSpan(all, worker.from, worker.to, dictionary,
                                              worker.locale, own, &shared, worker.entries);
                    worker.done = !worker.entries.failed;
                } catch (...) {
                }
            });
        } catch (const std::exception &) {
            // No thread: the span is checked below, in its turn.
        }
    }
    // The first span goes straight to the sink meanwhile.
    SpanCounts total = checkSpan(all, 0, ends[0], dictionary, locale, lookups, &shared, sink);
    joinAll();
    for (Worker &worker : workers) {
        if (worker.done) {
            total.tokens += worker.counts.tokens;
            total.entries += worker.entries.replay(sink);
        } else {
            const SpanCounts again = checkSpan(all, worker.from, worker.to, dictionary, locale,
                                               lookups, &shared, sink);
            total.tokens += again.tokens;
            total.entries += again.entries;
        }
    }
    return total;
}
