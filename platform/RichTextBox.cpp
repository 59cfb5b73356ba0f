#include "platform/RichTextBox.h"

#include "platform/TextMatch.h"
#include "platform/Twips.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <limits>

namespace {

const QString crlf = QStringLiteral("\r\n");

QString withCrlf(QString text)
{
    // One pass into a string of the final size: replace() would search the
    // ten megabytes of a large document twice.
    const qsizetype breaks = text.count(QChar::ParagraphSeparator);
    if (breaks == 0)
        return text;
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar *to = out.data();
    for (const QChar c : std::as_const(text)) {
        if (c == QChar::ParagraphSeparator) {
            *to++ = QLatin1Char('\r');
            *to++ = QLatin1Char('\n');
        } else {
            *to++ = c;
        }
    }
    return out;
}

// A plain-text editor on the clipboard as well: the copied text keeps
// no-break spaces (the fragment's toPlainText turns them into blanks) and
// carries no HTML. Pasting is plain already: the widget inserts only the
// clipboard's text, in the format at the caret.
class PlainEditor : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override
    {
        auto *data = new QMimeData;
        QString text = textCursor().selection().toRawText();
        data->setText(text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
        return data;
    }
};

// The face and size of one char format. A format that names none shows the
// document's default font, which follows the widget's font.
QString faceOf(const QTextCharFormat &format, const QFont &base)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    if (format.hasProperty(QTextFormat::FontFamily))
        return format.stringProperty(QTextFormat::FontFamily);
    return base.family();
}

double sizeOf(const QTextCharFormat &format, const QFont &base)
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.doubleProperty(QTextFormat::FontPointSize);
    return base.pointSizeF();
}

// The one value that every character in the selection shares, nullopt when
// they differ. Walks the fragments instead of the characters: a text in one
// font is one fragment a line.
template <typename T, typename Read>
std::optional<T> selectionValue(const QPlainTextEdit *edit, Read read)
{
    const QTextDocument *doc = edit->document();
    const QFont base = doc->defaultFont();
    const QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        return read(cursor.charFormat(), base);

    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    std::optional<T> shared;
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= from || fragment.position() >= to)
                continue;
            const T value = read(fragment.charFormat(), base);
            if (!shared)
                shared = value;
            else if (*shared != value)
                return std::nullopt;
        }
    }
    // Only line breaks selected: they carry no characters of their own.
    if (!shared)
        return read(cursor.charFormat(), base);
    return shared;
}

// One line of the document, for the line-by-line search.
struct BlockLine
{
    QTextBlock block;
    bool valid() const { return block.isValid(); }
    qsizetype length() const { return block.length() - 1; }
    QString text() const { return block.text(); }
    qsizetype position() const { return block.position(); }
    BlockLine next() const { return {block.next()}; }
};

} // namespace

struct RichTextBox::Private
{
    // Guarded: the parent widget may delete the editor before this adapter.
    QPointer<PlainEditor> edit;
    int rightMargin = 0;
    ScrollBars bars = ScrollBars::Both;
    // Every character carries the one format that setPlainText gave them:
    // true from a whole-text write until any other edit, except a font
    // write over the whole text, which keeps them alike.
    bool uniform = false;
    bool writingText = false;

    const QTextDocument *doc() const { return edit->document(); }

    // Whether writing text would leave the document as it is: the same
    // lines, split at CR LF pairs only, and one format that is also the
    // one at the caret. Compares line by line, without building the text.
    bool wouldKeep(const QString &text) const
    {
        const QTextDocument *d = doc();
        if (!uniform || text.isEmpty() || text.size() != length())
            return false;
        const QTextBlock first = d->begin();
        if (first.begin().atEnd()
            || first.begin().fragment().charFormat() != edit->textCursor().charFormat())
            return false;
        const QStringView rest(text);
        qsizetype at = 0;
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            if (at > 0) {
                if (rest.mid(at, 2) != crlf)
                    return false;
                at += 2;
            }
            const QString line = block.text();
            if (rest.mid(at, line.size()) != line)
                return false;
            at += line.size();
        }
        return at == text.size();
    }

    qint32 length() const
    {
        const QTextDocument *d = doc();
        return d->characterCount() - 1 + d->blockCount() - 1;
    }

    // A widget position in the CR LF text: every line break before it adds
    // the CR. O(log n) through the block map.
    qint32 toCrlf(int position) const
    {
        const QTextDocument *d = doc();
        position = std::clamp(position, 0, d->characterCount() - 1);
        return position + d->findBlock(position).blockNumber();
    }

    // A CR LF position in the widget. The last line starting at or before
    // it is found by a binary search over line numbers; a position on the
    // LF of a pair moves to the start of the next line.
    int fromCrlf(qint64 position) const
    {
        const QTextDocument *d = doc();
        position = std::clamp<qint64>(position, 0, length());
        int lo = 0;
        int hi = d->blockCount() - 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (d->findBlockByNumber(mid).position() + qint64(mid) <= position)
                lo = mid;
            else
                hi = mid - 1;
        }
        const QTextBlock block = d->findBlockByNumber(lo);
        const qint64 offset = position - (block.position() + qint64(lo));
        const int lineLength = block.length() - 1;
        const int inWidget = offset > lineLength ? block.position() + lineLength + 1
                                                 : block.position() + int(offset);
        return std::min(inWidget, d->characterCount() - 1);
    }
};

RichTextBox::RichTextBox(QWidget *parent)
    : QObject(parent), d(new Private)
{
    d->edit = new PlainEditor(parent);
    connect(d->edit->document(), &QTextDocument::contentsChange, this, [this] {
        if (!d->writingText)
            d->uniform = false;
    });
    connect(d->edit, &QPlainTextEdit::textChanged, this, [this] {
        // A handler may edit again; that edit is its own.
        d->writingText = false;
        emit Change();
    });
    setScrollBars(ScrollBars::Both);
    setRightMargin(0);
}

RichTextBox::~RichTextBox()
{
    delete d->edit;
    delete d;
}

QPlainTextEdit *RichTextBox::widget() const
{
    return d->edit;
}

QString RichTextBox::Text() const
{
    return withCrlf(d->doc()->toRawText());
}

void RichTextBox::setText(const QString &text)
{
    // Text = Text after a font write over the whole text is the change
    // handling's second step. Replacing 10 MB by itself costs as much as
    // opening it again, so when nothing would change only the rest of a
    // whole-text write is done: no undo history, the caret at the start.
    if (d->wouldKeep(text)) {
        QTextDocument *doc = d->edit->document();
        doc->clearUndoRedoStacks();
        doc->setModified(false);
        QTextCursor cursor = d->edit->textCursor();
        cursor.setPosition(0);
        d->edit->setTextCursor(cursor);
        emit Change();
        return;
    }
    // The widget's setPlainText gives the whole new text the char format at
    // the caret, so a face and size written over the whole text survive
    // Text = Text. It raises textChanged, and so Change, before it returns.
    d->uniform = true;
    d->writingText = true;
    d->edit->setPlainText(text);
    d->writingText = false;
}

void RichTextBox::replaceAsWholeText(qint32 start, qint32 length, const QString &text)
{
    QTextDocument *doc = d->edit->document();
    QTextCursor span(doc);
    span.setPosition(d->fromCrlf(start));
    span.setPosition(d->fromCrlf(qint64(start) + std::max<qint32>(length, 0)),
                     QTextCursor::KeepAnchor);
    const bool uniform = d->uniform;
    {
        // The one Change comes below, when the caret is in place and the
        // history gone, as after setPlainText.
        const QSignalBlocker blocker(d->edit);
        d->writingText = true;
        doc->setUndoRedoEnabled(false); // drops the history
        // The inserted text takes the format of the span's last character.
        span.insertText(text);
        doc->setUndoRedoEnabled(true);
        d->writingText = false;
    }
    // Only an insertion at the very start can take a format from nowhere in
    // the text (the block's).
    d->uniform = uniform && (length > 0 || start > 0);
    doc->setModified(false);
    QTextCursor caret = d->edit->textCursor();
    caret.setPosition(0);
    d->edit->setTextCursor(caret);
    emit Change();
}

qint32 RichTextBox::textLength() const
{
    return d->length();
}

qint32 RichTextBox::SelStart() const
{
    return d->toCrlf(d->edit->textCursor().selectionStart());
}

void RichTextBox::setSelStart(qint32 start)
{
    QTextCursor cursor = d->edit->textCursor();
    cursor.setPosition(d->fromCrlf(start));
    d->edit->setTextCursor(cursor);
}

qint32 RichTextBox::SelLength() const
{
    const QTextCursor cursor = d->edit->textCursor();
    return d->toCrlf(cursor.selectionEnd()) - d->toCrlf(cursor.selectionStart());
}

void RichTextBox::setSelLength(qint32 length)
{
    QTextCursor cursor = d->edit->textCursor();
    const int anchor = cursor.selectionStart();
    const qint64 end = qint64(d->toCrlf(anchor)) + std::max<qint32>(length, 0);
    cursor.setPosition(anchor);
    cursor.setPosition(d->fromCrlf(end), QTextCursor::KeepAnchor);
    d->edit->setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    return withCrlf(d->edit->textCursor().selectedText());
}

void RichTextBox::setSelText(const QString &text)
{
    // On the widget's own cursor, so that a Change handler run from inside
    // the insertion already sees the caret after the new text.
    d->edit->insertPlainText(text);
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return selectionValue<QString>(d->edit, faceOf);
}

void RichTextBox::setSelFontName(const QString &name)
{
    // Through the widget's cursor: its cached format is what setPlainText
    // gives the next text. The merge raises textChanged although the text
    // stays; a change handler run here would see the size written and the
    // face not yet.
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    mergeFont(format);
}

std::optional<double> RichTextBox::SelFontSize() const
{
    return selectionValue<double>(d->edit, sizeOf);
}

void RichTextBox::setSelFontSize(double points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFont(format);
}

void RichTextBox::mergeFont(const QTextCharFormat &format)
{
    const QTextCursor cursor = d->edit->textCursor();
    const bool wholeText = cursor.selectionStart() == 0
                           && cursor.selectionEnd() == d->doc()->characterCount() - 1
                           && cursor.hasSelection();
    const bool uniform = d->uniform && wholeText;
    {
        const QSignalBlocker blocker(d->edit);
        d->edit->mergeCurrentCharFormat(format);
    }
    d->uniform = uniform;
}

RichTextBox::FontSpec RichTextBox::Font() const
{
    const QFont font = d->edit->font();
    return FontSpec{font.family(), font.pointSizeF(), font.bold(), font.italic()};
}

void RichTextBox::setFont(const FontSpec &spec)
{
    QFont font = d->edit->font();
    if (!spec.Name.isEmpty())
        font.setFamilies(QStringList{spec.Name});
    if (spec.Size > 0)
        font.setPointSizeF(spec.Size);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    d->edit->setFont(font);
}

void RichTextBox::Refresh()
{
    d->edit->viewport()->update();
}

qint32 RichTextBox::Find(const QString &text, qint32 start, int options) const
{
    // QTextDocument::find searches one line at a time and never matches a
    // line break; the search runs over the lines here instead.
    const TextMatch match(text, options);
    if (match.isEmpty() || start > d->length())
        return -1;
    const QTextDocument *doc = d->doc();
    const int from = d->fromCrlf(start);
    const QTextBlock block = doc->findBlock(from);
    const int offset = from - block.position();
    const QChar before = offset > 0 ? doc->characterAt(from - 1) : QChar();
    const qsizetype at = match.findInLines(BlockLine{block}, offset, before);
    return at < 0 ? -1 : d->toCrlf(int(at));
}

bool RichTextBox::Visible() const
{
    const QWidget *parent = d->edit->parentWidget();
    return parent ? d->edit->isVisibleTo(parent) : d->edit->isVisible();
}

void RichTextBox::setVisible(bool visible)
{
    d->edit->setVisible(visible);
}

bool RichTextBox::TabStop() const
{
    return d->edit->focusPolicy() & Qt::TabFocus;
}

void RichTextBox::setTabStop(bool tabStop)
{
    // Without the tab stop a click still gives the editor the focus.
    d->edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RichTextBox::SetFocus()
{
    d->edit->setFocus(Qt::OtherFocusReason);
}

int RichTextBox::Left() const
{
    return pixelsToTwipsX(d->edit->x());
}

int RichTextBox::Top() const
{
    return pixelsToTwipsY(d->edit->y());
}

int RichTextBox::Width() const
{
    return pixelsToTwipsX(d->edit->width());
}

int RichTextBox::Height() const
{
    return pixelsToTwipsY(d->edit->height());
}

void RichTextBox::setLeft(int twips)
{
    d->edit->move(twipsToPixelsX(twips), d->edit->y());
}

void RichTextBox::setTop(int twips)
{
    d->edit->move(d->edit->x(), twipsToPixelsY(twips));
}

void RichTextBox::setWidth(int twips)
{
    d->edit->resize(std::max(0, twipsToPixelsX(twips)), d->edit->height());
}

void RichTextBox::setHeight(int twips)
{
    d->edit->resize(d->edit->width(), std::max(0, twipsToPixelsY(twips)));
}

int RichTextBox::RightMargin() const
{
    return d->rightMargin;
}

void RichTextBox::setRightMargin(int twips)
{
    d->rightMargin = twips;
    d->edit->setLineWrapMode(twips == 0 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

RichTextBox::ScrollBars RichTextBox::scrollBars() const
{
    return d->bars;
}

void RichTextBox::setScrollBars(ScrollBars bars)
{
    d->bars = bars;
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    d->edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    d->edit->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
