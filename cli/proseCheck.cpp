/*
 * Builds the result of a prose check as bytes in memory. The wrong words and the word count of the
 * text feed either one JSON object or prefixed lines with a separate report, and the caller does
 * the writing.
 */
#include "cli/proseCheck.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/Abbreviations.h"
#include "spell/DocumentCheck.h"
#include "spell/ProseWords.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

ProseCheckOutput proseCheckOutput(const QString &text, Dictionary &dictionary, bool json,
                                  const QString &prefix, const QByteArray &jsonFields)
{
    QStringList entries;
    for (const ProseWord &wrong :
         proseWrongWords(text, dictionary, Abbreviations::forDictionary(dictionary.path)))
        entries << wrong.word;
    // Clamped before the narrowing, so a text with more words than a qint32 holds counts as
    // 2147483647 instead of wrapping.
    const auto tokens = qint32(std::min<qsizetype>(proseWordCount(text), std::numeric_limits<qint32>::max()));
    const auto count = qint32(entries.size());
    const qint32 dictionaryWords = dictionary.words ? dictionary.lastIndex + 1 : 0;
    ProseCheckOutput out;
    out.wrongWords = !entries.isEmpty();
    if (json) {
        // Written by hand to keep the fields in the order of check --json.
        const QByteArray percent = tokens ? QByteArray::number(entriesPercent(count, tokens)) : QByteArray("null");
        // jsonFields is joined straight to the next key, so a non-empty one must bring its own
        // trailing comma.
        out.entries = "{" + jsonFields + "\"entries\": " + QJsonDocument(QJsonArray::fromStringList(entries)).toJson(QJsonDocument::Compact)
                    + ", \"tokens\": " + QByteArray::number(tokens) + ", \"entries_count\": "
                    + QByteArray::number(count) + ", \"percent\": " + percent + ", \"dictionary_words\": "
                    + QByteArray::number(dictionaryWords) + "}\n";
        return out;
    }
    QString lines;
    for (const QString &entry : std::as_const(entries))
        lines += prefix + entry + u'\n';
    out.entries = toAnsi(lines);
    // Without tokens there is no percentage to give: the report stays empty here, just as percent
    // is null in the JSON form.
    if (tokens)
        out.report = toAnsi(checkReport(tokens, count, entriesPercent(count, tokens), dictionaryWords)
                                .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                            + u'\n');
    return out;
}
