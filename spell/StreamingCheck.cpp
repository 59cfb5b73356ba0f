// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/StreamingCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/OrderedStretches.h"
#include "spell/SpanCheck.h"
#include "spell/TokenMemo.h"

#include <limits>
#include <optional>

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
        : m_dictionary(dictionary), m_locale(locale), m_lookups(lookupsOf(dictionary, shortcuts)),
          m_known(memoFirstSlots, memoTokens, memoBlocks),
          m_again(std::size_t(1) << 12, memoTokens, memoBlocks),
          // Without a sound index a lookup may build the index in passing:
          // then everything is checked on the calling thread.
          m_stretches(m_lookups.longestWord < 0 ? 1 : threads, makeEntries, [this] { return workerCheck(); },
                      [this](Stretch &stretch, EntryBytes &entries, bool again) {
                          checkHere(stretch, entries, again);
                      },
                      [this](const Stretch &stretch) {
                          m_total.tokens += stretch.counts.tokens;
                          m_total.entries += stretch.counts.entries;
                      })
    {
    }

    void submit(Stretch &&stretch, const Write &write) { m_stretches.submit(std::move(stretch), write); }

    SpanCounts finish(const Write &write)
    {
        m_stretches.finish(write);
        return m_total;
    }

private:
    static LookupMemo lookupsOf(const Dictionary &dictionary, bool shortcuts)
    {
        LookupMemo lookups;
        if (shortcuts) {
            lookups.longestWord = longestWordOfSoundIndex(dictionary);
            if (lookups.longestWord >= 0)
                lookups.buildFilter(*dictionary.words);
        }
        return lookups;
    }

    // The first stretch (with one thread: every one) is checked into
    // m_known; a stretch checked here again, into m_again.
    void checkHere(Stretch &stretch, EntryBytes &entries, bool again)
    {
        TokenMemo &memo = again ? m_again : m_known;
        stretch.counts = checkSpan(QStringView(stretch.text).first(stretch.size), stretch.from, stretch.to,
                                   m_dictionary, m_locale, m_lookups, nullptr, entries, memo,
                                   again ? &m_known : nullptr);
        stretch.out = entries.take();
        stretch.text = QString();
    }

    OrderedStretches<Stretch>::WorkerCheck workerCheck()
    {
        LookupMemo lookups;
        lookups.shareFilterOf(m_lookups);
        // The memo is made at the first stretch, when the first one has
        // been checked.
        return [this, locale = m_locale, lookups = std::move(lookups),
                memo = std::optional<TokenMemo>()](Stretch &job, EntryBytes &entries) mutable {
            if (!memo)
                memo.emplace(m_known);
            job.counts = checkSpan(QStringView(job.text).first(job.size), job.from, job.to, m_dictionary, locale,
                                   lookups, nullptr, entries, *memo);
            job.out = entries.take();
            job.text = QString();
        };
    }

    Dictionary &m_dictionary;
    const QLocale m_locale;
    LookupMemo m_lookups;
    // What the first stretch found (with one thread: everything), which
    // the workers' memos start from; and the memo of stretches checked
    // here again.
    TokenMemo m_known;
    TokenMemo m_again;
    SpanCounts m_total;
    // Last: its threads are stopped before what they read goes.
    OrderedStretches<Stretch> m_stretches;
};

StreamSplit defaultStreamSplit()
{
    return {defaultCheckSplit().spans, StreamSplit().windowChars};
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
