// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/DocumentCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/CheckEntries.h"
#include "spell/SpanThreads.h"

#include <QThread>

#include <limits>

// The check's face. Its rule reads plainly in PlainCheck.cpp; the fast
// check of one span is SpanCheck.cpp, its memo of tokens TokenMemo.h, the
// spans side by side SpanThreads.cpp and the report CheckReport.cpp.

namespace {

// Gathers the entries as checkText returns them.
class EntryList : public CheckEntrySink
{
public:
    explicit EntryList(QStringList &entries) : m_entries(entries) {}

    void entry(QStringView first) override { m_entries.append(first.toString()); }

    void entry(QStringView first, QStringView second) override
    {
        QString entry;
        entry.reserve(first.size() + 1 + second.size());
        entry.append(first).append(u' ').append(second);
        m_entries.append(std::move(entry));
    }

private:
    QStringList &m_entries;
};

} // namespace

CheckResult checkText(const QString &text, Dictionary &dictionary, const QLocale &locale)
{
    QStringList entries;
    EntryList list(entries);
    CheckResult result = checkTextInto(text, dictionary, locale, list);
    result.entries = std::move(entries);
    return result;
}

CheckSplit defaultCheckSplit()
{
    // The processors this process may run on: each span beyond them only
    // repeats the classification of the tokens the others classify too.
    return {qBound(1, QThread::idealThreadCount(), 8), qsizetype(1) << 19};
}

CheckResult checkTextInto(const QString &text, Dictionary &dictionary, const QLocale &locale,
                          CheckEntrySink &sink)
{
    return checkTextInto(text, dictionary, locale, sink, defaultCheckSplit());
}

namespace {

// The check with the spans that endsOf gives for the text.
template<typename Ends>
CheckResult checkWith(const QString &text, Dictionary &dictionary, const QLocale &locale,
                      CheckEntrySink &sink, const Ends &endsOf)
{
    CheckResult result;
    result.dictionaryWords = dictionary.words ? dictionary.lastIndex + 1 : 0;
    if (text.isEmpty())
        return result;

    const QStringView all(text);
    LookupMemo lookups;
    // The soundness test reads the whole index and the filter hashes every
    // word, a millisecond or more each for a list of 100,000 words: worth
    // it only for a text long enough to have many distinct tokens.
    constexpr qsizetype shortcutsFrom = qsizetype(1) << 16;
    if (all.size() >= shortcutsFrom) {
        lookups.longestWord = longestWordOfSoundIndex(dictionary);
        if (lookups.longestWord >= 0)
            lookups.buildFilter(*dictionary.words);
    }

    // With a sound index a lookup only reads the dictionary, so spans of a
    // long text can be checked side by side, each with memos of its own;
    // their entries are handed over in the text's order. Anything else can
    // build the index in passing and is checked in one go.
    const std::vector<qsizetype> ends = lookups.longestWord >= 0 ? endsOf(all) : std::vector<qsizetype>{all.size()};
    const SpanCounts total = checkInSpans(all, ends, dictionary, locale, lookups, sink);
    result.tokens = qint32(qMin<qint64>(total.tokens, std::numeric_limits<qint32>::max()));
    result.entriesCount = qint32(qMin<qint64>(total.entries, std::numeric_limits<qint32>::max()));
    const qint64 percent = entriesPercent(result.entriesCount, result.tokens);
    result.percent = double(percent);
    result.report = checkReport(result.tokens, result.entriesCount, percent, result.dictionaryWords);
    return result;
}

} // namespace

CheckResult checkTextInto(const QString &text, Dictionary &dictionary, const QLocale &locale,
                          CheckEntrySink &sink, const CheckSplit &split)
{
    return checkWith(text, dictionary, locale, sink, [&split](QStringView all) {
        return split.spans > 1 ? spanEnds(all, split.spans, split.minChars) : std::vector<qsizetype>{all.size()};
    });
}

CheckResult checkTextAt(const QString &text, Dictionary &dictionary, const QLocale &locale,
                        CheckEntrySink &sink, const std::vector<qsizetype> &ends)
{
    return checkWith(text, dictionary, locale, sink, [&ends](QStringView) { return ends; });
}
