#include "spell/DocumentCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/CheckEntries.h"
#include "spell/ClassifierCore.h"

#include <QScopeGuard>
#include <QThread>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

bool isArticle(QStringView token)
{
    const auto isA = [](QChar c) { return c == u'a' || c == u'A'; };
    return (token.size() == 1 && isA(token[0]))
            || (token.size() == 2 && isA(token[0]) && (token[1] == u'n' || token[1] == u'N'));
}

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

// What the check needs to know of one token, apart from its neighbours.
enum TokenFlags : quint8 {
    tokenAddress = 1,   // passed over: an e-mail or web address
    tokenInvalid = 2,   // the classifier said "Invalid Word"
    tokenArticleA = 4,  // classified as "a" in any letter case
    tokenArticleAn = 8, // classified as "an" in any letter case
    tokenFitsA = 16,    // "a" suits it, classified
    tokenFitsAn = 32,   // "an" suits it, classified
};

struct TokenOutcome
{
    QStringView classified; // the token as the classifier left it
    quint8 flags = 0;
};

quint8 articleFlags(QStringView classified)
{
    quint8 flags = 0;
    if (isArticle(classified))
        flags |= classified.size() == 1 ? tokenArticleA : tokenArticleAn;
    if (ArticleFits(u"a", classified))
        flags |= tokenFitsA;
    if (ArticleFits(u"an", classified))
        flags |= tokenFitsAn;
    return flags;
}

// The address test and the classification of one token, each guarded on its
// own. sound is cleared when a step failed: such an outcome is not to be
// remembered.
TokenOutcome classifyToken(QStringView token, ClassifierScratch &scratch, QString &addressBuffer,
                           Dictionary &dictionary, const QLocale &locale, bool &sound)
{
    TokenOutcome outcome;
    outcome.classified = token;
    TokenScan scan;
    bool scanned = false;
    try {
        scan = scanToken(token, scratch);
        scanned = true;
    } catch (const std::exception &) {
    }
    bool address = false;
    try {
        if (!scanned || scan.carriageReturn)
            address = IsEmailOrWebpage(withoutCrLf(token, addressBuffer));
        else
            address = scan.addressMark && IsEmailOrWebpage(token);
    } catch (const std::exception &) {
        sound = false;
    }
    if (address) {
        outcome.flags = tokenAddress;
        return outcome;
    }
    try {
        if (classifyView(token, outcome.classified, scratch, dictionary, locale, scanned ? &scan : nullptr)
            == WordKind::invalidWord)
            outcome.flags |= tokenInvalid;
    } catch (const std::exception &) {
        outcome.classified = token;
        sound = false;
    }
    outcome.flags |= articleFlags(outcome.classified);
    return outcome;
}

// The hash of a token and where it ends: the text is read four characters
// at a time up to the next blank or the end.
struct TokenSpan
{
    qsizetype end;
    quint64 hash;
};

inline quint64 mixIn(quint64 h, quint64 chunk)
{
    h = (h ^ chunk) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

inline TokenSpan spanToken(const char16_t *text, qsizetype from, qsizetype size)
{
    constexpr quint64 ones = 0x0001000100010001ull;
    constexpr quint64 blanks = 0x0020002000200020ull;
    constexpr quint64 highs = 0x8000800080008000ull;
    quint64 h = 0;
    qsizetype at = from;
    for (;;) {
        if (size - at >= 4) {
            quint64 chunk;
            std::memcpy(&chunk, text + at, sizeof chunk);
            const quint64 x = chunk ^ blanks;
            // The lowest lane flagged is the first blank; higher flags may
            // be false, as the borrow runs on from a zero lane.
            const quint64 zero = (x - ones) & ~x & highs;
            if (zero == 0) {
                h = mixIn(h, chunk);
                at += 4;
                continue;
            }
            const int lane = std::countr_zero(zero) / 16;
            if (lane > 0)
                h = mixIn(h, chunk & ((quint64(1) << (16 * lane)) - 1));
            at += lane;
            break;
        }
        // Fewer than four characters left: the same chunk, built by hand.
        quint64 chunk = 0;
        int lane = 0;
        for (; at < size && text[at] != u' '; ++at, ++lane)
            chunk |= quint64(text[at]) << (16 * lane);
        if (lane > 0)
            h = mixIn(h, chunk);
        break;
    }
    h = (h ^ quint64(at - from)) * 0xff51afd7ed558ccdull;
    return {at, h ^ (h >> 32)};
}

// Whether n code units at a and b are equal; inline, as the tokens are
// short and a call into the library costs more than the compare.
inline bool sameUnits(const char16_t *a, const char16_t *b, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The outcome of every distinct token of one check. A text repeats its
// tokens all the time; a repeated one costs a hash and a compare instead of
// the classifier's scan and lookups. The texts live in blocks that never
// move, so views of them stay valid for the whole check. A slot takes 16
// bytes: tens of thousands of distinct tokens then keep the table small
// enough for the cache to hold much of it.
class TokenMemo
{
public:
    static constexpr qsizetype maxLength = 256;

    // firstSize: the table's first number of slots, a power of two.
    explicit TokenMemo(std::size_t firstSize = std::size_t(1) << 12) : m_slots(firstSize) {}

    bool find(const char16_t *token, qsizetype size, quint64 hash, TokenOutcome &outcome) const
    {
        if (size > maxLength)
            return false;
        const std::size_t mask = m_slots.size() - 1;
        const quint32 tag = tagOf(hash);
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (!slot.text)
                return false;
            if (slot.tag == tag && slot.size == size && sameUnits(textOf(slot), token, size)) {
                const char16_t *text = textOf(slot);
                outcome.classified = QStringView(slot.apart ? text + size : text, slot.classifiedSize);
                outcome.flags = slot.flags;
                return true;
            }
        }
    }

    // Keeps outcome for token; returns it with its text in the memo, or
    // unchanged when the memo is full or the token too long.
    TokenOutcome remember(QStringView token, quint64 hash, TokenOutcome outcome)
    {
        if (token.size() > maxLength || outcome.classified.size() > maxLength || m_count >= maxCount)
            return outcome;
        const bool same = outcome.classified.data() == token.data()
                && outcome.classified.size() == token.size();
        const qsizetype needed = token.size() + (same ? 0 : outcome.classified.size());
        if (m_used + needed > blockSize && m_blocks.size() >= maxBlocks)
            return outcome;
        if (4 * (m_count + 1) > 3 * m_slots.size())
            grow();
        const quint32 at = room(needed);
        char16_t *text = m_blocks[at >> blockBits].get() + (at & (blockSize - 1));
        std::memcpy(text, token.utf16(), std::size_t(token.size()) * sizeof(char16_t));
        if (!same)
            std::memcpy(text + token.size(), outcome.classified.utf16(),
                        std::size_t(outcome.classified.size()) * sizeof(char16_t));
        outcome.classified = QStringView(same ? text : text + token.size(), outcome.classified.size());
        place(Slot{tagOf(hash), at + 1, quint16(token.size()), quint16(outcome.classified.size()),
                   outcome.flags, !same},
              hash);
        ++m_count;
        return outcome;
    }

    // A text of 10 MB holds some 80,000 distinct tokens: their slots and
    // texts do not stay in the cache, and a lookup that waits for memory
    // costs more than all the rest of a repeated token. So the check asks
    // for a token's slot some tokens ahead, and for its text when the slot
    // has come.
    void prefetchSlot(quint64 hash) const
    {
        __builtin_prefetch(&m_slots[std::size_t(hash) & (m_slots.size() - 1)]);
    }

    void prefetchText(quint64 hash) const
    {
        const Slot &slot = m_slots[std::size_t(hash) & (m_slots.size() - 1)];
        if (slot.text && slot.tag == tagOf(hash))
            __builtin_prefetch(textOf(slot));
    }

private:
    struct Slot
    {
        quint32 tag = 0;      // the hash's high half; its low bits pick the slot
        quint32 text = 0;     // where the token's text is in the blocks, + 1; 0: empty
        quint16 size = 0;
        quint16 classifiedSize = 0;
        quint8 flags = 0;
        bool apart = false;   // the classified form follows the token's text
    };
    static_assert(sizeof(Slot) == 16);
    static constexpr std::size_t maxCount = std::size_t(1) << 22;
    static constexpr int blockBits = 16;
    static constexpr qsizetype blockSize = qsizetype(1) << blockBits;
    // One block short of the 32-bit places, so that a place + 1 never wraps to 0.
    static constexpr std::size_t maxBlocks = (std::size_t(1) << (32 - blockBits)) - 1;

    static quint32 tagOf(quint64 hash) { return quint32(hash >> 32); }

    const char16_t *textOf(const Slot &slot) const
    {
        const quint32 at = slot.text - 1;
        return m_blocks[at >> blockBits].get() + (at & (blockSize - 1));
    }

    // Room for a token and its classified form, which both fit a block;
    // the place as block and offset.
    quint32 room(qsizetype size)
    {
        if (m_blocks.empty() || m_used + size > blockSize) {
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(blockSize)));
            m_used = 0;
        }
        const quint32 at = quint32((m_blocks.size() - 1) << blockBits) | quint32(m_used);
        m_used += size;
        return at;
    }

    void place(const Slot &slot, std::size_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        while (m_slots[i].text)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    // The slot index needs the hash's low bits, which a slot does not
    // keep: the token's text is hashed again, as spanToken does.
    void grow()
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(2 * m_slots.size()));
        for (const Slot &slot : old)
            if (slot.text)
                place(slot, spanToken(textOf(slot), 0, slot.size).hash);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_used = 0;
};

} // namespace

qint64 entriesPercent(qint32 entries, qint32 tokens)
{
    const double value = double(entries) / double(tokens) * 100.0;
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    return qint64(rounded);
}

QString checkReport(qint32 tokens, qint32 entries, qint64 percent, qint32 dictionaryWords)
{
    return QString::number(tokens) + QStringLiteral(" words checked: ") + QStringLiteral("\r\n\r\n")
            + QString::number(entries) + QStringLiteral(" wrong words found! (")
            + QString::number(percent) + QStringLiteral("%)") + QStringLiteral("\r\n")
            + QString(34, u'-') + QStringLiteral("\r\n") + QStringLiteral("searched in ")
            + QString::number(dictionaryWords) + QStringLiteral(" words");
}

CheckResult checkText(const QString &text, Dictionary &dictionary, const QLocale &locale)
{
    QStringList entries;
    EntryList list(entries);
    CheckResult result = checkTextInto(text, dictionary, locale, list);
    result.entries = std::move(entries);
    return result;
}

namespace {

// What the check of one span of tokens counted.
struct SpanCounts
{
    qint64 tokens = 0;
    qint64 entries = 0;
};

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

// The outcomes found by all spans of one check. A text's vocabulary shows
// up in every part of it, and classifying a token costs far more than
// looking it up: without this, every span classified nearly all of them
// again. Split into shards by hash, each with a lock of its own, so that
// the spans seldom wait for one another. A shard's texts never move, so a
// view of one stays valid for the whole check.
class SharedOutcomes
{
public:
    bool find(QStringView token, quint64 hash, TokenOutcome &outcome)
    {
        Shard &shard = shardOf(hash);
        const std::lock_guard<std::mutex> hold(shard.lock);
        return shard.memo.find(token.utf16(), token.size(), hash, outcome);
    }

    void remember(QStringView token, quint64 hash, const TokenOutcome &outcome)
    {
        Shard &shard = shardOf(hash);
        const std::lock_guard<std::mutex> hold(shard.lock);
        TokenOutcome known;
        if (!shard.memo.find(token.utf16(), token.size(), hash, known))
            shard.memo.remember(token, hash, outcome);
    }

private:
    struct Shard
    {
        std::mutex lock;
        TokenMemo memo{std::size_t(1) << 8};
    };
    static constexpr int shardBits = 6;

    // Bits above those that pick a slot within a shard's table.
    Shard &shardOf(quint64 hash) { return m_shards[(hash >> 26) & ((1u << shardBits) - 1)]; }

    std::array<Shard, std::size_t(1) << shardBits> m_shards;
};

// Checks the tokens that start in from..to, where to is a blank or the
// text's end. The token before from (when from > 0) is classified first,
// unreported and uncounted: the article test of the span's first token
// needs it. The capitalization test reads on past to, as the next token is
// wherever the text has it.
SpanCounts checkSpan(QStringView all, qsizetype from, qsizetype to, Dictionary &dictionary,
                     const QLocale &locale, LookupMemo &lookups, SharedOutcomes *shared,
                     CheckEntrySink &sink)
{
    const char16_t *const chars = all.utf16();
    const qsizetype size = all.size();
    // Two scratch sets used in turn: the previous token's classified form,
    // which the article test needs, stays valid while the current one is
    // classified (when neither is in the memo).
    ClassifierScratch scratch[2];
    scratch[0].memo = scratch[1].memo = &lookups;
    TokenMemo memo;
    QString addressBuffer;
    const auto outcomeOf = [&](QStringView token, quint64 hash, ClassifierScratch &with) {
        TokenOutcome outcome;
        if (memo.find(token.utf16(), token.size(), hash, outcome))
            return outcome;
        bool sound = true;
        if (!shared || !shared->find(token, hash, outcome)) {
            outcome = classifyToken(token, with, addressBuffer, dictionary, locale, sound);
            if (sound && shared) {
                try {
                    shared->remember(token, hash, outcome);
                } catch (const std::exception &) {
                }
            }
        }
        if (sound) {
            try {
                outcome = memo.remember(token, hash, outcome);
            } catch (const std::exception &) {
            }
        }
        return outcome;
    };

    TokenOutcome previous;
    bool havePrevious = false;
    if (from > 0) {
        const qsizetype before = all.first(from - 1).lastIndexOf(u' ') + 1;
        const TokenSpan span = spanToken(chars, before, size);
        previous = outcomeOf(all.sliced(before, span.end - before), span.hash, scratch[0]);
        havePrevious = true;
    }
    SpanCounts counts;

    // Tokens are spanned (and their memo slots asked for) some rounds
    // before they are checked, their texts half as many rounds before; see
    // TokenMemo::prefetchSlot.
    constexpr qint64 ahead = 8;
    struct Spanned
    {
        qsizetype start;
        TokenSpan span;
    };
    Spanned ring[ahead];
    qint64 spanned = 0;
    qsizetype spanFrom = from;
    bool allSpanned = false;
    const auto spanOne = [&] {
        const TokenSpan span = spanToken(chars, spanFrom, size);
        ring[spanned % ahead] = {spanFrom, span};
        ++spanned;
        memo.prefetchSlot(span.hash);
        allSpanned = span.end == to;
        spanFrom = span.end + 1;
    };
    while (!allSpanned && spanned < ahead)
        spanOne();

    qint64 &tokens = counts.tokens;
    for (;;) {
        const Spanned here = ring[tokens % ahead];
        const TokenSpan span = here.span;
        const qsizetype start = here.start;
        ++tokens;
        if (!allSpanned)
            spanOne(); // into the place just read
        if (tokens + ahead / 2 <= spanned)
            memo.prefetchText(ring[(tokens + ahead / 2 - 1) % ahead].span.hash);
        const QStringView token(chars + start, span.end - start);
        const qsizetype nextStart = span.end + 1;
        const bool last = span.end == size;

        const TokenOutcome current = outcomeOf(token, span.hash, scratch[tokens % 2]);

        // Each step is guarded on its own: one that fails is skipped.
        if (!(current.flags & tokenAddress)) {
            try {
                // The next token's first character decides; a blank there
                // means an empty next token.
                if (!last && token.endsWith(u'.')) {
                    const bool nextEmpty = nextStart == size || chars[nextStart] == u' ';
                    if (!StartsWithCapital(all.sliced(nextStart, nextEmpty ? 0 : 1))) {
                        const qsizetype nextEnd = all.indexOf(u' ', nextStart);
                        const QStringView next = all.sliced(nextStart, (nextEnd < 0 ? size : nextEnd) - nextStart);
                        sink.entry(token, next);
                        ++counts.entries;
                    }
                }
            } catch (const std::exception &) {
            }
            try {
                if (current.flags & tokenInvalid) {
                    sink.entry(current.classified);
                    ++counts.entries;
                }
            } catch (const std::exception &) {
            }
            try {
                const quint8 fits = (previous.flags & tokenArticleA) ? tokenFitsA : tokenFitsAn;
                if (havePrevious && (previous.flags & (tokenArticleA | tokenArticleAn)) && !(current.flags & fits)) {
                    sink.entry(previous.classified, current.classified);
                    ++counts.entries;
                }
            } catch (const std::exception &) {
            }
        }
        previous = current;
        havePrevious = true;
        if (span.end == to)
            break;
    }
    return counts;
}

// Where the spans of a split check end: blanks near equal shares of the
// text, each span at least minChars long. The last ends at the text's end.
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

} // namespace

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

CheckResult checkTextInto(const QString &text, Dictionary &dictionary, const QLocale &locale,
                          CheckEntrySink &sink, const CheckSplit &split)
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
    std::vector<qsizetype> ends{all.size()};
    if (lookups.longestWord >= 0 && split.spans > 1)
        ends = spanEnds(all, split.spans, split.minChars);

    SpanCounts total;
    if (ends.size() == 1) {
        total = checkSpan(all, 0, all.size(), dictionary, locale, lookups, nullptr, sink);
    } else {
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
        total = checkSpan(all, 0, ends[0], dictionary, locale, lookups, &shared, sink);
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
    }

    result.tokens = qint32(qMin<qint64>(total.tokens, std::numeric_limits<qint32>::max()));
    result.entriesCount = qint32(qMin<qint64>(total.entries, std::numeric_limits<qint32>::max()));
    const qint64 percent = entriesPercent(result.entriesCount, result.tokens);
    result.percent = double(percent);
    result.report = checkReport(result.tokens, result.entriesCount, percent, result.dictionaryWords);
    return result;
}
