// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchEngine.h"

#include "platform/RichTextBox.h"
#include "platform/Services.h"
#include "search/ReplaceAll.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The hourglass while Replace All works, put back to what it was after.
class BusyPointer
{
public:
    BusyPointer() : m_before(Services::mousePointer())
    {
        Services::setMousePointer(Services::MousePointer::Hourglass);
    }
    ~BusyPointer() { Services::setMousePointer(m_before); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Services::MousePointer m_before;
};

} // namespace

SearchEngine::SearchEngine(RichTextBox &txtWrap, RichTextBox &txtNoWrap, qint32 maxLength)
    : m_wrap(txtWrap), m_noWrap(txtNoWrap), m_maxLength(maxLength)
{
}

RichTextBox &SearchEngine::visibleEditor() const
{
    return m_wrap.Visible() ? m_wrap : m_noWrap;
}

bool SearchEngine::CallFind(const QString &FindText, const qint16 &FindOptions)
{
    RichTextBox &editor = visibleEditor();
    const qint32 start = editor.SelStart() + editor.SelLength();
    qint32 at = editor.Find(FindText, start, FindOptions);
    if (at == -1)
        at = editor.Find(FindText, 0, FindOptions);
    if (at == -1)
        return false;
    editor.setSelStart(at);
    editor.setSelLength(qint32(FindText.size()));
    return true;
}

bool SearchEngine::CallReplace(const QString &FindText, const QString &ReplaceText,
                               const qint16 &FindOptions, const bool &All)
{
    RichTextBox &editor = visibleEditor();
    m_lastReplaced = 0;
    if (All)
        return replaceAllIn(editor, FindText, ReplaceText, FindOptions);
    // An empty search text equals an empty selection: without this test a
    // Replace would insert the replacement at the caret.
    if (!FindText.isEmpty() && editor.SelText() == FindText) {
        editor.setSelText(ReplaceText);
        m_lastReplaced = 1;
    }
    return CallFind(FindText, FindOptions);
}

// Copying the whole text for every replacement would make 100,000 of them
// take minutes: the outcome is worked out on the text in one pass and put
// into the editor as one edit, which one Undo takes back.
bool SearchEngine::replaceAllIn(RichTextBox &editor, const QString &findText,
                                const QString &replaceText, int options)
{
    if (findText.isEmpty())
        return true;
    const BusyPointer busy;
    ReplaceAllOutcome outcome;
    {
        const QString before = editor.Text();
        outcome = replaceAll(before, editor.SelStart() + editor.SelLength(), findText, replaceText,
                             options, m_maxLength);
        if (outcome.tooLarge)
            return false;
        if (outcome.found == 0)
            return true;
        m_lastReplaced = outcome.replaced;
        const ChangedSpan span = changedSpan(before, outcome.text);
        if (span.removed > 0 || span.inserted > 0) {
            QTextDocument *document = editor.widget()->document();
            QTextCursor step(document);
            step.beginEditBlock();
            // An emptied document keeps its first line, whose own format the
            // caret then shows: it is given the text's, so that the change
            // handling finds the face and size in place and does not write
            // the text anew, which would take the Undo away.
            if (outcome.text.isEmpty()) {
                QTextCursor first(document);
                first.movePosition(QTextCursor::NextCharacter);
                step.setBlockCharFormat(first.charFormat());
            }
            editor.setSelStart(qint32(span.start));
            editor.setSelLength(qint32(span.removed));
            editor.setSelText(outcome.text.mid(span.start, span.inserted));
            step.endEditBlock();
        }
    }
    editor.setSelStart(qint32(outcome.selStart));
    editor.setSelLength(qint32(outcome.selLength));
    return true;
}
