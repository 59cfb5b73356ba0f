// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/SpellingEntries.h"

#include "spell/NearSuggestions.h"
#include "spell/Suggestions.h"

#include <QSet>

EntryKind entryKind(const QString &entry)
{
    if (entry.startsWith(QLatin1String("a ")) || entry.startsWith(QLatin1String("an ")))
        return EntryKind::Article;
    if (entry.contains(QLatin1Char('.')))
        return EntryKind::Capitalization;
    return EntryKind::WrongWord;
}

QStringList entrySuggestions(const QString &entry, Dictionary &dictionary)
{
    switch (entryKind(entry)) {
    case EntryKind::Article:
        if (entry.startsWith(QLatin1String("a ")))
            return {QStringLiteral("an ") + entry.mid(2)};
        return {QStringLiteral("a ") + entry.mid(3)};
    case EntryKind::Capitalization: {
        // The entry is "token next": the tokens hold no blank of their own.
        const qsizetype blank = entry.indexOf(QLatin1Char(' '));
        const QString first = blank < 0 ? entry : entry.left(blank);
        QString second = blank < 0 ? QString() : entry.mid(blank + 1);
        if (!second.isEmpty())
            second.replace(0, 1, second.first(1).toUpper());
        return {first + QLatin1Char(' ') + second};
    }
    case EntryKind::WrongWord:
        break;
    }
    if (entry.isEmpty())
        return {};
    return spellingSuggestions(entry, dictionary);
}

QStringList spellingSuggestions(const QString &word, Dictionary &dictionary)
{
    // The wildcard list finds only words with one letter freed, never the
    // one with a letter dropped, added or swapped (teh: tea and ten, not
    // the), so the near suggestions come first.
    QStringList suggestions;
    QSet<QString> listed;
    const auto add = [&](const QString &s) {
        if (!listed.contains(s.toLower())) {
            listed.insert(s.toLower());
            suggestions.append(s);
        }
    };
    for (const QString &s : nearSuggestions(word, dictionary, nearSuggestionsShown))
        add(s);
    QStringList own = SuggestWords(word, dictionary);
    sortSuggestions(own);
    for (const QString &s : std::as_const(own))
        add(s);
    return suggestions;
}

void prepareSuggestions(Dictionary &dictionary)
{
    // Any word with a letter, searched through the groups, makes the
    // suggestions group the words, which they keep until the list is
    // loaded again: the window's first entries then answer at once.
    SuggestWords(QStringLiteral("a"), dictionary, SuggestSearch::grouped);
}

std::optional<qsizetype> replacementPosition(const QString &text, const QString &entry)
{
    if (entry.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(entry, 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return at;
}

QString replaceFirstOccurrence(const QString &text, const QString &entry, const QString &suggestion)
{
    const std::optional<qsizetype> at = replacementPosition(text, entry);
    if (!at)
        return text;
    QString result = text;
    result.replace(*at, entry.size(), suggestion);
    return result;
}
