// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GradualLoad.h"

#include "platform/LineMeasure.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <limits>

qsizetype GradualLoad::pieceEnd(QStringView text, qsizetype from, qsizetype length)
{
    if (length >= text.size() - from)
        return text.size();
    // Just after an LF, a lone CR or a paragraph separator: a cut after
    // the CR of a pair would make two line breaks of it.
    const QChar *chars = text.data();
    for (qsizetype at = from + length; at < text.size(); ++at) {
        const char16_t c = chars[at].unicode();
        if (c == u'\n' || c == 0x2029 || (c == u'\r' && (at + 1 == text.size() || chars[at + 1] != u'\n')))
            return at + 1;
    }
    return text.size();
}

namespace {

// Just after the text's last line break, 0 without one.
qsizetype lastLineStart(QStringView text)
{
    for (qsizetype at = text.size(); at > 0; --at) {
        if (isLineBreak(text[at - 1]))
            return at;
    }
    return 0;
}

} // namespace

qsizetype GradualLoad::firstPieceEnd(QStringView text)
{
    const qsizetype end = pieceEnd(text, 0, firstLength);
    return end >= lastLineStart(text) ? text.size() : end;
}

std::optional<qsizetype> GradualLoad::lengthInEditor(QStringView text)
{
    // CR LF stays two characters; a lone CR or LF, and a paragraph
    // separator, become one break of two.
    qsizetype length = text.size();
    const QChar *chars = text.data();
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = chars[at].unicode();
        if (c > u'\r' && c < 0x2029)
            continue;
        if (c == u'\r') {
            if (at + 1 < text.size() && chars[at + 1] == u'\n')
                ++at;
            else
                ++length;
        } else if (c == u'\n' || c == 0x2029) {
            ++length;
        } else if (c == 0xFDD0 || c == 0xFDD1) {
            return std::nullopt;
        }
    }
    return length;
}

namespace {

// A text as it is, cut after line breaks; its last line goes in with the
// piece before it.
class TextPieces : public GradualLoad::Source
{
public:
    TextPieces(QString text, qsizetype from)
        : m_text(std::move(text)), m_at(from), m_lastLine(lastLineStart(m_text))
    {
    }

    QString next(qsizetype length) override
    {
        qsizetype end = GradualLoad::pieceEnd(m_text, m_at, length);
        if (end >= m_lastLine)
            end = m_text.size();
        QString piece = QStringView(m_text).sliced(m_at, end - m_at).toString();
        m_at = end;
        m_restLength.reset();
        return piece;
    }

    bool atEnd() const override { return m_at >= m_text.size(); }

    std::optional<qsizetype> restLength() const override
    {
        if (!m_restLength)
            m_restLength = GradualLoad::lengthInEditor(QStringView(m_text).sliced(m_at));
        return *m_restLength;
    }

private:
    QString m_text;
    qsizetype m_at;
    qsizetype m_lastLine;   // where the text's last line starts
    mutable std::optional<std::optional<qsizetype>> m_restLength;
};

} // namespace

std::unique_ptr<GradualLoad::Source> GradualLoad::textFrom(QString text, qsizetype from)
{
    return std::make_unique<TextPieces>(std::move(text), from);
}

GradualLoad::GradualLoad(QPlainTextEdit &edit, std::unique_ptr<Source> source,
                         const QTextCharFormat &format, std::function<void()> loaded)
    : m_edit(&edit), m_source(std::move(source)), m_format(format), m_loaded(std::move(loaded))
{
    // No history while the pieces go in: the document's history is that of
    // one whole write, empty.
    edit.document()->setUndoRedoEnabled(false);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, [this] { append(pieceLength); });
    // A piece holds the event loop for some forty milliseconds, and a
    // window just shown is drawn only once its server has answered: the
    // first screen is drawn before the pieces go on. They wait a tenth of
    // a second at most for a viewport that is not drawn (under other
    // windows, minimized), and not at all for a hidden one.
    if (QWidget *viewport = edit.viewport(); viewport->isVisible()) {
        viewport->installEventFilter(this);
        QTimer::singleShot(undrawnWait, this, &GradualLoad::startPieces);
    } else {
        m_next.start();
    }
}

bool GradualLoad::eventFilter(QObject *watched, QEvent *event)
{
    // The timer's first turn comes after this paint has ended.
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        startPieces();
    }
    return false;
}

void GradualLoad::startPieces()
{
    if (!m_done && !m_next.isActive())
        m_next.start();
}

GradualLoad::~GradualLoad()
{
    // Dropped half way: the history is on again for the next write.
    if (!m_done && m_edit)
        m_edit->document()->setUndoRedoEnabled(true);
}

void GradualLoad::finish()
{
    if (m_done || !m_edit)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    append(std::numeric_limits<qsizetype>::max());
    QGuiApplication::restoreOverrideCursor();
}

void GradualLoad::append(qsizetype length)
{
    if (!m_edit) {
        m_next.stop();
        return;
    }
    QTextDocument *doc = m_edit->document();
    // A caret or an anchor at the end stays where it is, as it would in a
    // text that was there whole.
    const QTextCursor caret = m_edit->textCursor();
    const int position = caret.position();
    const int anchor = caret.anchor();
    {
        const QSignalBlocker blocker(doc);
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(m_source->next(length), m_format);
    }
    if (m_edit->textCursor().position() != position || m_edit->textCursor().anchor() != anchor) {
        QTextCursor back(doc);
        back.setPosition(anchor);
        back.setPosition(position, QTextCursor::KeepAnchor);
        m_edit->setTextCursor(back);
    }
    if (!m_source->atEnd())
        return;
    m_next.stop();
    m_done = true;
    {
        const QSignalBlocker blocker(doc);
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
    }
    // The owner may let go of the load from here.
    if (const std::function<void()> loaded = std::move(m_loaded))
        loaded();
}
