// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

struct Dictionary;

// The word-level rules of the spell checker. Nothing here shows a message,
// keeps state or touches a window; the only outside service is the lookup
// in the loaded Dictionary.

// The result of ClassifyWord, compared as text by its callers: only
// "Invalid Word" means that the word is wrong.
using WordClass = QString;
namespace WordClasses {
inline const WordClass validWord = QStringLiteral("Valid Word");
inline const WordClass oneLetter = QStringLiteral("One Letter");
inline const WordClass number = QStringLiteral("Number");
inline const WordClass emailOrWebpage = QStringLiteral("EmailOrWebpage");
inline const WordClass invalidWord = QStringLiteral("Invalid Word");
} // namespace WordClasses

// The locale whose number, date and time forms IsNumberWord accepts when no
// locale is passed: QLocale() (the system's) until set otherwise.
void setSpellLocale(const QLocale &locale);
QLocale spellLocale();

// Classifies one token of a document. Rewrites word: it loses every CR LF
// pair, and, when the rules reach the dictionary, every punctuation
// character too. Looks up lower-cased words with FindWord; a failed lookup
// (result 20, e.g. no dictionary loaded) counts as found.
WordClass ClassifyWord(QString &word, Dictionary &dictionary, const QLocale &locale = spellLocale());

// True for a whole number, an ordinal (a "th", "nd" or "st" ending removed
// first) or a date or time in the locale. Accepted forms:
//  - a number that the locale's QLocale::toDouble reads (optional sign,
//    the locale's digit grouping and decimal point, an exponent; blanks
//    around it) and that rounds, halves to even, into -32768..32767:
//    -5, +7, 007, 1,000, 3.5 and 32767 count; 32768 does not;
//  - a real calendar day written in the locale's day, month and year order
//    with one separator twice, the locale's own, "-" or ".", with one- or
//    two-digit day and month and a two- or four-digit year (en_US:
//    7/14/2005, 07/14/05, 7-14-05, 7.14.2005, 12.31.99), and the ISO form
//    2005-07-14; a locale whose short date is not numeric uses its order
//    with "/", and the C locale the US order;
//  - a 24-hour time with the locale's separator, with or without seconds
//    (10:30, 9:05, 23:59:59), and where the locale writes the 12-hour clock
//    (en_US, and the C locale) also an hour of at most 12 with the locale's AM
//    or PM attached in any letter case (10:30PM, 9:05am, 10:30:15pm);
//  - a date or a time followed by the full stop that ends a sentence.
// Only a word holding a digit can be any of these, so every other word is
// answered without touching the locale, and only a word made of digits,
// the separators and a designator reaches the date and time conversions.
bool IsNumberWord(QStringView word, const QLocale &locale = spellLocale());

// Web addresses ("://" with "http" or "ftp", or "www." and a further ".")
// and e-mail addresses (an "@" after the first character, a "." after it);
// every test ignores letter case.
bool IsEmailOrWebpage(QStringView word);

// The text without the 28 punctuation characters !"§$%&/()=?´²³{[]}\+#-.,;:_*
// (the apostrophe stays).
QString StripPunctuation(QStringView text);

// True for the empty word and for a first character A-Z, CR or LF.
bool StartsWithCapital(QStringView word);

// Whether "a" or "an" (any letter case) suits the word after it; false for
// any other article.
bool ArticleFits(QStringView article, QStringView next);
