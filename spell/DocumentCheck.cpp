#include "spell/DocumentCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/ClassifierCore.h"

#include <cmath>
#include <exception>

namespace {

bool isArticle(QStringView token)
{
    const auto isA = [](QChar c) { return c == u'a' || c == u'A'; };
    return (token.size() == 1 && isA(token[0]))
            || (token.size() == 2 && isA(token[0]) && (token[1] == u'n' || token[1] == u'N'));
}

QString joined(QStringView first, QStringView second)
{
    QString entry;
    entry.reserve(first.size() + 1 + second.size());
    entry.append(first).append(u' ').append(second);
    return entry;
}

// The longest word, when every lookup through the index can only end in
// found or not found (no failure, which counts as found): a table of four
// slots a word, each empty or pointing into the list. Else -1.
qsizetype longestWordOfSoundIndex(const Dictionary &dictionary)
{
    if (!dictionary.words || !dictionary.index || dictionary.words->empty())
        return -1;
    const std::vector<QByteArray> &words = *dictionary.words;
    const std::vector<qint32> &table = *dictionary.index;
    if (table.size() != 4 * words.size())
        return -1;
    for (qint32 slot : table)
        if (slot != emptySlot && (slot < 0 || std::size_t(slot) >= words.size()))
            return -1;
    qsizetype longest = 0;
    for (const QByteArray &word : words)
        longest = qMax(longest, word.size());
    return longest;
}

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
    CheckResult result;
    result.dictionaryWords = dictionary.words ? dictionary.lastIndex + 1 : 0;
    if (text.isEmpty())
        return result;

    const QStringView all(text);
    // Two scratch sets used in turn: the previous token's classified form,
    // which the article test needs, stays valid while the current one is
    // classified.
    ClassifierScratch scratch[2];
    LookupMemo memo;
    scratch[0].memo = scratch[1].memo = &memo;
    memo.longestWord = longestWordOfSoundIndex(dictionary);
    QString addressBuffer;
    QStringView previous;   // the previous token as its classification left it
    bool havePrevious = false;
    qint64 tokens = 0;

    // Tokens are found by the same pass that scans them.
    qsizetype start = 0;
    for (;;) {
        ++tokens;
        ClassifierScratch &mine = scratch[tokens % 2];
        TokenScan scan;
        bool scanned = false;
        QStringView token;
        try {
            scan = scanToken(all, start, true, mine);
            scanned = true;
            token = all.sliced(start, scan.length);
        } catch (const std::exception &) {
            const qsizetype blank = all.indexOf(u' ', start);
            token = all.sliced(start, (blank < 0 ? all.size() : blank) - start);
        }
        const qsizetype nextStart = start + token.size() + 1;
        const bool last = nextStart > all.size();
        QStringView current = token;

        // Each step is guarded on its own: one that fails is skipped.
        bool address = false;
        try {
            if (!scanned || scan.carriageReturn)
                address = IsEmailOrWebpage(withoutCrLf(token, addressBuffer));
            else
                address = scan.addressMark && IsEmailOrWebpage(token);
        } catch (const std::exception &) {
        }
        if (!address) {
            try {
                // The next token's first character decides; a blank there
                // means an empty next token.
                const bool nextEmpty = last || nextStart == all.size() || all[nextStart] == u' ';
                if (!last && token.endsWith(u'.')
                    && !StartsWithCapital(all.sliced(nextStart, nextEmpty ? 0 : 1))) {
                    const qsizetype nextEnd = all.indexOf(u' ', nextStart);
                    const QStringView next = all.sliced(nextStart, (nextEnd < 0 ? all.size() : nextEnd) - nextStart);
                    result.entries.append(joined(token, next));
                }
            } catch (const std::exception &) {
            }
            try {
                if (classifyView(token, current, mine, dictionary, locale, scanned ? &scan : nullptr)
                    == WordKind::invalidWord)
                    result.entries.append(current.toString());
            } catch (const std::exception &) {
                current = token;
            }
            try {
                if (havePrevious && isArticle(previous) && !ArticleFits(previous, current))
                    result.entries.append(joined(previous, current));
            } catch (const std::exception &) {
            }
        }
        previous = current;
        havePrevious = true;
        if (last)
            break;
        start = nextStart;
    }

    result.tokens = qint32(qMin<qint64>(tokens, std::numeric_limits<qint32>::max()));
    result.entriesCount = qint32(qMin<qint64>(result.entries.size(), std::numeric_limits<qint32>::max()));
    const qint64 percent = entriesPercent(result.entriesCount, result.tokens);
    result.percent = double(percent);
    result.report = checkReport(result.tokens, result.entriesCount, percent, result.dictionaryWords);
    return result;
}
