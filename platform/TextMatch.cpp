// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextMatch.h"

namespace {

// Searches CR LF text for a search text that may itself span lines. The constructor splits the
// search text at its breaks; findIn turns a text position into a line and column and starts
// findInLines there with a TextLine cursor. That loop uses findInLine for a one-line search text,
// and headAt, middleIs and tailOf for a longer one. withCrlfBreaks works apart from the search and
// only normalises breaks.
const QString crlf = QStringLiteral("\r\n");

// A boundary between left and right that falls inside one character.
bool splits(QChar left, QChar right)
{
    return (left == QLatin1Char('\r') && right == QLatin1Char('\n'))
           || (left.isHighSurrogate() && right.isLowSurrogate());
}

// One line of a CR LF text held as one string.
struct TextLine
{
    QStringView all;
    qsizetype start = -1;   // -1 past the last line
    qsizetype end = 0;      // where its line break starts, or the text's end

    TextLine(QStringView text, qsizetype lineStart) : all(text), start(lineStart)
    {
        end = all.indexOf(crlf, start);
        if (end < 0)
            end = all.size();
    }
    bool valid() const { return start >= 0; }
    qsizetype length() const { return end - start; }
    QString text() const { return all.mid(start, end - start).toString(); }
    qsizetype position() const { return start; }
    TextLine next() const
    {
        // No break was found, so this is the last line. A text ending in CR LF still yields one
        // more, empty line, starting at the text's size.
        if (end >= all.size())
            return TextLine(all);
        return TextLine(all, end + 2);
    }

private:
    explicit TextLine(QStringView text) : all(text) {}
};

} // namespace

TextMatch::TextMatch(const QString &what, int options)
    : m_case(options & MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
      m_wholeWord(options & WholeWord)
{
    // Splitting an empty string would give one empty line, but isEmpty() relies on the list having
    // none.
    if (!what.isEmpty())
        m_lines = what.split(crlf);
    for (qsizetype i = 2; i + 1 < m_lines.size(); ++i)
        m_middlesAlike = m_middlesAlike && m_lines.at(i).size() == m_lines.at(1).size();
}

bool TextMatch::wordOk(QChar before, QChar after) const
{
    // A null QChar is neither letter nor digit, so a line's edge passes.
    return !m_wholeWord || (!before.isLetterOrNumber() && !after.isLetterOrNumber());
}

qsizetype TextMatch::findInLine(QStringView line, qsizetype offset, QChar before) const
{
    const QString &what = m_lines.first();
    for (qsizetype at = offset; (at = line.indexOf(what, at, m_case)) >= 0; ++at) {
        const qsizetype end = at + what.size();
        const QChar prev = at == offset ? before : (at > 0 ? line.at(at - 1) : QChar());
        const QChar next = end < line.size() ? line.at(end) : QChar();
        // A rejected hit moves the search on by one column: whole word "cat" in "concat cat" fails
        // at 3, then matches at 7.
        if (!splits(prev, line.at(at)) && !splits(line.at(end - 1), next) && wordOk(prev, next))
            return at;
    }
    return -1;
}

bool TextMatch::headAt(QStringView line, qsizetype at, QChar before) const
{
    const QString &first = m_lines.first();
    // A line break follows the first line, so it must reach exactly to the line's end.
    if (at < 0 || line.size() - at != first.size() || line.mid(at).compare(first, m_case) != 0)
        return false;
    return (at == line.size() || !splits(before, line.at(at))) && wordOk(before, QChar());
}

bool TextMatch::middleIs(QStringView line, qsizetype i) const
{
    return line.size() == m_lines.at(i).size() && line.compare(m_lines.at(i), m_case) == 0;
}

bool TextMatch::tailOf(QStringView line) const
{
    // An empty last line fits any line; the whole-word test then looks at that line's first
    // character.
    const QString &last = m_lines.last();
    if (line.size() < last.size() || line.left(last.size()).compare(last, m_case) != 0)
        return false;
    const qsizetype end = last.size();
    const QChar next = end < line.size() ? line.at(end) : QChar();
    return (end == 0 || !splits(line.at(end - 1), next)) && wordOk(QChar(), next);
}

qsizetype TextMatch::findIn(QStringView text, qsizetype from, QChar before) const
{
    if (isEmpty() || from > text.size())
        return -1;
    from = std::max<qsizetype>(from, 0);
    // A start between the CR and the LF of a break counts from the next line.
    if (from > 0 && from < text.size() && splits(text.at(from - 1), text.at(from))
        && text.at(from) == QLatin1Char('\n')) {
        ++from;
        before = QLatin1Char('\n');
    }
    qsizetype lineStart = 0;
    // The pair must end by from: in "ab\r\ncd", from 5 finds the pair at 2, giving lineStart 4 and
    // column 1. Below 2, from - 2 would be negative, which lastIndexOf counts from the end.
    if (from >= 2) {
        const qsizetype pair = text.lastIndexOf(crlf, from - 2);
        lineStart = pair < 0 ? 0 : pair + 2;
    }
    return findInLines(TextLine(text, lineStart), from - lineStart, before);
}

QString withCrlfBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
            // Skips the LF so that a pair yields one break, not two.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += crlf;
        } else {
            out += c;
        }
    }
    return out;
}
