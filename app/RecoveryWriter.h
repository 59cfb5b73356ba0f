// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <vector>

// Keeps a store's copy up to date on a thread of its own, so that the
// window's thread only hands over the text, or the edits made to it since.
// Jobs run in the order given; a whole text to write replaces the writes
// still waiting, as only the newest counts, and edits join the one waiting.
class RecoveryWriter
{
public:
    // Called on the writer's thread when a copy cannot be written or
    // removed: what failed, as the translated "written" or "removed" that
    // fills the keeper's message, and the system's reason.
    using Failure = std::function<void(const QString &what, const QString &reason)>;
    // Called on the writer's thread when edits cannot be applied (no whole
    // text to apply them to, or the result has another length than the
    // editor's): the next copy must bring the whole text.
    using WholeTextNeeded = std::function<void()>;

    // One change of the editor's text: removed characters from position
    // replaced by added, in the widget's own form, as the document reports
    // its changes.
    struct Edit
    {
        qsizetype position = 0;
        qsizetype removed = 0;
        QString added;
    };

    RecoveryWriter(const RecoveryStore &store, Failure failure, WholeTextNeeded wholeTextNeeded = {});
    // Runs what is still waiting, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    // The text as the editor holds it (its line breaks may be U+2029, the
    // widget's own) is written as the copy, or, when it equals the baseline
    // in all but the spelling of its line breaks, the copy is removed.
    void write(QString text, RecoveryDocument document);
    // The same for the text last written with the edits made since applied
    // to it; length is the editor's, which the result must have.
    void write(std::vector<Edit> edits, qsizetype length, RecoveryDocument document);
    // The text of the file as last opened or saved, so that one typed back
    // to it needs no copy; removes the copy. The editor holds it now, in
    // any spelling of its line breaks: edits written later apply to it.
    // None: no text matches a file (a copy brought back, which is saved
    // nowhere).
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
        enum class Kind { Write, Baseline, Remove };
        explicit Job(Kind kind, QString text = QString(), RecoveryDocument document = {})
            : kind(kind), text(std::move(text)), document(std::move(document))
        {
        }
        Kind kind;
        QString text;   // a write: the whole text, unless wholeText is false
        RecoveryDocument document;
        bool hasBaseline = true;
        bool wholeText = true;
        std::vector<Edit> edits = {};   // applied after text
        qsizetype length = 0;
    };
    void add(Job job);
    void run();
    void perform(Job &job);
    void removeCopy();
    bool applyEdits(const std::vector<Edit> &edits, qsizetype length);

    const RecoveryStore &m_store;
    Failure m_failure;
    WholeTextNeeded m_wholeTextNeeded;
    // The writer's thread only: the baseline's hash, and the text last
    // handed over with the edits since applied.
    std::optional<QByteArray> m_baseline;
    std::optional<QString> m_text;
    bool m_lastOk = true;                   // under m_mutex

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
