// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

// Abbreviations written in capitals (CD, FAQ, XML), one a line, as
// data/abbreviations.py writes them: what the marks as you type accept as
// words of their own. Kept apart from the dictionary, whose compound rule
// would build typos out of them.
class Abbreviations
{
public:
    // Reads the list at path (lines of other shapes are skipped). Returns
    // whether the file could be read.
    bool load(const QString &path);
    void add(const QString &abbreviation) { m_entries.insert(abbreviation); }

    // Exactly as listed: letter case counts.
    bool contains(QStringView word) const { return m_entries.contains(word.toString()); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The program's list: "Abbreviations.txt" beside the dictionary in
    // dictionaryPath's folder, else beside the program, else in the
    // installed <prefix>/share/penwick. Each folder is read once; an empty
    // list when no file is found.
    static const Abbreviations &forDictionary(const QString &dictionaryPath);

private:
    QSet<QString> m_entries;
};

constexpr char abbreviationsFileName[] = "Abbreviations.txt";
