// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/PlainProseRules.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/Abbreviations.h"
#include "spell/PlainRules.h"
#include "spell/WordFrequencies.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// Finds the wrong pieces of a prose text by splitting it at white space, trimming each word to its
// core and cutting the core at punctuation. Each piece goes from pieceIsRight to wordIsRight to
// dictionaryAccepts, and one that none of them accepts is reported with its place. Typographic
// apostrophes are replaced one for one, so lengths and positions stay those of the original text.
QString apostrophesRead(QString text)
{
    text.replace(u'\u2019', u'\'').replace(u'\u2018', u'\'');
    return text;
}

// The shape takes forms such as $1,200.50 or 1990's; what it refuses still gets the locale's
// conversions. A text without a digit is no number here, even if those conversions would accept
// it.
bool isNumber(const QString &text, const QLocale &locale)
{
    static const QRegularExpression shape(
        QStringLiteral("^[+-]?[$\u20AC\u00A3\u00A5]?[0-9]+([.,:/-][0-9]+)*(st|nd|rd|th|s|'s|%)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString read = apostrophesRead(text);
    return read.contains(QRegularExpression(QStringLiteral("[0-9]")))
           && (shape.match(read).hasMatch() || plainIsNumberWord(read, locale));
}

// The edit distance of a and b, a swap of neighbours counting as one edit.
qsizetype editDistance(const QString &a, const QString &b)
{
    // d[i][j] is the distance between the first i characters of a and the first j of b; the extra
    // row and column stand for the empty prefix.
    std::vector<std::vector<qsizetype>> d(a.size() + 1, std::vector<qsizetype>(b.size() + 1));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // With "form" and "from", i = 3 and j = 3 see "or" against "ro": d[1][1] + 1 gives 1,
            // where two replacements would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Whether a dictionary word but stem lies one edit from lower.
bool dictionaryWordOneEditFrom(const QString &lower, const QString &stem, const Dictionary &dictionary)
{
    if (!dictionary.words)
        return false;
    // lastIndex is inclusive, and the size test keeps the loop inside the list should lastIndex
    // point past its end.
    for (qint64 i = 0; i <= dictionary.lastIndex && std::size_t(i) < dictionary.words->size(); ++i) {
        const QByteArrayView bytes = (*dictionary.words)[std::size_t(i)];
        const QString other = fromAnsi(bytes.toByteArray()).toLower();
        // Exactly 1: the same word has distance 0 and is no neighbour.
        if (other != stem && editDistance(other, lower) == 1)
            return true;
    }
    return false;
}

// A word the lookup finds is accepted at once. One made only by the stem or compound rule must
// also occur in the frequencies, if there are any, and have no close neighbour. With "a", "lot"
// and "allot" in the dictionary, "alot" passes as a compound but is refused, being one edit from
// "allot".
bool dictionaryAccepts(const QString &word, Dictionary &dictionary, const WordFrequencies &frequencies,
                       const QLocale &locale)
{
    // plainClassify rewrites its argument, so it gets a copy; the steps below need the word as it
    // came.
    QString classified = word;
    const WordKind kind = plainClassify(classified, dictionary, locale);
    if (kind == WordKind::invalidWord)
        return false;
    if (kind != WordKind::validWord)
        return true;
    const QString lower = word.toLower();
    // The classifier accepts this word by a rule of its own, without a lookup, so the checks below
    // could wrongly refuse it.
    if (lower == QLatin1String("o'clock"))
        return true;
    const QByteArray bytes = plainLookupBytes(word);
    if (bytes.isEmpty() || FindWord(dictionary.words, dictionary.index, bytes) != -1)
        return true;
    // Only the stem or the compound rule made it: writers must use it.
    if (!frequencies.isEmpty() && frequencies.count(bytes) == 0)
        return false;
    // The stem of a plural is one edit from it: it does not count.
    const QString stem = word.endsWith(u's') ? lower.chopped(1) : QString();
    // Longer words are accepted without the scan, which computes a distance for each dictionary
    // word.
    return lower.size() > maxNearChecked || !dictionaryWordOneEditFrom(lower, stem, dictionary);
}

bool wordIsRight(const QString &word, Dictionary &dictionary, const Abbreviations &abbreviations,
                 const WordFrequencies &frequencies, const QLocale &locale)
{
    static const QRegularExpression abbreviation(QStringLiteral("^[A-Z][A-Z0-9]+$"));
    if (abbreviation.match(word).hasMatch() && abbreviations.contains(word))
        return true;
    // The plural of an abbreviation: "PDFs" is right when "PDF" is listed. The s must be lower
    // case.
    if (word.endsWith(u's') && abbreviation.match(word.chopped(1)).hasMatch() && abbreviations.contains(word.chopped(1)))
        return true;
    return dictionaryAccepts(apostrophesRead(word), dictionary, frequencies, locale);
}

bool pieceIsRight(const QString &piece, Dictionary &dictionary, const Abbreviations &abbreviations,
                  const WordFrequencies &frequencies, const QLocale &locale)
{
    if (characterStarts(piece).size() == 1 || isNumber(piece, locale))
        return true;
    if (wordIsRight(piece, dictionary, abbreviations, frequencies, locale))
        return true;
    const QString read = apostrophesRead(piece);
    // The whole piece was tried first; now the possessive is dropped, so "NASA's" can match the
    // abbreviation "NASA". The size test leaves at least one character before the ending.
    return read.size() > 2 && read.endsWith(QLatin1String("'s"), Qt::CaseInsensitive)
           && wordIsRight(piece.chopped(2), dictionary, abbreviations, frequencies, locale);
}

} // namespace

QList<ProseWord> plainProseWrongWords(const QString &text, Dictionary &dictionary,
                                      const Abbreviations &abbreviations, const WordFrequencies &frequencies,
                                      const QLocale &locale)
{
    const auto punctuationOrApostrophe = [](QChar c) { return isProsePunctuation(c) || isProseApostrophe(c); };
    QList<ProseWord> out;
    qsizetype at = 0;
    while (at < text.size()) {
        if (isProseSpace(text[at])) {
            ++at;
            continue;
        }
        // A word: up to the next white space.
        qsizetype end = at;
        while (end < text.size() && !isProseSpace(text[end]))
            ++end;
        // Its core: without the punctuation and apostrophes around it.
        qsizetype from = at;
        // In “cat—dgo” from position 0, trimming gives from = 1 and to = 8; the dash then cuts the
        // core into "cat" at 1 and "dgo" at 5.
        qsizetype to = end;
        while (from < to && punctuationOrApostrophe(text[from]))
            ++from;
        while (to > from && punctuationOrApostrophe(text[to - 1]))
            --to;
        const QString core = text.mid(from, to - from);
        // Must come before the skip below, or a skipped word would be read again without end.
        at = end;
        // Addresses and numbers are tested whole, before the punctuation inside them would cut
        // them apart.
        if (core.isEmpty() || IsEmailOrWebpage(core) || isNumber(core, locale))
            continue;
        // Its pieces: between punctuation, without apostrophes around them.
        QStringList pieces;
        QList<qsizetype> starts;
        QString current;
        qsizetype currentStart = from;
        // Runs one step past the core, so that i == to closes the last piece. Neighbouring marks
        // give empty pieces, which are dropped later.
        for (qsizetype i = from; i <= to; ++i) {
            if (i == to || isProsePunctuation(text[i])) {
                pieces << current;
                starts << currentStart;
                current.clear();
                currentStart = i + 1;
            } else {
                current += text[i];
            }
        }
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            QString piece = pieces[p];
            qsizetype start = starts[p];
            // Each apostrophe removed in front moves the start along; those removed at the back
            // change only the length.
            while (!piece.isEmpty() && isProseApostrophe(piece.front())) {
                piece.remove(0, 1);
                ++start;
            }
            while (!piece.isEmpty() && isProseApostrophe(piece.back()))
                piece.chop(1);
            if (!piece.isEmpty() && !pieceIsRight(piece, dictionary, abbreviations, frequencies, locale))
                out.append({start, piece.size(), apostrophesRead(piece)});
        }
    }
    return out;
}
