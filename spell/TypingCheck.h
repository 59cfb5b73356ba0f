// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/mdSpellcheck.h"
#include "spell/ProseWords.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Prompter;
class QMenu;
class QPoint;
class RichTextBox;

// Wrong words marked as the user types: in each watched editor, every word
// on screen (and a few lines around it) that the prose rules call wrong
// (ProseWords.h: words as a reader reads them, which Check Spelling does
// not) is underlined with a red wavy line, drawn over the text as an extra
// selection, so the document's text, formats, modified state and undo
// history never change. The marks are found again, after pending events,
// whenever the text changes, the editor scrolls or its size or layout
// changes; each distinct word is read once until the dictionary changes.
//
// Words end at white space and at line breaks (a word that runs across the
// edge of the screen is read whole, up to maxTokenChars; a longer one is not
// marked), so a mark, its suggestions and Add act on one line's word alone.
class TypingCheck : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        Dictionary &dictionary;
        // Whether marks are wanted now: the menu item on and the engine running.
        std::function<bool()> active;
        // Where AddWord restarts the dictionary from.
        std::function<DictionaryHost()> dictionaryHost;
        Prompter &prompter;
    };

    // A token longer than this is not read out of the editor to be marked.
    static constexpr int maxTokenChars = 100000;

    explicit TypingCheck(const Context &context, QObject *parent = nullptr);
    ~TypingCheck() override;

    // Marks this editor's text, and gives it the right-click menu below.
    void watch(RichTextBox &editor);

    // The marks of every watched editor found again after pending events,
    // e.g. when active() may have changed.
    void refresh();
    // The marks found again at once, without waiting for events.
    void updateNow();
    // The dictionary was loaded anew: every token is classified again.
    void dictionaryChanged();

    // One marked word, in the widget's positions: its characters
    // [start, end), the same as [wordStart, wordEnd), the piece of the
    // reader's word that is wrong without the punctuation around it, and
    // the word as the rules read it (what Add stores and Ignore hides).
    struct Mark
    {
        int start = 0;
        int end = 0;
        int wordStart = 0;
        int wordEnd = 0;
        QString word;
        bool operator==(const Mark &) const = default;
    };
    QList<Mark> marks(const RichTextBox &editor) const;

    // The menu of a right click at pos (viewport coordinates): the editor's
    // own entries and, above them when a marked word is there, up to eight
    // suggestions, "Add to Dictionary" and "Ignore". The caller owns it.
    QMenu *contextMenu(RichTextBox &editor, const QPoint &pos);

    // The words Ignore has hidden for this run.
    const QSet<QString> &ignoredWords() const { return m_ignored; }
    // Hides the marks of a wrong-word entry for the rest of the run.
    void ignoreWord(const QString &word);

private:
    struct Watched;
    Watched *watchedOf(const RichTextBox &editor) const;
    void schedule(Watched &watched);
    void update(Watched &watched);
    QList<Mark> findMarks(Watched &watched);
    void replaceWord(RichTextBox &editor, const Mark &mark, const QString &suggestion);
    void addWord(const QString &word);

    Context m_context;
    ProseMemo m_memo;
    QSet<QString> m_ignored;
    std::vector<std::unique_ptr<Watched>> m_watched;
};
