// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LineMeasure.h"

#include <QObject>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QTextCharFormat;
class QWidget;

// The rich text editor of the main window over a QPlainTextEdit. Text and
// positions are those of a CR LF text: a line break counts 2, whatever the
// widget stores.
//
// The widget keeps line breaks, not their spelling: a lone CR or LF written
// into Text or SelText becomes a line break and reads back as CR LF.
//
// A written position that falls between the CR and the LF of a pair moves
// to just after the pair; positions past the end move to the end, negative
// ones to 0. Positions read back always lie on a CR LF boundary.
//
// Keys, with the focus in the widget: Ctrl+Z undoes, Ctrl+Y and
// Ctrl+Shift+Z redo, Ctrl+X, Ctrl+C and Ctrl+V cut, copy and paste.
class RichTextBox : public QObject
{
    Q_OBJECT
public:
    enum class ScrollBars { None, Horizontal, Vertical, Both };
    enum FindOptions { WholeWord = 2, MatchCase = 4 };

    struct FontSpec
    {
        QString Name;
        double Size = 0;
        bool Bold = false;
        bool Italic = false;
    };

    explicit RichTextBox(QWidget *parent);
    ~RichTextBox() override;

    QPlainTextEdit *widget() const;

    QString Text() const;
    // Text as read out of the widget whole, never mended from a copy kept
    // before an edit: for what writes the text to a file or into an
    // editor (Save, Text = Text, a switch of editors).
    QString freshText() const;
    // Replaces the whole content and raises Change before it returns, also
    // when called from a Change handler. The caret goes to the start. The
    // undo history starts afresh, except when the text is already there
    // (Text = Text): then the document stays as it is, with its history.
    //
    // A large text arrives in pieces (GradualLoad.h): its first screen at
    // once, the rest from the event loop. Meanwhile everything reads and
    // behaves as with the whole text in place: whatever needs the part not
    // yet in (Text, a position past it, an edit, Find, a font write, a key
    // that edits or goes to the end) first puts the rest in at once, under
    // the busy pointer. Change comes once, before setText returns; a new
    // setText drops the rest of a load under way.
    void setText(const QString &text);
    // As setText, for a text whose lines were measured (measureLines) as it
    // was made: at a gigabyte the measure takes 30 to 50 ms.
    void setText(const QString &text, const LineMeasure &lines);
    // Whether a large text is still arriving; finishLoading puts the rest in
    // at once.
    bool loading() const;
    void finishLoading();
    qint32 textLength() const;   // the length of Text() without building it
    // True while the text holds a line of more than a million characters:
    // the widget then shows it in pieces of ten thousand, which keys cannot
    // edit; Text, positions and writes through this adapter work as ever,
    // but Find misses a match that runs across the end of a piece.
    bool ReadOnly() const;
    // Shown at the caret when such a text refuses a key that would edit it.
    static QString refusedKeyHint();
    // Whether the widget's line (block) number block goes on with the line
    // before it: a piece of a text shown in pieces, with no line break
    // between them in Text.
    bool continuesLine(int block) const;
    // Replaces length characters from start by text and leaves the editor as
    // setText with the whole result would: the caret at the start, no undo
    // history, one Change once all is done. Only the span is rewritten, so
    // a word changed in a large text costs next to nothing; the characters
    // around it keep their format.
    void replaceAsWholeText(qint32 start, qint32 length, const QString &text);

    qint32 SelStart() const;
    void setSelStart(qint32 start);
    qint32 SelLength() const;
    void setSelLength(qint32 length);
    QString SelText() const;
    // Replaces the selection, raises Change, and leaves the caret just after
    // the inserted text.
    void setSelText(const QString &text);
    // Inserts text at start as one step of the undo history of its own (one
    // undo takes just it out; the steps before stay), raises Change once,
    // and leaves the caret just after it. A selection is not replaced. A
    // text shown in pieces (ReadOnly) is written whole, as setSelText does.
    void insertAsOneEdit(qint32 start, const QString &text);

    // nullopt: the selection mixes faces (sizes). With no selection, the
    // face and size that typing would use. The face is the one asked for,
    // not the one a font substitution draws with. Written over the whole
    // text, they become the font of every character, also of text written
    // or typed later, and enter no undo history; over a part of the text
    // they are an edit of its format, and at the caret they are the format
    // of what is typed next.
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    // The font writes raise no Change: they leave the text as it is.

    // The base font; writing it also gives it to the whole text, in place
    // of a face and size written over the whole text before.
    FontSpec Font() const;
    void setFont(const FontSpec &font);
    void Refresh();

    // The first occurrence at or after start, -1 when there is none; the
    // selection is left alone. A start before 0 counts as 0. A word
    // boundary (WholeWord) is any character that is not a letter or a
    // digit. A search text may hold CR LF line breaks; the empty text is
    // never found. TextMatch gives the rules.
    qint32 Find(const QString &text, qint32 start, int options) const;

    bool Visible() const;
    void setVisible(bool visible);
    bool TabStop() const;
    void setTabStop(bool tabStop);
    void SetFocus();

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

    // 0: lines wrap at the widget's width. Any other margin turns wrapping
    // off (the widget cannot wrap at a fixed width; the editors only use 0
    // and 5,000,000 twips).
    int RightMargin() const;
    void setRightMargin(int twips);
    // A scroll bar that is on shows when the text needs it.
    ScrollBars scrollBars() const;
    void setScrollBars(ScrollBars bars);

signals:
    // Synchronous, on every change of the text, typed or written, undone
    // or redone; also when written from inside a handler of it.
    void Change();

private:
    void mergeFont(const QTextCharFormat &format);
    void writeText(const QString &text, std::optional<LineMeasure> measured);
    void loadGradually(const QString &text, qsizetype first);
    void showInPieces(const QString &text);

    struct Private;
    Private *d;
};
