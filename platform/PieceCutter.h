// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A text cut into the pieces the widget shows it in (cutIntoPieces,
// LinePieces.h), a part at a time and front to back: the parts put
// together are what cutIntoPieces gives for the whole text, and the
// continuation numbers the same. Every part but the last ends just after
// a U+2029, a line break or a piece's end, so that a part the widget
// appends to its text never lengthens a line that is already in.
class PieceCutter
{
public:
    explicit PieceCutter(QString text);

    // The next part of the shown text: rows of it until it holds at least
    // length characters, or the rest. The numbers of the widget's lines in
    // it that go on with the line before them are appended to continuations.
    QString next(qsizetype length, std::vector<int> &continuations);
    bool atEnd() const { return m_at >= m_text.size(); }
    // The part of the text not cut yet; it starts a line or a piece.
    QStringView rest() const { return QStringView(m_text).sliced(m_at); }

private:
    QString m_text;
    qsizetype m_at = 0;
    int m_block = 0;   // the widget's line that m_at starts
};
