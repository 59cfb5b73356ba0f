// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QStringView>

// CR, LF and U+2029 end a line.
inline bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
}

// The length of the longest line.
qsizetype longestLine(QStringView text);

// The longest line as longestLine finds it and the number of LFs in the
// text, in the one pass that finds the first; a long text in count
// stretches side by side (0: as many as its length calls for).
struct LineMeasure
{
    qsizetype longest = 0;
    qsizetype lineFeeds = 0;
};
LineMeasure measureLines(QStringView text, int count = 0);

// The lines of a text measured a part at a time, front to back, as
// measureLines measures the whole: for a text measured as it is made.
class LineMeasurer
{
public:
    // The part of the text after what was added so far, cut anywhere.
    void add(QStringView part);
    // What another measurer took, which follows what this one did.
    void add(const LineMeasurer &next);
    LineMeasure measure() const { return m_inside; }

private:
    LineMeasure m_inside;     // the longest so far, with the first and last parts
    qsizetype m_first = 0;    // up to the first break; all of it without one
    qsizetype m_last = 0;     // after the last break
    bool m_broken = false;    // a break in it
};
