// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/StreamingProseCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/LookupMemo.h"
#include "spell/OrderedStretches.h"
#include "spell/ProseWords.h"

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
          // Without a sound index a lookup may build the index in passing:
          // then everything is checked on the calling thread.
          m_stretches(longestWordOfSoundIndex(dictionary) < 0 ? 1 : threads, makeEntries,
                      [this] { return workerCheck(); },
                      [this](ProseStretch &stretch, EntryBytes &entries, bool) {
                          checkStretch(stretch, m_dictionary, m_abbreviations, m_locale, entries);
                      },
                      [this](const ProseStretch &stretch) {
                          m_total.words += stretch.counts.words;
                          m_total.wrong += stretch.counts.wrong;
                      })
    {
    }

    void submit(ProseStretch &&stretch, const Write &write) { m_stretches.submit(std::move(stretch), write); }

    ProseCounts finish(const Write &write)
    {
        m_stretches.finish(write);
        return m_total;
    }

private:
    OrderedStretches<ProseStretch>::WorkerCheck workerCheck()
    {
        return [this, locale = m_locale](ProseStretch &job, EntryBytes &entries) {
            checkStretch(job, m_dictionary, m_abbreviations, locale, entries);
        };
    }

    Dictionary &m_dictionary;
    const Abbreviations &m_abbreviations;
    const QLocale m_locale;
    ProseCounts m_total;
    // Last: its threads are stopped before what they read goes.
    OrderedStretches<ProseStretch> m_stretches;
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
