// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/TypingCheck.h"

#include "platform/OutOfMemory.h"
#include "platform/RichTextBox.h"
#include "spell/Abbreviations.h"
#include "spell/AddWordCommand.h"
#include "spell/MarkSuggestions.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// Lines of up to this many characters are read whole; of a longer one only
// the part around the screen's corners.
constexpr int wholeLineChars = 20000;
constexpr int aroundCornerChars = 10000;
// Lines read above and below the screen, so that a small scroll shows marks.
constexpr int marginLines = 3;

QTextCharFormat markFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

QPoint scrollValues(const QPlainTextEdit &edit)
{
    return {edit.horizontalScrollBar()->value(), edit.verticalScrollBar()->value()};
}

// Back from position from to the start of its word: just after the white
// space before it, or the start of its line (a line shown in pieces goes
// on across them). cut: more than maxTokenChars lay between.
int tokenStartBefore(const RichTextBox &editor, int from, bool &cut)
{
    const QTextDocument &doc = *editor.widget()->document();
    QTextBlock block = doc.findBlock(from);
    int offset = from - block.position();
    int walked = 0;
    while (true) {
        const QString text = block.text();
        for (int i = offset - 1; i >= 0; --i) {
            if (isProseSpace(text[i]))
                return block.position() + i + 1;
        }
        walked += offset;
        if (walked > TypingCheck::maxTokenChars) {
            cut = true;
            return block.position();
        }
        if (!block.previous().isValid() || !editor.continuesLine(block.blockNumber()))
            return block.position();
        block = block.previous();
        offset = block.length() - 1;
    }
}

// On from position to to the end of its word: the next white space, or
// the end of its line.
int tokenEndAfter(const RichTextBox &editor, int to, bool &cut)
{
    const QTextDocument &doc = *editor.widget()->document();
    QTextBlock block = doc.findBlock(to);
    int offset = to - block.position();
    int walked = 0;
    while (true) {
        const QString text = block.text();
        for (int i = offset; i < text.size(); ++i) {
            if (isProseSpace(text[i]))
                return block.position() + i;
        }
        walked += int(text.size()) - offset;
        const int lineEnd = block.position() + block.length() - 1;
        if (walked > TypingCheck::maxTokenChars) {
            cut = true;
            return lineEnd;
        }
        if (!block.next().isValid() || !editor.continuesLine(block.next().blockNumber()))
            return lineEnd;
        block = block.next();
        offset = 0;
    }
}

// The text between two widget positions as Text has it (CR LF between
// lines), with where each line's part came from.
struct Window
{
    struct Part
    {
        qsizetype at;   // in text
        int position;   // in the widget
        int length;
    };
    QString text;
    std::vector<Part> parts;

    Window(const RichTextBox &editor, int from, int to)
    {
        const QTextDocument &doc = *editor.widget()->document();
        for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            if (!parts.empty() && !editor.continuesLine(block.blockNumber()))
                text += QLatin1String("\r\n");
            const int start = std::max(from, block.position());
            const int end = std::min(to, block.position() + block.length() - 1);
            parts.push_back({text.size(), start, end - start});
            text += QStringView(block.text()).mid(start - block.position(), end - start);
        }
    }

    // The widget position of the first character at or after at that lies
    // on a line (not on a line break).
    int positionFrom(qsizetype at) const
    {
        for (const Part &part : parts) {
            if (part.at + part.length > at)
                return part.position + int(std::max<qsizetype>(0, at - part.at));
        }
        return parts.back().position + parts.back().length;
    }
    // The widget position just after the last character before end that
    // lies on a line.
    int positionUntil(qsizetype end) const
    {
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            if (part->at < end)
                return part->position + int(std::min<qsizetype>(part->length, end - part->at));
        }
        return parts.front().position;
    }
};

} // namespace

struct TypingCheck::Watched
{
    QPointer<RichTextBox> editor;
    QTimer timer;
    QList<Mark> marks;
    // The document's revision when the marks were drawn: the selections'
    // cursors move with every edit (one at a mark's end grows it), so an
    // edited document is always drawn afresh.
    int revision = -1;
    // The scroll bars' values when the marks were found.
    QPoint scrolled{-1, -1};
};

TypingCheck::TypingCheck(const Context &context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

TypingCheck::~TypingCheck() = default;

void TypingCheck::watch(RichTextBox &editor)
{
    auto watched = std::make_unique<Watched>();
    Watched *w = watched.get();
    w->editor = &editor;
    w->timer.setSingleShot(true);
    w->timer.setInterval(0);
    connect(&w->timer, &QTimer::timeout, this, [this, w] { update(*w); });
    m_watched.push_back(std::move(watched));

    QPlainTextEdit *edit = editor.widget();
    const auto later = [this, w] { schedule(*w); };
    connect(&editor, &RichTextBox::Change, this, later);
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, later);
    connect(edit->horizontalScrollBar(), &QScrollBar::valueChanged, this, later);
    connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, later);
    // The widget moves its view to the caret (a key after a drag of the
    // thumb, Ctrl+End) with the scroll bar's signals blocked: its request
    // to repaint, raised also as the caret blinks, tells of the move.
    connect(edit, &QPlainTextEdit::updateRequest, this, [this, w](const QRect &, int dy) {
        if (w->editor && (dy != 0 || scrollValues(*w->editor->widget()) != w->scrolled))
            schedule(*w);
    });
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &pos) {
        if (!w->editor)
            return;
        QMenu *menu = contextMenu(*w->editor, pos);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(w->editor->widget()->viewport()->mapToGlobal(pos));
    });
    // A resize or a show changes what is on screen.
    struct Filter : QObject
    {
        Filter(QObject *parent, std::function<void()> onChange)
            : QObject(parent), onChange(std::move(onChange))
        {
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
                onChange();
            return false;
        }
        std::function<void()> onChange;
    };
    auto *filter = new Filter(&w->timer, later);
    edit->viewport()->installEventFilter(filter);
    edit->installEventFilter(filter);
    schedule(*w);
}

TypingCheck::Watched *TypingCheck::watchedOf(const RichTextBox &editor) const
{
    for (const auto &w : m_watched) {
        if (w->editor == &editor)
            return w.get();
    }
    return nullptr;
}

void TypingCheck::schedule(Watched &watched)
{
    if (!watched.timer.isActive())
        watched.timer.start();
}

void TypingCheck::refresh()
{
    for (const auto &w : m_watched)
        schedule(*w);
}

void TypingCheck::updateNow()
{
    for (const auto &w : m_watched)
        update(*w);
}

void TypingCheck::dictionaryChanged()
{
    m_memo.clear();
    refresh();
}

QList<TypingCheck::Mark> TypingCheck::marks(const RichTextBox &editor) const
{
    const Watched *w = watchedOf(editor);
    return w ? w->marks : QList<Mark>();
}

void TypingCheck::update(Watched &watched)
{
    watched.timer.stop();
    if (!watched.editor)
        return;
    QPlainTextEdit *edit = watched.editor->widget();
    watched.scrolled = scrollValues(*edit);
    QList<Mark> marks = findMarks(watched);
    QTextDocument *doc = edit->document();
    if (marks == watched.marks && doc->revision() == watched.revision)
        return;
    watched.marks = std::move(marks);
    watched.revision = doc->revision();
    const QTextCharFormat format = markFormat();
    QList<QTextEdit::ExtraSelection> selections;
    for (const Mark &mark : std::as_const(watched.marks)) {
        // One selection a line: a token with a line break in it is marked
        // on both sides of it.
        for (QTextBlock block = doc->findBlock(mark.start); block.isValid() && block.position() < mark.end;
             block = block.next()) {
            const int from = std::max(mark.start, block.position());
            const int to = std::min(mark.end, block.position() + block.length() - 1);
            if (to <= from)
                continue;
            QTextCursor cursor(doc);
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            selections.append({cursor, format});
        }
    }
    edit->setExtraSelections(selections);
}

QList<TypingCheck::Mark> TypingCheck::findMarks(Watched &watched)
{
    QList<Mark> found;
    RichTextBox &editor = *watched.editor;
    if (!editor.Visible() || !m_context.active())
        return found;
    QPlainTextEdit *edit = editor.widget();
    const QTextDocument &doc = *edit->document();
    if (doc.isEmpty())
        return found;

    // What is on screen: from the line at the top left corner to the line
    // at the bottom right one, a few lines more around it.
    const QRect screen = edit->viewport()->rect();
    const int top = edit->cursorForPosition(screen.topLeft()).position();
    const int bottom = edit->cursorForPosition(screen.bottomRight()).position();
    QTextBlock first = doc.findBlock(top);
    QTextBlock last = doc.findBlock(bottom);
    for (int i = 0; i < marginLines && first.previous().isValid()
                    && first.previous().length() <= wholeLineChars;
         ++i)
        first = first.previous();
    for (int i = 0; i < marginLines && last.next().isValid() && last.next().length() <= wholeLineChars;
         ++i)
        last = last.next();
    int from = first.position();
    if (first.length() > wholeLineChars && first.contains(top))
        from = std::max(from, top - aroundCornerChars);
    int to = last.position() + last.length() - 1;
    if (last.length() > wholeLineChars && last.contains(bottom))
        to = std::min(to, bottom + aroundCornerChars);

    // Whole words: on to the white space before and after.
    bool cutBefore = false;
    bool cutAfter = false;
    from = tokenStartBefore(editor, from, cutBefore);
    to = tokenEndAfter(editor, to, cutAfter);

    const Window window(editor, from, to);
    const QString &text = window.text;
    const Abbreviations &abbreviations = Abbreviations::forDictionary(m_context.dictionary.path);
    qsizetype start = 0;
    while (start < text.size()) {
        while (start < text.size() && isProseSpace(text[start]))
            ++start;
        qsizetype end = start;
        while (end < text.size() && !isProseSpace(text[end]))
            ++end;
        const bool whole = !(start == 0 && cutBefore) && !(end == text.size() && cutAfter);
        if (end > start && whole) {
            const QString token = text.mid(start, end - start);
            for (const ProseWord &wrong : m_memo.wrongWords(token, m_context.dictionary, abbreviations)) {
                if (m_ignored.contains(wrong.word))
                    continue;
                const int wordStart = window.positionFrom(start + wrong.start);
                const int wordEnd = window.positionUntil(start + wrong.start + wrong.length);
                found.append({wordStart, wordEnd, wordStart, wordEnd, wrong.word});
            }
        }
        start = end;
    }
    return found;
}

QMenu *TypingCheck::contextMenu(RichTextBox &editor, const QPoint &pos)
{
    QPlainTextEdit *edit = editor.widget();
    QMenu *menu = edit->createStandardContextMenu(pos);
    Watched *w = watchedOf(editor);
    if (!w)
        return menu;
    update(*w);
    const int at = edit->cursorForPosition(pos).position();
    const auto hit = std::find_if(w->marks.cbegin(), w->marks.cend(), [at](const Mark &mark) {
        return mark.start <= at && at <= mark.end;
    });
    if (hit == w->marks.cend())
        return menu;
    const Mark mark = *hit;
    QAction *before = menu->actions().value(0);
    const auto add = [&](const QString &caption, const char *name) {
        auto *action = new QAction(caption, menu);
        action->setObjectName(QLatin1String(name));
        menu->insertAction(before, action);
        return action;
    };
    QPointer<RichTextBox> target = &editor;
    QStringList suggestions;
    withinMemory(m_context.prompter,
                 [&] { suggestions = markSuggestions(mark.word, m_context.dictionary); });
    for (const QString &suggestion : std::as_const(suggestions)) {
        QAction *action = add(suggestion, "mnuMarkSuggestion");
        // A text shown in pieces is read-only.
        action->setEnabled(!editor.ReadOnly());
        connect(action, &QAction::triggered, this, [this, target, mark, suggestion] {
            if (target)
                replaceWord(*target, mark, suggestion);
        });
    }
    connect(add(tr("Add to Dictionary"), "mnuMarkAdd"), &QAction::triggered, this,
            [this, word = mark.word] { addWord(word); });
    connect(add(tr("Ignore"), "mnuMarkIgnore"), &QAction::triggered, this,
            [this, word = mark.word] { ignoreWord(word); });
    menu->insertSeparator(before);
    return menu;
}

void TypingCheck::replaceWord(RichTextBox &editor, const Mark &mark, const QString &suggestion)
{
    // Still the word that was marked when the menu was made?
    Watched *w = watchedOf(editor);
    if (!w || editor.ReadOnly() || !w->marks.contains(mark))
        return;
    QPlainTextEdit *edit = editor.widget();
    QTextCursor cursor(edit->document());
    cursor.setPosition(mark.wordStart);
    cursor.setPosition(mark.wordEnd, QTextCursor::KeepAnchor);
    // One edit: one undo step.
    cursor.beginEditBlock();
    cursor.insertText(suggestion);
    cursor.endEditBlock();
    edit->setTextCursor(cursor);
}

void TypingCheck::addWord(const QString &word)
{
    // When nothing was added, the mark stays.
    if (addWordCommand(m_context.dictionary, word, m_context.dictionaryHost(), m_context.prompter))
        dictionaryChanged();
}

void TypingCheck::ignoreWord(const QString &word)
{
    m_ignored.insert(word);
    refresh();
}
