#pragma once

#include "app/RecoveryStore.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Keeps a store's copy up to date on a thread of its own, so that the
// window's thread only hands over the text. Jobs run in the order given;
// a copy to write replaces one still waiting, as only the newest counts.
class RecoveryWriter
{
public:
    // Called on the writer's thread when a copy cannot be written or
    // removed: what failed ("written", "removed") and the system's reason.
    using Failure = std::function<void(const QString &what, const QString &reason)>;

    RecoveryWriter(const RecoveryStore &store, Failure failure);
    // Runs what is still waiting, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    // The text as the editor holds it (its line breaks may be U+2029, the
    // widget's own) is written as the copy, or, when it equals the baseline
    // in all but the spelling of its line breaks, the copy is removed.
    void write(QString text, RecoveryDocument document);
    // The text of the file as last opened or saved, so that one typed back
    // to it needs no copy; removes the copy. None: no text matches a file
    // (a copy brought back, which is saved nowhere).
    void setBaseline(std::optional<QString> text);
    void remove();

    // Waits until every job given so far has run; true when the last write
    // or removal succeeded.
    bool waitUntilIdle();

    // A hash of the text in which CR LF, a lone CR or LF and U+2029 are one
    // line break, the widget's form and Text()'s alike.
    static QByteArray textHash(const QString &text);

private:
    struct Job
    {
        enum class Kind { Write, Baseline, Remove } kind;
        QString text;
        RecoveryDocument document;
        bool hasBaseline = true;
    };
    void add(Job job);
    void run();
    void perform(Job &job);
    void removeCopy();

    const RecoveryStore &m_store;
    Failure m_failure;
    std::optional<QByteArray> m_baseline;   // the writer's thread only
    bool m_lastOk = true;                   // under m_mutex

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
