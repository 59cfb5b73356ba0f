// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/StreamingProseCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/LookupMemo.h"
#include "spell/ProseWords.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <algorithm>
#include <vector>

// Every white-space character ends a word, and the rules read nothing of
// a word's neighbours: a stretch that ends at white space is checked on
// its own, with what a whole-text check finds there. The first stretch is
// checked on the calling thread (a short text starts no thread); from the
// second on, workers check them side by side and the calling thread writes
// them in order, holding two a worker at most.

namespace {

struct ProseStretch
{
    QString text;
    qsizetype size = 0; // the text checked ends here, after white space or at the text's end
    QByteArray out;
    ProseCounts counts;
    bool done = false;
    bool failed = false;
};

void checkStretch(ProseStretch &stretch, Dictionary &dictionary, const Abbreviations &abbreviations,
                  const QLocale &locale, EntryBytes &entries)
{
    const QStringView text = QStringView(stretch.text).first(stretch.size);
    const QList<ProseWord> wrong = proseWrongWords(text, dictionary, abbreviations, locale);
    for (const ProseWord &word : wrong)
        entries.entry(word.word);
    stretch.counts.words = proseWordCount(text);
    stretch.counts.wrong = wrong.size();
    stretch.out = entries.take();
    stretch.text = QString();
}

} // namespace

class StreamingProseCheck::Workers
{
public:
    Workers(Dictionary &dictionary, const Abbreviations &abbreviations, const QLocale &locale,
            const MakeEntries &makeEntries, int threads)
        : m_dictionary(dictionary), m_abbreviations(abbreviations), m_locale(locale),
          m_makeEntries(makeEntries), m_threadsWanted(threads)
    {
        // Without a sound index a lookup may build the index in passing:
        // then everything is checked on the calling thread.
        if (longestWordOfSoundIndex(dictionary) < 0)
            m_threadsWanted = 1;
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

    void submit(ProseStretch &&stretch, const Write &write)
    {
        auto job = std::make_shared<ProseStretch>(std::move(stretch));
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
            writeDone(write, 2 * m_threads.size());
            return;
        }
        checkHere(*job);
        add(job->counts);
        write(job->out);
    }

    ProseCounts finish(const Write &write)
    {
        writeDone(write, 1);
        return m_total;
    }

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

    void add(const ProseCounts &counts)
    {
        m_total.words += counts.words;
        m_total.wrong += counts.wrong;
    }

    // Writes the stretches done at the front, in order, until fewer than
    // most are left.
    void writeDone(const Write &write, std::size_t most)
    {
        for (;;) {
            std::shared_ptr<ProseStretch> front;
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
                checkHere(*front);
            add(front->counts);
            write(front->out);
        }
    }

    void checkHere(ProseStretch &stretch)
    {
        const std::unique_ptr<EntryBytes> entries = m_makeEntries();
        checkStretch(stretch, m_dictionary, m_abbreviations, m_locale, *entries);
    }

    void work()
    {
        try {
            const QLocale locale = m_locale;
            std::unique_ptr<EntryBytes> entries = m_makeEntries();
            for (;;) {
                ProseStretch *job = nullptr;
                {
                    std::unique_lock<std::mutex> hold(m_lock);
                    m_wake.wait(hold, [this] { return m_stopping || !m_waiting.empty(); });
                    if (m_waiting.empty())
                        return;
                    job = m_waiting.front();
                    m_waiting.pop_front();
                }
                try {
                    checkStretch(*job, m_dictionary, m_abbreviations, locale, *entries);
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

    Dictionary &m_dictionary;
    const Abbreviations &m_abbreviations;
    const QLocale m_locale;
    const MakeEntries &m_makeEntries;
    int m_threadsWanted;
    bool m_first = true;
    ProseCounts m_total;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_doneOne;
    std::deque<ProseStretch *> m_waiting;
    std::deque<std::shared_ptr<ProseStretch>> m_order;
    bool m_stopping = false;
    int m_lost = 0;
};

StreamingProseCheck::StreamingProseCheck(Dictionary &dictionary, const Abbreviations &abbreviations,
                                         const QLocale &locale, MakeEntries makeEntries, Write write,
                                         const StreamSplit &split)
    : m_dictionary(dictionary), m_abbreviations(abbreviations), m_locale(locale),
      m_makeEntries(std::move(makeEntries)), m_write(std::move(write)), m_split(split)
{
    m_split.windowChars = qMax(m_split.windowChars, qsizetype(1));
}

StreamingProseCheck::~StreamingProseCheck() = default;

void StreamingProseCheck::add(QStringView piece)
{
    m_text.append(piece);
    if (m_text.size() < m_split.windowChars || m_text.size() < m_retryAt)
        return;
    qsizetype end = m_text.size();
    while (end > 0 && !isProseSpace(m_text[end - 1]))
        --end;
    // A word longer than the window: look again at twice the size, not at
    // every piece.
    m_retryAt = end == 0 ? 2 * m_text.size() : 0;
    if (end > 0)
        cut(end);
}

void StreamingProseCheck::cut(qsizetype end)
{
    if (!m_workers)
        m_workers = std::make_unique<Workers>(m_dictionary, m_abbreviations, m_locale, m_makeEntries,
                                              m_split.workers);
    ProseStretch stretch;
    stretch.size = end;
    QString rest = end < m_text.size() ? m_text.sliced(end) : QString();
    stretch.text = std::move(m_text);
    m_text = std::move(rest);
    m_text.reserve(m_split.windowChars + m_text.size());
    m_workers->submit(std::move(stretch), m_write);
}

ProseCounts StreamingProseCheck::finish()
{
    if (!m_text.isEmpty())
        cut(m_text.size());
    if (!m_workers)
        return {};
    return m_workers->finish(m_write);
}
