// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PieceCutter.h"

#include "platform/LinePieces.h"

#include <algorithm>

namespace {

// How far back from a piece's full length a blank may end it.
constexpr qsizetype blankReach = 100;

} // namespace

PieceCutter::PieceCutter(QString text)
    : m_text(std::move(text))
{
}

QString PieceCutter::next(qsizetype length, std::vector<int> &continuations)
{
    const qsizetype size = m_text.size();
    const QChar *chars = m_text.constData();
    const qsizetype wanted = std::min(length, size - m_at);
    QString shown;
    shown.reserve(wanted + wanted / (pieceLength - blankReach) + 2);
    // A row at a time, copied whole: its end is the first line break, or
    // where the piece fills up (at a blank within blankReach of its full
    // length, or at the full length) with more of the line after it. A
    // piece that fills up right before a break or the end is not cut.
    while (m_at < size && shown.size() < length) {
        const qsizetype from = m_at;
        const qsizetype limit = std::min(size, from + pieceLength + 1);
        qsizetype end = from;
        while (end < limit && !isLineBreak(chars[end]))
            ++end;
        qsizetype cut = -1;
        for (qsizetype at = from + pieceLength - blankReach - 1;
             at <= from + pieceLength - 1 && at + 1 < end; ++at) {
            if (chars[at] == u' ' || at == from + pieceLength - 1) {
                cut = at + 1;
                break;
            }
        }
        if (cut >= 0) {
            shown.append(QStringView(m_text).sliced(from, cut - from));
            shown.append(QChar::ParagraphSeparator);
            continuations.push_back(++m_block);
            m_at = cut;
            continue;
        }
        shown.append(QStringView(m_text).sliced(from, end - from));
        m_at = end;
        if (end == size)
            break;
        // A line break; a CR LF pair is one.
        if (chars[end] == u'\r' && end + 1 < size && chars[end + 1] == u'\n')
            ++m_at;
        ++m_at;
        shown.append(QChar::ParagraphSeparator);
        ++m_block;
    }
    return shown;
}
