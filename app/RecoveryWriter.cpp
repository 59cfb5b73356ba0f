// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecoveryWriter.h"

#include "platform/ReplaceAll.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>

namespace {

struct Texts { Q_DECLARE_TR_FUNCTIONS(RecoveryWriter) };   // tr() for this file's texts

// The text as the widget holds it once it is written there: every line
// break, and each character that the widget takes for one, one U+2029.
// The text as this thread's own. A text comes shared with the window's
// thread; changed here as it is, Qt would copy it and let go of the shared
// one inside its library, which the thread sanitizer does not see into, so
// the window's later free of it would look like a race. So the copy is
// made, and the shared one let go, in code of ours.
QString unshared(QString text)
{
    if (text.isDetached())
        return text;
    QString own(text.constData(), text.size());
    text = QString();
    return own;
}

QString inWidgetForm(QString text)
{
    text = replacedAll(unshared(std::move(text)), u"\r\n", u"\u2029");
    for (const char16_t c : {u'\r', u'\n', u'\uFDD0', u'\uFDD1'})
        text.replace(QChar(c), QChar::ParagraphSeparator);
    return text;
}

QString withCrLf(const QString &text)
{
    return replacedAll(text, u"\u2029", u"\r\n");
}

} // namespace

RecoveryWriter::RecoveryWriter(const RecoveryStore &store, Failure failure,
                               WholeTextNeeded wholeTextNeeded)
    : m_store(store), m_failure(std::move(failure)), m_wholeTextNeeded(std::move(wholeTextNeeded)),
      m_baseline(textHash(QString()))
{
    m_thread = std::thread([this] { run(); });
}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

QByteArray RecoveryWriter::textHash(const QString &text)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    constexpr qsizetype chunk = 1 << 13;
    char16_t buffer[chunk];
    qsizetype used = 0;
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    for (; p < end; ++p) {
        char16_t c = p->unicode();
        if (c == u'\r') {
            if (p + 1 < end && p[1] == QLatin1Char('\n'))
                ++p;
            c = u'\n';
        } else if (c == QChar::ParagraphSeparator) {
            c = u'\n';
        }
        buffer[used++] = c;
        if (used == chunk) {
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(buffer), sizeof buffer));
            used = 0;
        }
    }
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(buffer), used * sizeof(char16_t)));
    return hash.result();
}

void RecoveryWriter::write(QString text, RecoveryDocument document)
{
    add(Job(Job::Kind::Write, std::move(text), std::move(document)));
}

void RecoveryWriter::write(std::vector<Edit> edits, qsizetype length, RecoveryDocument document)
{
    Job job(Job::Kind::Write, QString(), std::move(document));
    job.wholeText = false;
    job.edits = std::move(edits);
    job.length = length;
    add(std::move(job));
}

void RecoveryWriter::setBaseline(std::optional<QString> text)
{
    Job job(Job::Kind::Baseline, text.value_or(QString()));
    job.hasBaseline = text.has_value();
    add(std::move(job));
}

void RecoveryWriter::remove()
{
    add(Job(Job::Kind::Remove));
}

void RecoveryWriter::add(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (job.kind == Job::Kind::Write && job.wholeText) {
            // A whole text makes every waiting write needless.
            m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(),
                                        [](const Job &j) { return j.kind == Job::Kind::Write; }),
                         m_jobs.end());
        } else if (job.kind == Job::Kind::Write && !m_jobs.empty()
                   && m_jobs.back().kind == Job::Kind::Write) {
            // Edits join the write still waiting, which then writes them too.
            Job &waiting = m_jobs.back();
            waiting.edits.insert(waiting.edits.end(), std::make_move_iterator(job.edits.begin()),
                                 std::make_move_iterator(job.edits.end()));
            waiting.length = job.length;
            waiting.document = std::move(job.document);
            return;
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

bool RecoveryWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    return m_lastOk;
}

void RecoveryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;   // stopping, with nothing left to do
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        perform(job);
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

void RecoveryWriter::perform(Job &job)
{
    switch (job.kind) {
    case Job::Kind::Baseline:
        m_baseline = job.hasBaseline ? std::optional(textHash(job.text)) : std::nullopt;
        if (job.hasBaseline) {
            m_text = inWidgetForm(std::move(job.text));
            removeCopy();
        }
        return;
    case Job::Kind::Remove:
        removeCopy();
        return;
    case Job::Kind::Write:
        break;
    }
    if (job.wholeText)
        m_text = unshared(std::move(job.text));
    if ((!job.wholeText || !job.edits.empty()) && !applyEdits(job.edits, job.length)) {
        m_text.reset();
        if (m_wholeTextNeeded)
            m_wholeTextNeeded();
        return;
    }
    if (m_baseline && textHash(*m_text) == *m_baseline) {
        removeCopy();
        return;
    }
    QString reason;
    const bool ok = m_store.write(RecoveryCopy{job.document, withCrLf(*m_text)}, reason);
    {
        std::lock_guard lock(m_mutex);
        m_lastOk = ok;
    }
    if (!ok && m_failure)
        //: Fills "The recovery copy of ... could not be %2 in ...".
        m_failure(Texts::tr("written"), reason);
}

bool RecoveryWriter::applyEdits(const std::vector<Edit> &edits, qsizetype length)
{
    if (!m_text)
        return false;
    QString &text = *m_text;
    for (const Edit &edit : edits) {
        if (edit.position < 0 || edit.position > text.size() || edit.removed < 0)
            return false;
        // The document counts a change that reaches its end with the
        // final paragraph separator, which the text does not hold.
        text.replace(edit.position, qMin(edit.removed, text.size() - edit.position), edit.added);
    }
    return text.size() == length;
}

void RecoveryWriter::removeCopy()
{
    QString reason;
    const bool ok = m_store.remove(reason);
    {
        std::lock_guard lock(m_mutex);
        m_lastOk = ok;
    }
    if (!ok && m_failure)
        //: Fills "The recovery copy of ... could not be %2 in ...".
        m_failure(Texts::tr("removed"), reason);
}
