// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The line protocol that editors speak with an ispell-like checker running
// in pipe mode: the program writes a banner, then answers each line it is
// sent.
//
// A line of text (or a line behind "^", which protects a text that begins
// with one of the command characters) is split into words at blanks and
// tabs; each word is the piece between them without the punctuation marks
// at its two ends. For each word, in order, one line:
//   "*"                           it is right (left out in terse mode)
//   "+ ROOT"                      right through its stem (terse: left out)
//   "-"                           right as two joined words (terse: left out)
//   "& WORD COUNT OFFSET: A, B"   wrong, with its suggestions
//   "# WORD OFFSET"               wrong, with none
// then one empty line. OFFSET counts characters (a pair of surrogates is
// one) from the start of the line as it came, the "^" included.
//
// Command lines give no answer:
//   "*WORD", "&WORD"  add WORD to the dictionary: right at once, written to
//                     the dictionary file by the next "#"
//   "@WORD"           accept WORD for this session only
//   "#"               write the added words to the dictionary file
//   "!", "%"          terse mode on, off
//   "+", "-", "~", "`" (formatter, character-set and verbose modes) are
//                     taken and change nothing: text is checked as plain text.
class IspellPipe
{
public:
    struct Services
    {
        // The wrong word the check gives for a token (a piece between
        // blanks), empty when it gives none.
        std::function<QString(const QString &token)> wrongWord;
        // The suggestions for a wrong word, the likeliest first.
        std::function<QStringList(const QString &word)> suggestions;
        // The answer line for a token that is right: "*", "+ ROOT" or "-".
        // Unset: always "*".
        std::function<QString(const QString &token)> rightAs;
        // Writes words to the dictionary file; false when that failed (it
        // tells why itself), and the words are kept for the next "#".
        std::function<bool(const QStringList &words)> save;
    };

    explicit IspellPipe(Services services);

    // The first line the program writes: ispell's version line, which
    // clients read to learn what they talk to.
    static QString banner(const QString &programVersion);

    // The answer to one line, given without its line break (a CR before
    // it is ignored): its lines, each ending in "\n"; empty for a command.
    QString answer(QStringView line);

    // The list mode's answer to a line of text: its wrong words as the
    // line holds them, one a line.
    QString wrongWords(QStringView line);

    // Words added with "*" or "&" and not yet written by "#".
    const QStringList &unsaved() const { return m_unsaved; }

private:
    QString checkText(QStringView text, qsizetype offsetBase);
    // Calls found(word, wrong, accepted, token, offsetOf) for each word of text.
    template <typename Found>
    void forEachWord(QStringView text, qsizetype offsetBase, Found found);

    Services m_services;
    bool m_terse = false;
    QSet<QString> m_accepted; // lower-cased: added or accepted this session
    QStringList m_unsaved;
};
