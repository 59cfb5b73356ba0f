// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The classifier's working parts, shared by ClassifyWord and the document
// check, which runs them over views of the text with reused buffers so that
// an ordinary token costs no allocation.

#include "spell/LookupMemo.h"
#include "spell/WordClassifier.h"

#include <QByteArray>

#include <vector>

// One bit for each ASCII character of the punctuation set; the four others
// are tested one by one.
constexpr quint64 punctuationBits(int half)
{
    quint64 bits = 0;
    for (char c : "!\"$%&/()=?{[]}\\+#-.,;:_*") {
        if (c == 0)
            break;
        if (c / 64 == half)
            bits |= quint64(1) << (c % 64);
    }
    return bits;
}
constexpr quint64 punctuationLow = punctuationBits(0);
constexpr quint64 punctuationHigh = punctuationBits(1);

constexpr bool isPunctuationMark(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 64)
        return (punctuationLow >> u) & 1;
    if (u < 128)
        return (punctuationHigh >> (u - 64)) & 1;
    return u == 0x00A7 || u == 0x00B4 || u == 0x00B2 || u == 0x00B3;
}

enum class WordKind { validWord, oneLetter, number, emailOrWebpage, invalidWord };

const WordClass &wordClassText(WordKind kind);

struct ClassifierScratch
{
    QString rewritten;  // the word after the rewrites, when it changed
    QString unbroken;   // the word without its CR LF pairs, when it had any
    QByteArray lowered; // the lower-cased word in the system code page
    std::vector<qsizetype> bounds; // where each character starts in lowered, outside ASCII
    LookupMemo *memo = nullptr; // set by a document check
    // The longest dictionary word, looked for when a long word first needs
    // it: -2 not looked for yet, -1 unknown.
    qsizetype longestWord = -2;
};

// What one pass over a token found; also leaves the token lower-cased,
// without its punctuation, in scratch.lowered (meaningful for ASCII tokens).
struct TokenScan
{
    bool carriageReturn = false;
    bool ascii = true;
    bool digit = false;
    bool punctuation = false;
    bool addressMark = false; // ":" or "@", or "www." first: maybe an address
};
TokenScan scanToken(QStringView word, ClassifierScratch &scratch);

// Classifies word. classified is set to the word as the rules leave it:
// either word itself or a view of scratch.rewritten, valid until the next
// call with the same scratch. scanned, when given, is scanToken's result
// for word with the same scratch.
WordKind classifyView(QStringView word, QStringView &classified, ClassifierScratch &scratch,
                      Dictionary &dictionary, const QLocale &locale, const TokenScan *scanned = nullptr);

// The word lower-cased (as QString::toLower does) in bytes of the system
// code page, into out, which is reused from call to call; a surrogate
// without its other half counts as U+FFFD (see plainLookupBytes). bounds,
// when given, receives where each character's bytes start, then the end:
// the bytes of a piece of the word are a slice of out.
void lowerToAnsi(QStringView word, QByteArray &out, std::vector<qsizetype> *bounds = nullptr);

// The word with every CR LF pair removed, as a view of word or of out.
QStringView withoutCrLf(QStringView word, QString &out);
