// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RichTextBox.h"

#include "platform/KeptText.h"
#include "platform/GradualLoad.h"
#include "platform/LinePieces.h"
#include "platform/PieceCutter.h"
#include "platform/ReplaceAll.h"
#include "platform/TextMatch.h"
#include "platform/Twips.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

const QString crlf = QStringLiteral("\r\n");

QString withCrlf(QString text)
{
    return replacedAll(std::move(text), u"\u2029", crlf);
}

// Qt's text document is not safe against a failed allocation: one that
// fails inside setPlainText leaves the old text gone and the new one half
// written. So what a write takes at most is asked for first and given back
// at once (address space only: the pages are never touched), and memory
// running out ends the write with std::bad_alloc before anything changed.
// Measured under a memory limit: the document's copy of the text with the
// pieces cut from it takes up to three times the text, and every line costs
// the document a block of its own.
constexpr qsizetype roomPerCharacter = 3 * qsizetype(sizeof(QChar));
constexpr qsizetype roomPerLine = 256;

void ensureRoomFor(const QString &text, qsizetype lines)
{
    const QByteArray room(text.size() * roomPerCharacter + lines * roomPerLine, Qt::Uninitialized);
    Q_UNUSED(room);
}

// Whether the widget gives a text back as it was written: line breaks only
// as CR LF pairs, and none of the characters it takes for one.
bool readsBackUnchanged(QStringView text)
{
    const qsizetype size = text.size();
    const QChar *chars = text.data();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t c = chars[at].unicode();
        if (c > u'\r' && c < 0x2029)
            continue;
        if (c == u'\r') {
            if (at + 1 < size && chars[at + 1] == u'\n') {
                ++at;
                continue;
            }
            return false;
        }
        if (c == u'\n' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1)
            return false;
    }
    return true;
}

// A plain-text editor on the clipboard as well: the copied text keeps
// no-break spaces (the fragment's toPlainText turns them into blanks) and
// carries no HTML. Pasting is plain already: the widget inserts only the
// clipboard's text, in the format at the caret.
class PlainEditor : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Run after the widget's font changed: the widget has just given the
    // document its own font again.
    std::function<void()> fontChanged;
    // The selection as CR LF text, for a document shown in pieces; a null
    // text otherwise.
    std::function<QString()> piecesSelection;
    // Run before the user edits, or goes to the end: a text still loading
    // is then put in whole first.
    std::function<void()> beforeEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override
    {
        auto *data = new QMimeData;
        QString text = piecesSelection ? piecesSelection() : QString();
        if (text.isNull())
            text = textCursor().selection().toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        data->setText(replacedAll(std::move(text), crlf, u"\n"));
        return data;
    }

    // A paste is one step of its own in the undo history: the document
    // would fold typing that follows it into the paste's step, but it
    // folds nothing into a step made while it counted as unmodified.
    void insertFromMimeData(const QMimeData *source) override
    {
        // Qt 6.4 reads the first of the source's formats without looking
        // whether there is one: a clipboard whose owner has ended offers
        // none, and a paste from it would crash the editor.
        if (!source || source->formats().isEmpty())
            return;
        editing();
        QPlainTextEdit::insertFromMimeData(source);
        document()->setModified(false);
    }

    // Redo answers both keys users know, Ctrl+Y and Ctrl+Shift+Z, whatever
    // the platform's own binding holds; the menus must not take them.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && isRedo(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        return QPlainTextEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (wouldEdit(event) || event->matches(QKeySequence::MoveToEndOfDocument)
            || event->matches(QKeySequence::SelectEndOfDocument))
            editing();
        if (isRedo(event) && !isReadOnly()) {
            redo();
            event->accept();
            return;
        }
        // A text shown in pieces refuses the keys that would edit it:
        // silently, that would look like a hung window.
        if (isReadOnly() && wouldEdit(event)) {
            QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()),
                               RichTextBox::refusedKeyHint(), this);
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        editing();
        QPlainTextEdit::inputMethodEvent(event);
    }

    // A menu of the editor's (its own or the marks'), a drop and a paste of
    // the selection with the middle button may all edit.
    bool viewportEvent(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            editing();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                editing();
            break;
        default:
            break;
        }
        return QPlainTextEdit::viewportEvent(event);
    }

    void changeEvent(QEvent *event) override
    {
        QPlainTextEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange && fontChanged)
            fontChanged();
    }

private:
    void editing()
    {
        if (beforeEdit)
            beforeEdit();
    }

    static bool wouldEdit(const QKeyEvent *event)
    {
        if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
            || event->matches(QKeySequence::Undo) || isRedo(event))
            return true;
        switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        default:
            break;
        }
        const QString text = event->text();
        return !text.isEmpty() && text.at(0).isPrint()
               && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }

    static bool isRedo(const QKeyEvent *event)
    {
        const QKeyCombination keys = event->keyCombination();
        return event->matches(QKeySequence::Redo)
               || keys == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
               || keys == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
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

// A text shown in pieces, cut as its pieces go in: the continuation
// numbers arrive with them.
class CutPieces : public GradualLoad::Source
{
public:
    CutPieces(PieceCutter cutter, std::vector<int> &continuations)
        : m_cutter(std::move(cutter)), m_continuations(continuations)
    {
    }

    QString next(qsizetype length) override { return m_cutter.next(length, m_continuations); }
    bool atEnd() const override { return m_cutter.atEnd(); }
    // The cut so far ends with a line or a piece, whose end the editor
    // already counts: the rest is read back as the text it is.
    std::optional<qsizetype> restLength() const override
    {
        return GradualLoad::lengthInEditor(m_cutter.rest());
    }

private:
    PieceCutter m_cutter;
    std::vector<int> &m_continuations;
};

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
    // The face and size written over the whole text. They live in the
    // document's default font, not in the characters' formats: a format
    // change is an edit of its own in the undo history, which Undo would
    // take back first and the change handling would then make again.
    std::optional<QString> textFace;
    std::optional<double> textSize;
    // Whether a line is longer than giantLineLength (LinePieces.h).
    bool giant = false;
    bool giantCheckQueued = false;
    // The whole CR LF text, kept from a whole-text write or a read and
    // mended after an edit: reading it again, for a check or a switch of
    // editors, costs a copy at most. Shared with the callers' copies.
    mutable KeptText kept;
    // The text a whole-text write is giving the widget, for the moment the
    // widget reports it in place.
    std::optional<QString> arriving;
    // The rest of a large text on its way in; null once all of it is.
    std::unique_ptr<GradualLoad> loading;

    void finishLoading()
    {
        if (loading)
            loading->finish();
    }

    const QTextDocument *doc() const { return edit->document(); }

    // The widget's font with the face and size written over the whole text.
    void showTextFont()
    {
        QFont font = edit->font();
        if (textFace)
            font.setFamilies(QStringList{*textFace});
        if (textSize)
            font.setPointSizeF(*textSize);
        if (giant)
            font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        const QSignalBlocker blocker(edit);
        edit->document()->setDefaultFont(font);
    }

    // While the text holds a line longer than giantLineLength, every line
    // wraps at the widget's width and is laid out without shaping; a line
    // longer than piecesFromLength is shown in pieces: the widget holds it
    // as lines of at most pieceLength characters, the adapter reads them
    // back as the one line they are, and the editor is read-only, so that no
    // key can edit across a piece's end. LinePieces.h says why.
    //
    // The block numbers, ascending, that go on with the line of the block
    // before them: those of the part already in while the text arrives,
    // none unless the text is shown in pieces. A part in may have none yet.
    std::vector<int> continuations;
    bool pieces = false;

    bool inPieces() const { return pieces; }

    // Continuation blocks among 1..block.
    int piecesBefore(int block) const
    {
        return int(std::upper_bound(continuations.begin(), continuations.end(), block)
                   - continuations.begin());
    }

    // Where a block starts in the CR LF text: every line break before it
    // adds its CR, every piece's end takes its separator off.
    qint64 crlfStart(const QTextBlock &block) const
    {
        const int number = block.blockNumber();
        return block.position() + qint64(number) - 2 * qint64(piecesBefore(number));
    }

    // The CR LF text between two widget positions of a text in pieces.
    QString piecesText(int from, int to) const
    {
        QString text;
        text.reserve(to - from + 1);
        QTextBlock block = doc()->findBlock(from);
        auto next = std::upper_bound(continuations.begin(), continuations.end(), block.blockNumber());
        for (; block.isValid() && block.position() <= to; block = block.next()) {
            const int number = block.blockNumber();
            const bool goesOn = next != continuations.end() && *next == number;
            if (goesOn)
                ++next;
            if (block.position() > from && !goesOn)
                text += crlf;
            const int start = std::max(from, block.position());
            const int end = std::min(to, block.position() + block.length() - 1);
            if (end > start)
                text += QStringView(block.text()).mid(start - block.position(), end - start);
        }
        return text;
    }

    bool documentHasGiantLine() const
    {
        for (QTextBlock block = doc()->begin(); block.isValid(); block = block.next()) {
            if (block.length() - 1 > giantLineLength)
                return true;
        }
        return false;
    }

    void showGiantLines(bool on)
    {
        if (on == giant)
            return;
        giant = on;
        const QSignalBlocker blocker(edit);
        showWrapping();
        showTextFont();
    }

    void showWrapping()
    {
        edit->setLineWrapMode(rightMargin == 0 || giant ? QPlainTextEdit::WidgetWidth
                                                        : QPlainTextEdit::NoWrap);
    }

    bool wholeTextSelected() const
    {
        const QTextCursor cursor = edit->textCursor();
        return cursor.selectionStart() == 0
               && cursor.selectionEnd() == doc()->characterCount() - 1;
    }

    // Takes one font property off every character and line that names it,
    // so that the whole text shows the document's default font there. Only
    // text formatted in parts carries one; the walk over the fragments
    // finds none in a text that was never formatted in parts.
    void clearFromFormats(QTextFormat::Property property)
    {
        const auto names = [property](const QTextFormat &format) {
            return format.hasProperty(property)
                   || (property == QTextFormat::FontFamilies
                       && format.hasProperty(QTextFormat::FontFamily));
        };
        const auto cleared = [property](QTextCharFormat format) {
            format.clearProperty(property);
            if (property == QTextFormat::FontFamilies)
                format.clearProperty(QTextFormat::FontFamily);
            return format;
        };
        QTextDocument *d = edit->document();
        // The formats change, the text stays: no Change.
        const QSignalBlocker blocker(edit);
        QTextCursor cursor(d);
        bool editing = false;
        // An edit of its own in the undo history. Keys never bring such a
        // format in (a paste is plain, typing takes its neighbour's format):
        // only a part formatted through setSelFont* or past the adapter does.
        const auto begin = [&] {
            if (!editing)
                cursor.beginEditBlock();
            editing = true;
        };
        for (QTextBlock block = d->begin(); block.isValid(); block = block.next()) {
            if (names(block.charFormat())) {
                begin();
                cursor.setPosition(block.position());
                cursor.setBlockCharFormat(cleared(block.charFormat()));
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!names(fragment.charFormat()))
                    continue;
                begin();
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(cleared(fragment.charFormat()));
            }
        }
        if (editing)
            cursor.endEditBlock();
    }

    // Whether writing text would leave the document as it is: the same
    // lines, split at CR LF pairs only, and every character already in the
    // format at the caret, which a whole-text write gives them. Compares
    // line by line and fragment by fragment, without building the text.
    bool wouldKeep(const QString &text) const
    {
        const QTextDocument *d = doc();
        if (text.size() != length())
            return false;
        if (inPieces())
            return false;   // read-only, with no history to keep: written again
        const QTextCharFormat caret = edit->textCursor().charFormat();
        const QStringView rest(text);
        qsizetype at = 0;
        for (QTextBlock block = d->begin(); block.isValid(); block = block.next()) {
            if (at > 0) {
                if (rest.mid(at, 2) != crlf)
                    return false;
                at += 2;
            }
            const QString line = block.text();
            if (rest.mid(at, line.size()) != line)
                return false;
            at += line.size();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat() != caret)
                    return false;
            }
        }
        return at == text.size();
    }

    // The length of the CR LF text in the widget, also of the part of a
    // text that is in so far.
    qint32 length() const
    {
        const QTextDocument *d = doc();
        return d->characterCount() - 1 + d->blockCount() - 1 - 2 * qint32(continuations.size());
    }

    // A widget position in the CR LF text: every line break before it adds
    // the CR. O(log n) through the block map.
    qint32 toCrlf(int position) const
    {
        const QTextDocument *d = doc();
        position = std::clamp(position, 0, d->characterCount() - 1);
        const QTextBlock block = d->findBlock(position);
        return qint32(crlfStart(block) + (position - block.position()));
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
            if (crlfStart(d->findBlockByNumber(mid)) <= position)
                lo = mid;
            else
                hi = mid - 1;
        }
        const QTextBlock block = d->findBlockByNumber(lo);
        const qint64 offset = position - crlfStart(block);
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
    d->edit->fontChanged = [this] { d->showTextFont(); };
    d->edit->piecesSelection = [this] { return d->inPieces() ? SelText() : QString(); };
    d->edit->beforeEdit = [this] { d->finishLoading(); };
    // First of the document's handlers: the kept text notes the change
    // before anything can answer it with another edit.
    QTextDocument *document = d->edit->document();
    connect(document, &QTextDocument::contentsChange, this,
            [this, document](int position, int removed, int added) {
                // A text in pieces maps to the document differently.
                if (d->inPieces())
                    d->kept.drop();
                else
                    d->kept.changed(*document, position, removed, added);
            });
    connect(d->edit, &QPlainTextEdit::textChanged, this, [this] {
        if (d->arriving) {
            d->kept.keep(std::move(*d->arriving), *d->doc());
            d->arriving.reset();
        }
        emit Change();
    });
    // After an edit (a paste, an undo) the giant lines are looked for once
    // the edit is done, not inside the widget's own handling of it.
    connect(d->edit->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) {
                // Pieces change only through setText, which sees to them.
                if (d->giantCheckQueued || d->inPieces())
                    return;
                if (!d->giant) {
                    const QTextDocument *doc = d->doc();
                    const int last = doc->findBlock(position + added).blockNumber();
                    bool longer = false;
                    for (QTextBlock b = doc->findBlock(position); b.isValid() && b.blockNumber() <= last;
                         b = b.next())
                        longer = longer || b.length() - 1 > giantLineLength;
                    if (!longer)
                        return;
                }
                d->giantCheckQueued = true;
                QMetaObject::invokeMethod(this, [this] {
                    d->giantCheckQueued = false;
                    if (d->edit && !d->inPieces())
                        d->showGiantLines(d->documentHasGiantLine());
                }, Qt::QueuedConnection);
            });
    setScrollBars(ScrollBars::Both);
    setRightMargin(0);
}

RichTextBox::~RichTextBox()
{
    d->loading.reset();
    delete d->edit;
    delete d;
}

QPlainTextEdit *RichTextBox::widget() const
{
    return d->edit;
}

QString RichTextBox::Text() const
{
    d->finishLoading();
    if (std::optional<QString> kept = d->kept.read(*d->doc()))
        return *std::move(kept);
    return freshText();
}

QString RichTextBox::freshText() const
{
    d->finishLoading();
    if (std::optional<QString> whole = d->kept.readWhole())
        return *std::move(whole);
    QString text = d->inPieces() ? d->piecesText(0, d->doc()->characterCount() - 1)
                                 : withCrlf(d->doc()->toRawText());
    d->kept.keep(text, *d->doc());
    return text;
}

void RichTextBox::setText(const QString &text)
{
    writeText(text, std::nullopt);
}

void RichTextBox::setText(const QString &text, const LineMeasure &lines)
{
    writeText(text, lines);
}

void RichTextBox::writeText(const QString &text, std::optional<LineMeasure> measured)
{
    // Text = Text is the change handling's last step. Replacing the
    // document would throw away the undo history (and cost as much as
    // opening 10 MB again), so a text that is already there, in the format
    // it would be given, is kept with its history; only the caret goes
    // where a whole-text write leaves it.
    // An empty text is always written: New starts a history afresh.
    if (!text.isEmpty() && !d->loading && d->wouldKeep(text)) {
        QTextCursor cursor = d->edit->textCursor();
        cursor.setPosition(0);
        d->edit->setTextCursor(cursor);
        emit Change();
        return;
    }
    // The lines counted with the longest, in one pass: on their own they
    // took 20 ms at 100 MB.
    const LineMeasure lines = measured ? *measured : measureLines(text);
    const qsizetype longest = lines.longest;
    ensureRoomFor(text, lines.lineFeeds + 1);
    // A load under way gives way to the new text.
    d->loading.reset();
    // Before the text arrives, so that it is laid out once.
    d->showGiantLines(longest > giantLineLength);
    d->continuations.clear();
    d->pieces = longest > piecesFromLength;
    d->edit->setReadOnly(false);
    if (d->pieces) {
        showInPieces(text);
        return;
    }
    if (text.size() >= GradualLoad::fromLength) {
        if (const qsizetype first = GradualLoad::firstPieceEnd(text); first < text.size()) {
            loadGradually(text, first);
            return;
        }
    }
    // Raises textChanged, and so Change, before it returns. The new text
    // takes the caret's format, which names no face or size after a font
    // write over the whole text: the default font shows it.
    if (readsBackUnchanged(text))
        d->arriving = text;
    d->edit->setPlainText(text);
    d->arriving.reset();
}

void RichTextBox::showInPieces(const QString &text)
{
    // Cut as the pieces go in: cutting 100 MB at once took half a second
    // before the first screen. A text that would load whole goes in whole.
    PieceCutter cutter(text);
    const qsizetype first = text.size() >= GradualLoad::fromLength ? GradualLoad::firstLength
                                                                    : std::numeric_limits<qsizetype>::max();
    const QString shown = cutter.next(first, d->continuations);
    {
        // Change waits until the pieces are known and Text reads right.
        const QSignalBlocker blocker(d->edit);
        d->edit->setPlainText(shown);
    }
    d->edit->setReadOnly(true);
    // Still read with the keys: the caret moves, selects and copies.
    d->edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!cutter.atEnd()) {
        const QTextCharFormat format = QTextCursor(d->edit->document()).charFormat();
        d->loading = std::make_unique<GradualLoad>(
            *d->edit, std::make_unique<CutPieces>(std::move(cutter), d->continuations), format,
            [this] { d->loading.release()->deleteLater(); });
    }
    emit Change();
}

void RichTextBox::loadGradually(const QString &text, qsizetype first)
{
    {
        // Change comes once the rest is on its way: a handler that reads
        // the text then gets all of it.
        const QSignalBlocker blocker(d->edit);
        d->edit->setPlainText(text.left(first));
    }
    // The format setPlainText gave every character, the caret's.
    const QTextCharFormat format = QTextCursor(d->edit->document()).charFormat();
    d->loading = std::make_unique<GradualLoad>(*d->edit, GradualLoad::textFrom(text, first), format,
                                               [this, text] {
        if (readsBackUnchanged(text))
            d->kept.keep(text, *d->doc());
        d->loading.release()->deleteLater();
    });
    emit Change();
}

bool RichTextBox::loading() const
{
    return bool(d->loading);
}

void RichTextBox::finishLoading()
{
    d->finishLoading();
}

QString RichTextBox::refusedKeyHint()
{
    return tr("This document has a line of more than a million characters: it is "
                          "shown in pieces and cannot be edited here.");
}

bool RichTextBox::ReadOnly() const
{
    return d->edit->isReadOnly();
}

bool RichTextBox::continuesLine(int block) const
{
    return std::binary_search(d->continuations.begin(), d->continuations.end(), block);
}

void RichTextBox::replaceAsWholeText(qint32 start, qint32 length, const QString &text)
{
    d->finishLoading();
    if (d->inPieces()) {
        // The pieces are cut from the whole text: it is written again.
        const QString whole = Text();
        setText(whole.left(start) + text + whole.mid(qint64(start) + std::max<qint32>(length, 0)));
        return;
    }
    QTextDocument *doc = d->edit->document();
    QTextCursor span(doc);
    span.setPosition(d->fromCrlf(start));
    span.setPosition(d->fromCrlf(qint64(start) + std::max<qint32>(length, 0)),
                     QTextCursor::KeepAnchor);
    {
        // The one Change comes below, when the caret is in place and the
        // history gone, as after setPlainText.
        const QSignalBlocker blocker(d->edit);
        doc->setUndoRedoEnabled(false); // drops the history
        // The inserted text takes the format of the span's last character.
        span.insertText(text);
        doc->setUndoRedoEnabled(true);
    }
    doc->setModified(false);
    QTextCursor caret = d->edit->textCursor();
    caret.setPosition(0);
    d->edit->setTextCursor(caret);
    emit Change();
}

qint32 RichTextBox::textLength() const
{
    if (d->loading) {
        if (const std::optional<qsizetype> rest = d->loading->restLength())
            return qint32(d->length() + *rest);
        d->finishLoading();
    }
    return d->length();
}

qint32 RichTextBox::SelStart() const
{
    return d->toCrlf(d->edit->textCursor().selectionStart());
}

void RichTextBox::setSelStart(qint32 start)
{
    // The end of the part loaded so far is not yet the end of the text.
    if (d->loading && start >= d->length())
        d->finishLoading();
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
    if (d->loading && end >= d->length())
        d->finishLoading();
    cursor.setPosition(anchor);
    cursor.setPosition(d->fromCrlf(end), QTextCursor::KeepAnchor);
    d->edit->setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    const QTextCursor cursor = d->edit->textCursor();
    if (d->inPieces())
        return d->piecesText(cursor.selectionStart(), cursor.selectionEnd());
    return withCrlf(cursor.selectedText());
}

void RichTextBox::setSelText(const QString &text)
{
    d->finishLoading();
    if (d->inPieces()) {
        // The pieces are cut again around the new text: the whole text is
        // written, and the caret goes after the insertion before Change.
        const qint32 start = SelStart();
        const QString all = Text();
        const QString next = all.left(start) + text + all.mid(qsizetype(start) + SelLength());
        {
            const QSignalBlocker blocker(this);
            setText(next);
        }
        setSelStart(qint32(start + text.size()));
        emit Change();
        return;
    }
    // On the widget's own cursor, so that a Change handler run from inside
    // the insertion already sees the caret after the new text.
    d->edit->insertPlainText(text);
}

void RichTextBox::insertAsOneEdit(qint32 start, const QString &text)
{
    d->finishLoading();
    setSelStart(start);
    if (d->inPieces()) {
        setSelText(text);
        return;
    }
    // An edit block is not folded into the typing before it; its Change
    // comes when the block closes, with the caret after the text. Typing
    // that follows is kept out of it as after a paste.
    QTextCursor block(d->edit->document());
    block.beginEditBlock();
    d->edit->insertPlainText(text);
    block.endEditBlock();
    d->edit->document()->setModified(false);
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return selectionValue<QString>(d->edit, faceOf);
}

void RichTextBox::setSelFontName(const QString &name)
{
    // A face written over the whole text is the whole text's.
    d->finishLoading();
    if (d->wholeTextSelected()) {
        d->textFace = name;
        d->clearFromFormats(QTextFormat::FontFamilies);
        d->showTextFont();
        return;
    }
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
    d->finishLoading();
    if (d->wholeTextSelected()) {
        d->textSize = points;
        d->clearFromFormats(QTextFormat::FontPointSize);
        d->showTextFont();
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFont(format);
}

void RichTextBox::mergeFont(const QTextCharFormat &format)
{
    // A part of the text, or the caret: through the widget's cursor, whose
    // cached format is what typing and setPlainText use next. The merge
    // raises textChanged although the text stays.
    const QSignalBlocker blocker(d->edit);
    d->edit->mergeCurrentCharFormat(format);
}

RichTextBox::FontSpec RichTextBox::Font() const
{
    const QFont font = d->edit->font();
    return FontSpec{font.family(), font.pointSizeF(), font.bold(), font.italic()};
}

void RichTextBox::setFont(const FontSpec &spec)
{
    d->finishLoading();
    QFont font = d->edit->font();
    if (!spec.Name.isEmpty())
        font.setFamilies(QStringList{spec.Name});
    if (spec.Size > 0)
        font.setPointSizeF(spec.Size);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    // The base font is the whole text's font from now on.
    d->textFace.reset();
    d->textSize.reset();
    d->edit->setFont(font);
    d->showTextFont();
}

void RichTextBox::Refresh()
{
    d->edit->viewport()->update();
}

qint32 RichTextBox::Find(const QString &text, qint32 start, int options) const
{
    // QTextDocument::find searches one line at a time and never matches a
    // line break; the search runs over the lines here instead.
    d->finishLoading();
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
    d->showWrapping();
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
