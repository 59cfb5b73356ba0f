// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// How often each word occurs in English prose: a list of lower-case words
// with their counts, one "word count" a line, as data/word-frequency.py
// writes it. Words are kept as the bytes of the system's code page, the
// form the dictionary holds them in.
class WordFrequencies
{
public:
    // About two hundred times the list the build makes (a third of a
    // megabyte).
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

    // Reads the list at path; a line that is not a word and a count leaves
    // the lines read so far. A file that cannot be read (missing, not a
    // regular file, longer than maxFileBytes) adds nothing. Returns whether
    // the file could be read.
    bool load(const QString &path);
    // Adds count to word's count (tests and the loader).
    void add(const QByteArray &word, quint64 count);

    quint64 count(const QByteArray &word) const { return m_counts.value(word, 0); }
    quint64 total() const { return m_total; }
    bool isEmpty() const { return m_counts.isEmpty(); }

    // The program's list: "WordFrequency.txt" beside the dictionary in
    // dictionaryPath's folder, else beside the program, else in the
    // installed <prefix>/share/penwick, the first that can be read. Loaded
    // on the first call and kept; an empty list when no file is found, so
    // the ranking goes without.
    static const WordFrequencies &forDictionary(const QString &dictionaryPath);

private:
    QHash<QByteArray, quint64> m_counts;
    quint64 m_total = 0;
};

constexpr char wordFrequencyFileName[] = "WordFrequency.txt";
