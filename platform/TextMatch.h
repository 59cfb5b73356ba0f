// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Where a search text occurs in a text whose lines end in CR LF, as the
// editor's Find sees it. A match
// - equals the search text character by character, letter case folded one
//   character at a time unless MatchCase is asked for;
// - starts and ends between whole characters: never between the CR and the
//   LF of a line break, never between the halves of a surrogate pair;
// - with WholeWord, has no letter or digit just before or just after it.
// The empty search text occurs nowhere, and so does a lone CR or LF, since
// the text only holds them in pairs.
//
// The search runs line by line over any sequence of lines, so that a text
// kept as one string and an editor that keeps its lines apart find the
// same matches.
class TextMatch
{
public:
    enum Options { WholeWord = 2, MatchCase = 4 };

    TextMatch(const QString &what, int options);

    bool isEmpty() const { return m_lines.isEmpty(); }

    // The first match in a CR LF text that starts at or after from, -1 when
    // there is none. before stands for the character just before text[from]
    // (a null QChar for none): a caller that searches the rest of a text it
    // has changed before from says so here.
    qsizetype findIn(QStringView text, qsizetype from, QChar before) const;

    // The same over lines: Line is a cheap copyable cursor on one line with
    // valid(), length(), text(), position() (of the line's first character)
    // and next(). The search starts at column offset of line, with before
    // just before it; the result is position() plus the column, or -1.
    template <class Line>
    qsizetype findInLines(Line line, qsizetype offset, QChar before) const;

private:
    qsizetype findInLine(QStringView line, qsizetype offset, QChar before) const;
    bool headAt(QStringView line, qsizetype at, QChar before) const;
    bool middleIs(QStringView line, qsizetype i) const;
    bool tailOf(QStringView line) const;
    bool wordOk(QChar before, QChar after) const;

    // The search text split at its CR LF pairs; empty for the empty text.
    QList<QString> m_lines;
    Qt::CaseSensitivity m_case;
    bool m_wholeWord;
    bool m_middlesAlike = true;   // the lines between the first and last, in length
};

// A text as the editor holds it once inserted: every line break (CR LF, a
// lone CR or LF, U+2029) becomes CR LF.
QString withCrlfBreaks(QStringView text);

template <class Line>
qsizetype TextMatch::findInLines(Line line, qsizetype offset, QChar before) const
{
    if (isEmpty())
        return -1;
    const qsizetype last = m_lines.size() - 1;
    const qsizetype tailSize = m_lines.at(last).size();
    // With middle lines all of one length, the lines of that length that
    // follow the current one are counted once and the count is carried to
    // the next line, up to last: a search text of line breaks alone over a
    // long run of empty lines then looks at each line about once.
    const qsizetype middleSize = last > 1 ? m_lines.at(1).size() : -1;
    qsizetype run = -1;   // unknown
    Line runEnd = line;   // the first line after the run, once run is known
    while (line.valid()) {
        Line next = line.next();
        if (last == 0) {
            if (line.length() - offset >= m_lines.first().size()) {
                const qsizetype at = findInLine(line.text(), offset, before);
                if (at >= 0)
                    return line.position() + at;
            }
        } else {
            // The lengths of the lines a match would cover first, their
            // texts only when all fit.
            bool fits;
            if (m_middlesAlike) {
                if (run < 0) {
                    run = 0;
                    runEnd = next;
                }
                while (run < last && runEnd.valid() && runEnd.length() == middleSize) {
                    ++run;
                    runEnd = runEnd.next();
                }
                // The last line of a match: in the run, or the line after it.
                if (run < last - 1 || (run == last - 1 && !runEnd.valid()))
                    fits = false;
                else
                    fits = run == last ? middleSize >= tailSize : runEnd.length() >= tailSize;
                if (run < last && !runEnd.valid())
                    return -1;   // a later start would need even more lines
            } else {
                Line probe = next;
                qsizetype i = 1;
                for (; i < last && probe.valid() && probe.length() == m_lines.at(i).size(); ++i)
                    probe = probe.next();
                if (!probe.valid())
                    return -1;
                fits = i == last && probe.length() >= tailSize;
            }
            const qsizetype at = line.length() - m_lines.first().size();
            if (fits && at >= offset) {
                const QString head = line.text();
                fits = headAt(head, at, at == offset ? before : (at > 0 ? head.at(at - 1) : QChar()));
                Line probe = next;
                for (qsizetype i = 1; fits && i < last; ++i, probe = probe.next())
                    fits = middleIs(probe.text(), i);
                if (fits && tailOf(probe.text()))
                    return line.position() + at;
            }
            // The next line's run: one shorter when the next line is in it.
            run = run > 0 ? run - 1 : -1;
        }
        line = next;
        offset = 0;
        before = QChar();   // every later line starts after a line break
    }
    return -1;
}
