#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QWidget;

// The rich text editor of the main window over a QPlainTextEdit. Text and
// positions are those of a CR LF text: a line break counts 2, whatever the
// widget stores.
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
    void setText(const QString &text);
    qint32 textLength() const;   // the length of Text() without building it

    qint32 SelStart() const;
    void setSelStart(qint32 start);
    qint32 SelLength() const;
    void setSelLength(qint32 length);
    QString SelText() const;
    void setSelText(const QString &text);

    // nullopt: the selection mixes faces (sizes).
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);

    FontSpec Font() const;
    void setFont(const FontSpec &font);
    void Refresh();

    // The first occurrence at or after start, -1 when there is none; the
    // selection is left alone.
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

    void setRightMargin(int twips);   // 0: wrap at the widget's width
    void setScrollBars(ScrollBars bars);

signals:
    // Synchronous, on every change of the text, typed or written; also when
    // written from inside a handler of it.
    void Change();

private:
    struct Private;
    Private *d;
};
