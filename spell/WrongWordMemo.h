#pragma once

// What Check Spelling says of one token on its own, for marking wrong words
// as the user types: whether it lists the token as a wrong word, remembered
// per token so that a redraw classifies only tokens it has not seen.

#include "spell/WordClassifier.h"

#include <QHash>
#include <QString>

struct Dictionary;

// The wrong-word entry Check Spelling gives for token (a piece of the text
// between blanks, line breaks as CR LF), or the empty text when it gives
// none: addresses are passed over, and only "Invalid Word" is listed. The
// capitalization and article entries, which need the neighbours, are not
// this function's.
QString wrongWordOf(const QString &token, Dictionary &dictionary,
                    const QLocale &locale = spellLocale());

// wrongWordOf, remembered. Clear it whenever the dictionary changes.
class WrongWordMemo
{
public:
    QString wrongWord(const QString &token, Dictionary &dictionary,
                      const QLocale &locale = spellLocale());
    void clear() { m_words.clear(); }
    qsizetype size() const { return m_words.size(); }

private:
    QHash<QString, QString> m_words;
};
