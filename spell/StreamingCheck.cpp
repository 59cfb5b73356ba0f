// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/StreamingCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/SpanCheck.h"
#include "spell/TokenMemo.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <algorithm>
#include <vector>

// A stretch of text is checked once the token after its last token is
// whole: the capitalization test lists that token beside it. The next
// stretch starts with the stretch's last token again, which checkSpan
// classifies unreported for the article test, and goes on from the token
// after it. So a token is checked once, with both its neighbours, wherever
// the pieces of the text end.
//
// The first stretch is checked on the calling thread, and each worker's
// memo of tokens starts as a copy of what it found (a text's common
// tokens). From there each worker keeps memos of its own for the whole
// text, so the rarer tokens a text repeats are classified once a worker,
// and no worker waits for another's lock. The only lock is the queue's,
// taken twice a stretch.

namespace {

// As in checkTextInto: below this the shortcuts of the lookups cost more
// than they spare.
constexpr qint64 shortcutsFrom = qint64(1) << 16;

// A worker's memo of tokens stops growing here, some 4 MB: enough for the
// vocabulary of a long text, whose rarer tokens are classified each time.
constexpr std::size_t memoTokens = std::size_t(1) << 16;
constexpr std::size_t memoBlocks = 16;
// Room for the tokens of a stretch or two from the start: the table is not
// grown again and again while a worker's first stretches fill it.
constexpr std::size_t memoFirstSlots = std::size_t(1) << 16;

struct Stretch
{
    QString text;
    qsizetype size = 0;   // the text checked ends here, after the token after the last one
    qsizetype from = 0;
    qsizetype to = 0;     // the blank after the last token, or size at the end of the text
    QByteArray out;
    SpanCounts counts;
    bool done = false;
    bool failed = false;
};

} // namespace

class StreamingCheck::Workers
{
public:
    Workers(Dictionary &dictionary, const QLocale &locale, const MakeEntries &makeEntries, int threads,
            bool shortcuts)
        : m_dictionary(dictionary), m_locale(locale), m_makeEntries(makeEntries),
          m_known(memoFirstSlots, memoTokens, memoBlocks),
          m_again(std::size_t(1) << 12, memoTokens, memoBlocks)
    {
        if (shortcuts) {
            m_lookups.longestWord = longestWordOfSoundIndex(dictionary);
            if (m_lookups.longestWord >= 0)
                m_lookups.buildFilter(*dictionary.words);
        }
        // Without a sound index a lookup may build the index in passing:
        // then everything is checked on the calling thread.
        if (m_lookups.longestWord < 0)
            threads = 1;
        for (int k = 1; k < threads; ++k) {
            try {
                m_threads.emplace_back([this] { work(); });
            } catch (const std::exception &) {
                break; // fewer workers, or none: the caller checks what is left
            }
        }
    }

    // Left early (a failure while the text was read): what waits is dropped.
    ~Workers()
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

    void submit(Stretch &&stretch, const Write &write)
    {
        auto job = std::make_shared<Stretch>(std::move(stretch));
        if (m_threads.empty() || !m_knownSettled) {
            m_knownSettled = true;
            checkHere(*job, m_known);
            m_total.tokens += job->counts.tokens;
            m_total.entries += job->counts.entries;
            write(job->out);
            return;
        }
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_waiting.push_back(job.get());
            m_order.push_back(std::move(job));
        }
        m_wake.notify_one();
        // Two stretches a worker at most are held: one checked, one waiting.
        writeDone(write, 2 * m_threads.size());
    }

    SpanCounts finish(const Write &write)
    {
        writeDone(write, 1);
        return m_total;
    }

private:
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
                checkHere(*front, m_again);
            m_total.tokens += front->counts.tokens;
            m_total.entries += front->counts.entries;
            write(front->out);
        }
    }

    void checkHere(Stretch &stretch, TokenMemo &memo)
    {
        const std::unique_ptr<EntryBytes> entries = m_makeEntries();
        stretch.counts = checkSpan(QStringView(stretch.text).first(stretch.size), stretch.from, stretch.to,
                                   m_dictionary, m_locale, m_lookups, nullptr, *entries, memo,
                                   &memo == &m_known ? nullptr : &m_known);
        stretch.out = entries->take();
        stretch.text = QString();
    }

    void work()
    {
        try {
            const QLocale locale = m_locale;
            LookupMemo lookups;
            lookups.shareFilterOf(m_lookups);
            // Made at the first stretch, when the first one has been checked.
            std::optional<TokenMemo> memo;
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
                    if (!memo)
                        memo.emplace(m_known);
                    job->counts = checkSpan(QStringView(job->text).first(job->size), job->from, job->to,
                                            m_dictionary, locale, lookups, nullptr, *entries, *memo);
                    job->out = entries->take();
                    job->text = QString();
                } catch (...) {
                    job->failed = true;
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

    Dictionary &m_dictionary;
    const QLocale m_locale;
    const MakeEntries &m_makeEntries;
    LookupMemo m_lookups;
    // What the first stretch found (with one thread: everything), which
    // the workers' memos start from; and the memo of stretches checked
    // here again.
    TokenMemo m_known;
    TokenMemo m_again;
    bool m_knownSettled = false;
    SpanCounts m_total;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_doneOne;
    std::deque<Stretch *> m_waiting;
    std::deque<std::shared_ptr<Stretch>> m_order;
    bool m_stopping = false;
    int m_lost = 0;
};

StreamSplit defaultStreamSplit()
{
    return {defaultCheckSplit().spans, qsizetype(1) << 18};
}

StreamingCheck::StreamingCheck(Dictionary &dictionary, const QLocale &locale, MakeEntries makeEntries,
                               Write write, const StreamSplit &split)
    : m_dictionary(dictionary), m_locale(locale), m_makeEntries(std::move(makeEntries)),
      m_write(std::move(write)), m_split(split)
{
    m_split.windowChars = qMax(m_split.windowChars, qsizetype(1));
}

StreamingCheck::~StreamingCheck() = default;

void StreamingCheck::add(QStringView piece)
{
    m_text.append(piece);
    m_seen += piece.size();
    if (m_text.size() - m_from >= m_split.windowChars && m_text.size() >= m_retryAt)
        cut(false);
}

void StreamingCheck::cut(bool atEnd)
{
    if (!m_workers)
        m_workers = std::make_unique<Workers>(m_dictionary, m_locale, m_makeEntries, m_split.workers,
                                              m_seen >= shortcutsFrom);
    if (atEnd) {
        Stretch last;
        last.size = m_text.size();
        last.from = m_from;
        last.to = m_text.size();
        last.text = std::move(m_text);
        m_text = QString();
        m_workers->submit(std::move(last), m_write);
        return;
    }
    const QStringView text(m_text);
    const qsizetype lastBlank = text.lastIndexOf(u' ');
    const qsizetype blank = lastBlank > 0 ? text.first(lastBlank).lastIndexOf(u' ') : -1;
    if (blank < m_from) {
        // Fewer than two whole tokens: wait for more text, and look again
        // only when there is twice as much, not at every piece.
        m_retryAt = 2 * m_text.size();
        return;
    }
    m_retryAt = 0;
    const qsizetype lastStart = text.first(blank).lastIndexOf(u' ') + 1;
    QString rest = m_text.sliced(lastStart);
    Stretch stretch;
    stretch.size = lastBlank;
    stretch.from = m_from;
    stretch.to = blank;
    stretch.text = std::move(m_text);
    m_text = std::move(rest);
    m_text.reserve(m_split.windowChars + m_text.size());
    m_from = blank + 1 - lastStart;
    m_workers->submit(std::move(stretch), m_write);
}

CheckResult StreamingCheck::finish()
{
    CheckResult result;
    result.dictionaryWords = m_dictionary.words ? m_dictionary.lastIndex + 1 : 0;
    if (m_seen == 0)
        return result;
    cut(true);
    const SpanCounts total = m_workers->finish(m_write);
    result.tokens = qint32(qMin<qint64>(total.tokens, std::numeric_limits<qint32>::max()));
    result.entriesCount = qint32(qMin<qint64>(total.entries, std::numeric_limits<qint32>::max()));
    const qint64 percent = entriesPercent(result.entriesCount, result.tokens);
    result.percent = double(percent);
    result.report = checkReport(result.tokens, result.entriesCount, percent, result.dictionaryWords);
    return result;
}
