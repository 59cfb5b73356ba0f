// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/PlainCheck.h"

#include "dictionary/Dictionary.h"
#include "spell/PlainRules.h"

CheckResult plainCheck(const QString &text, Dictionary &dictionary, const QLocale &locale)
{
    CheckResult result;
    result.dictionaryWords = dictionary.words ? dictionary.lastIndex + 1 : 0;
    if (text.isEmpty())
        return result;
    const QStringList original = text.split(u' ');
    QStringList tokens = original; // as the classifier leaves them
    const auto isArticle = [](const QString &token) {
        return token.toLower() == QLatin1String("a") || token.toLower() == QLatin1String("an");
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // 1. An address is passed over whole.
        if (IsEmailOrWebpage(QString(original[i]).remove(QStringLiteral("\r\n"))))
            continue;
        // 2. A full stop before a token without a capital.
        if (i + 1 < tokens.size() && original[i].endsWith(u'.') && !StartsWithCapital(original[i + 1]))
            result.entries << original[i] + u' ' + original[i + 1];
        // 3. The classification.
        if (plainClassify(tokens[i], dictionary, locale) == WordKind::invalidWord)
            result.entries << tokens[i];
        // 4. "a" or "an" before a word that does not suit it.
        if (i > 0 && isArticle(tokens[i - 1]) && !ArticleFits(tokens[i - 1], tokens[i]))
            result.entries << tokens[i - 1] + u' ' + tokens[i];
    }
    result.tokens = qint32(tokens.size());
    result.entriesCount = qint32(result.entries.size());
    const qint64 percent = entriesPercent(result.entriesCount, result.tokens);
    result.percent = double(percent);
    result.report = checkReport(result.tokens, result.entriesCount, percent, result.dictionaryWords);
    return result;
}
