// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;

// A large text put into an editor in pieces: the first screen at once, the
// rest from the event loop while the user reads what is there. Every piece
// ends just after a line break, so the document ends exactly as if the
// whole text had been written at once.
//
// The pieces after the first go in with the undo history off and the
// document's signals held: to whoever watches the document, the load is
// the one write of its first piece. The owner finishes the load before
// anything reads or edits past the part already in.
class GradualLoad : public QObject
{
    Q_OBJECT
public:
    // Texts of this length and more are loaded in pieces: below it the
    // whole load takes less than a tenth of a second.
    static constexpr qsizetype fromLength = qsizetype(2) << 20;
    // A screen or two of any width, and then the size of the pieces: about
    // forty milliseconds of the event loop each.
    static constexpr qsizetype firstLength = qsizetype(64) << 10;
    static constexpr qsizetype pieceLength = qsizetype(1) << 20;

    // Where a piece that starts at from and holds at least length
    // characters ends: just after the first line break at or after
    // from + length, or at the end of the text.
    static qsizetype pieceEnd(QStringView text, qsizetype from, qsizetype length);
    // Where the first piece of text ends: at the end of the text when no
    // line break follows it. A piece without a line break would lengthen
    // the document's last line, which the widget lays out at once (a long
    // one costs seconds): the last line goes in with the piece before it.
    static qsizetype firstPieceEnd(QStringView text);

    // What a load puts in, a piece at a time, front to back.
    class Source
    {
    public:
        virtual ~Source() = default;
        // The next piece: at least length characters, ending just after a
        // line break, or the rest.
        virtual QString next(qsizetype length) = 0;
        virtual bool atEnd() const = 0;
        // The length of what is still to come once in the editor, where a
        // line break counts 2 (as CR LF); nullopt when the editor would
        // read it back otherwise (characters it takes for a frame).
        virtual std::optional<qsizetype> restLength() const = 0;
    };
    // The pieces of text from from on, each ending after a line break.
    static std::unique_ptr<Source> textFrom(QString text, qsizetype from);
    // The length of text once in the editor, as Source::restLength gives it.
    static std::optional<qsizetype> lengthInEditor(QStringView text);

    // edit already holds the text before source, written whole by
    // setPlainText; source goes in after it in format, a piece at a time.
    // loaded runs when the last piece is in, also through finish(), never
    // when the load is dropped (by deleting it); it may let go of the load
    // with deleteLater. An editor deleted first ends the load.
    GradualLoad(QPlainTextEdit &edit, std::unique_ptr<Source> source, const QTextCharFormat &format,
                std::function<void()> loaded);
    ~GradualLoad() override;

    // The rest at once, under the busy pointer.
    void finish();

    // The length of the part still to come, as Source::restLength.
    std::optional<qsizetype> restLength() const { return m_source->restLength(); }

    // How long the pieces wait for the first screen to be drawn.
    static constexpr std::chrono::milliseconds undrawnWait{100};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startPieces();
    void append(qsizetype length);

    QPointer<QPlainTextEdit> m_edit;
    std::unique_ptr<Source> m_source;
    QTextCharFormat m_format;
    std::function<void()> m_loaded;
    QTimer m_next;
    bool m_done = false;
};
