// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/PlainRules.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/NumberForms.h"

#include <QDate>
#include <QTime>

#include <cmath>

// Classifies a word by rules tried in a fixed order, where the first that fits decides: one
// character, number, address, o'clock, then the dictionary. Lookups use the lower-cased code page
// bytes; a word not found whole is tried without an ending, then as two words joined.
// plainClassify rewrites the caller's word on the way.
QList<qsizetype> characterStarts(const QString &text)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            starts.append(i);
    }
    return starts;
}

QByteArray plainLookupBytes(const QString &text)
{
    QString lowered = text.toLower();
    for (qsizetype i = 0; i < lowered.size(); ++i) {
        // A high half looks ahead and a low half looks back. Replacing in place cannot upset a
        // later test, since only a half without its partner is replaced.
        const bool paired = lowered[i].isHighSurrogate() ? i + 1 < lowered.size() && lowered[i + 1].isLowSurrogate()
                                                         : lowered[i].isLowSurrogate() && i > 0
                                                               && lowered[i - 1].isHighSurrogate();
        if (lowered[i].isSurrogate() && !paired)
            lowered[i] = QChar(0xFFFD);
    }
    return toAnsi(lowered);
}

bool plainIsNumberWord(const QString &word, const QLocale &locale)
{
    QString t = word;
    const QString ending = t.right(2).toLower();
    if (ending == QLatin1String("th") || ending == QLatin1String("nd") || ending == QLatin1String("st"))
        t.chop(2);
    // A whole number of 16 bits, a fraction rounded half to even into it.
    bool ok = false;
    const double value = locale.toDouble(t, &ok);
    // The limits apply after rounding: 32767.4 passes, 32767.5 rounds to 32768 and fails, and
    // -32768.5 rounds to -32768 and passes.
    if (ok && std::isfinite(value) && std::nearbyint(value) >= -32768 && std::nearbyint(value) <= 32767)
        return true;
    // A date or time, also with the full stop that ends a sentence.
    QStringList candidates{t};
    if (t.endsWith(u'.'))
        candidates << t.chopped(1);
    const DateTimeForms &forms = dateTimeFormsFor(locale);
    for (const QString &candidate : candidates) {
        // Qt reads 7/14/-2005 as a year before Christ; nobody writes that.
        for (const QString &format : forms.dates)
            if (locale.toDate(candidate, format).year() > 0)
                return true;
        for (const QString &format : forms.times)
            if (locale.toTime(candidate, format).isValid())
                return true;
    }
    return false;
}

namespace {

// Found(x): x is empty, or the lookup of its bytes answers anything but -1.
// A text that is not empty is found only through the lookup.
bool plainFound(Dictionary &dictionary, const QString &text)
{
    if (text.isEmpty())
        return true;
    const QByteArray bytes = plainLookupBytes(text);
    return !bytes.isEmpty() && FindWord(dictionary.words, dictionary.index, bytes) != -1;
}

} // namespace

WordKind plainClassify(QString &word, Dictionary &dictionary, const QLocale &locale)
{
    // Done before the count, so that a letter followed by a line break is still one character.
    word.remove(QStringLiteral("\r\n"));
    if (characterStarts(word).size() == 1)
        return word == QLatin1String("I") ? WordKind::validWord : WordKind::oneLetter;
    if (plainIsNumberWord(word, locale))
        return WordKind::number;
    if (IsEmailOrWebpage(word))
        return WordKind::emailOrWebpage;
    if (word.toLower() == QLatin1String("o'clock"))
        return WordKind::validWord;

    // Only words that reach this step lose their punctuation; the earlier returns leave it in the
    // caller's word. If nothing remains, plainFound's rule for empty text makes the word valid.
    word = StripPunctuation(word);
    if (plainFound(dictionary, word))
        return WordKind::validWord;
    // No word can end in two of these, so the break skips no other candidate. "walked" is valid
    // when "walk" is found.
    for (const QLatin1String ending : {QLatin1String("s"), QLatin1String("ally"), QLatin1String("ed")}) {
        if (word.endsWith(ending)) {
            if (plainFound(dictionary, word.chopped(ending.size())))
                return WordKind::validWord;
            break;
        }
    }
    // Split 0 is left out because an empty first half would count as found. "notebook" passes at
    // split 4 if "note" and "book" are both found.
    for (const qsizetype split : characterStarts(word)) {
        if (split > 0 && plainFound(dictionary, word.first(split)) && plainFound(dictionary, word.sliced(split)))
            return WordKind::validWord;
    }
    return WordKind::invalidWord;
}
