// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeptText.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

const QString crlf = QStringLiteral("\r\n");

int lengthOf(const QTextDocument &doc)
{
    return doc.characterCount() - 1;
}

} // namespace

void KeptText::keep(QString text, const QTextDocument &doc)
{
    m_text = std::move(text);
    m_length = lengthOf(doc);
    m_edited = false;
    m_mended = false;
}

std::optional<QString> KeptText::readWhole() const
{
    if (m_edited || m_mended)
        return std::nullopt;
    return m_text;
}

void KeptText::drop()
{
    m_text.reset();
    m_edited = false;
}

void KeptText::changed(const QTextDocument &doc, int position, int removed, int added)
{
    if (!m_text)
        return;
    const int length = lengthOf(doc);
    const int before = m_length;
    // Qt counts the document's closing separator into a change at the end;
    // it does so on both sides, and the lengths still add up.
    if (position < 0 || removed < 0 || added < 0 || qint64(before) - removed + added != length) {
        drop();
        return;
    }
    const int untouched = std::max(0, before - std::min(before, position + removed));
    m_from = m_edited ? std::min(m_from, position) : position;
    m_tail = m_edited ? std::min(m_tail, untouched) : untouched;
    m_edited = true;
    m_length = length;
    // The stretch is the whole text: a read would cost a whole one anyway,
    // and the text need not be held until then.
    if (m_from == 0 && m_tail == 0)
        drop();
}

std::optional<QString> KeptText::read(const QTextDocument &doc)
{
    if (!m_text || !m_edited)
        return m_text;
    const int length = lengthOf(doc);
    const int to = length - m_tail;
    if (length != m_length || m_from > to) {
        drop();
        return std::nullopt;
    }
    // The separators before a position are the block number of the block
    // holding it; those in the untouched end are the rest.
    const int breaks = doc.blockCount() - 1;
    const qsizetype head = qsizetype(m_from) + doc.findBlock(m_from).blockNumber();
    const qsizetype tail = qsizetype(m_tail) + breaks - doc.findBlock(to).blockNumber();
    const QString &old = *m_text;
    if (head + tail > old.size()) {
        drop();
        return std::nullopt;
    }
    // The characters on both sides of the stretch must be the document's
    // own: a cheap guard against a kept text that went out of step.
    const auto crlfAt = [&doc](int position, bool first) {
        const QChar c = doc.characterAt(position);
        if (c != QChar::ParagraphSeparator)
            return c;
        return first ? QChar(u'\r') : QChar(u'\n');
    };
    if ((head > 0 && old[head - 1] != crlfAt(m_from - 1, false))
        || (tail > 0 && old[old.size() - tail] != crlfAt(to, true))) {
        drop();
        return std::nullopt;
    }
    const QString middle = crlfText(doc, m_from, to);
    QString text(head + middle.size() + tail, Qt::Uninitialized);
    QChar *out = text.data();
    out = std::copy(old.constData(), old.constData() + head, out);
    out = std::copy(middle.constData(), middle.constData() + middle.size(), out);
    std::copy(old.constData() + old.size() - tail, old.constData() + old.size(), out);
    if (text.size() != qsizetype(length) + breaks) {
        drop();
        return std::nullopt;
    }
    keep(std::move(text), doc);
    m_mended = true;
    return m_text;
}

QString KeptText::crlfText(const QTextDocument &doc, int from, int to)
{
    QString text;
    if (to <= from)
        return text;
    text.reserve(qsizetype(to - from) * 2);
    for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = block.position();
        const int separator = start + block.length() - 1;
        const int begin = std::max(from, start);
        const int end = std::min(to, separator);
        if (end > begin)
            text += QStringView(block.text()).mid(begin - start, end - begin);
        if (separator >= from && separator < to)
            text += crlf;
    }
    return text;
}
