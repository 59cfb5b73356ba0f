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
    // Every later line starts after a line break, which is no letter.
    for (; line.valid(); line = line.next(), offset = 0, before = QChar()) {
        if (last == 0) {
            if (line.length() - offset < m_lines.first().size())
                continue;
            const qsizetype at = findInLine(line.text(), offset, before);
            if (at >= 0)
                return line.position() + at;
            continue;
        }
        // A match of several lines ends the first one: lengths first, texts
        // only for the lines that fit.
        const qsizetype at = line.length() - m_lines.first().size();
        if (at < offset)
            continue;
        Line probe = line.next();
        bool fits = true;
        for (qsizetype i = 1; fits && i < last; ++i, probe = probe.next())
            fits = probe.valid() && probe.length() == m_lines.at(i).size();
        if (!fits || !probe.valid() || probe.length() < m_lines.at(last).size())
            continue;
        const QString head = line.text();
        if (!headAt(head, at, at == offset ? before : (at > 0 ? head.at(at - 1) : QChar())))
            continue;
        probe = line.next();
        for (qsizetype i = 1; fits && i < last; ++i, probe = probe.next())
            fits = middleIs(probe.text(), i);
        if (fits && tailOf(probe.text()))
            return line.position() + at;
    }
    return -1;
}
