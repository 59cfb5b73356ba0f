// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/Dictionary.h"

#include <QLocale>
#include <QStringList>

// A dictionary as a load leaves it: the words in order, indexed.
inline Dictionary dictionaryOf(const QStringList &words)
{
    Dictionary dictionary;
    WordList list;
    for (const QString &word : words)
        list.push_back(word.toUtf8());
    dictionary.words = std::move(list);
    dictionary.lastIndex = qint32(words.size()) - 1;
    BuildWordIndex(dictionary.words, dictionary.index);
    return dictionary;
}

inline QLocale usLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
