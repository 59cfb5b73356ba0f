// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words of a text as a reader reads them, for the marks as you type
// and `penwick-spell check --prose`. Check Spelling keeps its own rules;
// these read the same dictionary differently:
//  - every white-space character ends a word (blanks, tabs, line breaks,
//    the no-break and the other Unicode spaces);
//  - ' and the typographic ’ and ‘ are apostrophes, read as ' ; an
//    apostrophe at either end of a word is a quote and left out;
//  - the punctuation of the classifier, and “ ” „ ‟ « » ‹ › ` < > | … – —
//    ‚ ¡ ¿, is read as punctuation: left out around a word, and a word
//    joined by it (dpkg-deb, and/or, foo.bar) is right when each piece is;
//  - a number, an ordinal, a date or a time with punctuation around it is
//    right: what IsNumberWord accepts, and digits in groups joined by
//    . , : / - with a sign, a currency sign, and an ending st, nd, rd, th,
//    s, 's or % (17th, 1.2.3, 1,000, $5, 50%, 1990s);
//  - a piece of one character is right, as Check Spelling never lists it;
//  - an abbreviation in capitals is right when the list of abbreviations
//    holds it, also with a plural s (CD, CDs); a word ending in 's is right
//    when the word before it is;
//  - any other piece is right when the classifier finds it in the
//    dictionary; where only its stem or compound rule accepts it, only when
//    no dictionary word lies one edit away (a character dropped, added or
//    replaced, or two neighbours swapped), a plural's own stem aside:
//    acording, allready, carefull and occured are wrong, cats is right
//    (pieces of more than maxNearChecked characters skip this test);
//  - and only when the word counts (WordFrequencies) hold it, as writers
//    use it: filesystem and encodings are right, rearrant (rear + rant),
//    upsreams (ups + reams) and processess (processes + s) are not. Without
//    word counts (an empty list) this last test is left out.

#include "spell/WordClassifier.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

struct Dictionary;
class Abbreviations;
class WordFrequencies;

// A piece the rules call wrong: where it stands in the text that was read,
// and the word as the rules read it (’ and ‘ as ').
struct ProseWord
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString word;
    bool operator==(const ProseWord &) const = default;
};

// Longer pieces skip the test for a dictionary word one edit away.
constexpr qsizetype maxNearChecked = 40;

bool isProseSpace(QChar c);
bool isProseApostrophe(QChar c);
bool isProsePunctuation(QChar c);

// The wrong words of text, in text order, by the program's word counts
// (WordFrequencies::forDictionary(dictionary.path)) or those given.
QList<ProseWord> proseWrongWords(QStringView text, Dictionary &dictionary,
                                 const Abbreviations &abbreviations,
                                 const QLocale &locale = spellLocale());
QList<ProseWord> proseWrongWords(QStringView text, Dictionary &dictionary,
                                 const Abbreviations &abbreviations, const WordFrequencies &frequencies,
                                 const QLocale &locale = spellLocale());

// How many words (runs of characters between white space) text holds.
qsizetype proseWordCount(QStringView text);

// proseWrongWords of single words, remembered: what the marks ask for as
// they are drawn again. Clear it whenever the dictionary changes.
class ProseMemo
{
public:
    // The wrong pieces of one word (no white space in it), placed in it.
    const QList<ProseWord> &wrongWords(const QString &word, Dictionary &dictionary,
                                       const Abbreviations &abbreviations,
                                       const QLocale &locale = spellLocale());
    const QList<ProseWord> &wrongWords(const QString &word, Dictionary &dictionary,
                                       const Abbreviations &abbreviations, const WordFrequencies &frequencies,
                                       const QLocale &locale = spellLocale());
    void clear() { m_words.clear(); }
    qsizetype size() const { return m_words.size(); }

private:
    const QList<ProseWord> &wrongWordsBy(const QString &word, Dictionary &dictionary,
                                         const Abbreviations &abbreviations, const WordFrequencies *frequencies,
                                         const QLocale &locale);
    QHash<QString, QList<ProseWord>> m_words;
};
