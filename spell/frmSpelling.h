// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/mdSpellcheck.h"
#include "platform/Prompter.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextDocument;
class RichTextBox;
class WrongWordList;

// What the Spelling dialog needs from the main window.
struct SpellingContext
{
    // The editor that shows the document now.
    std::function<RichTextBox &()> visibleEditor;
    // Selects the next occurrence of a text after the editor's selection,
    // in any letter case, wrapping to the start (CallFind with options 0).
    std::function<void(const QString &)> find;
    Dictionary &dictionary;
    // Where AddWord restarts the dictionary from.
    std::function<DictionaryHost()> dictionaryHost;
    Prompter &prompter;
    // appClosing: once set, a close request really closes the window.
    std::function<bool()> appClosing;
    // After AddWord added a word and reloaded the dictionary.
    std::function<void()> wordAdded = {};
    // After Ignore dropped a wrong-word entry: the word is ignored for the
    // rest of the run, as the right-click Ignore does.
    std::function<void(const QString &)> wordIgnored = {};
};

// The text the last check read from the document, kept while nothing else
// changes the editor's document: Replace then need not read a large text
// out of the editor again, and writes only the word it changes.
class CheckedText
{
public:
    CheckedText() = default;
    CheckedText(const CheckedText &) = delete;
    CheckedText &operator=(const CheckedText &) = delete;
    ~CheckedText();

    // text is editor's whole Text() as it stands now.
    void remember(RichTextBox &editor, QString text);
    // Replaces the first exact occurrence of entry by suggestion; with none,
    // sets the text again unchanged.
    void replaceFirst(RichTextBox &editor, const QString &entry, const QString &suggestion);

private:
    void forget();
    bool holds(const RichTextBox &editor) const;

    QString m_text;
    QPointer<RichTextBox> m_editor;
    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_watch;
    bool m_editing = false;
};

// The modeless window that works through the entries of a document check:
// suggestions, finding the entry in the document, Replace, Add, Ignore and
// Quit. Closing it only hides it until the program closes. A dialog, so
// that screen readers announce it as one; Escape is Quit, and Enter on a
// suggestion is Replace.
class frmSpelling : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpelling(const SpellingContext &context, QWidget *parent = nullptr);
    ~frmSpelling() override;

    // The document check on text, the visible editor's whole text: the
    // dialog shown and hidden at once, the entry list refilled, the dialog
    // shown (closed again when nothing was found) and the report given,
    // unless the text had no token.
    void CheckDocument(const QString &text);

    // Refills lstSug for the selected entry.
    void ShowSuggestions();
    // Closes (hides) the window when no entry is left.
    void CloseIfDone();

    // The selected entry's text, empty when none is selected.
    QString selectedEntry() const;

    QLabel *lblNF = nullptr;
    WrongWordList *lstWrong = nullptr;
    QLabel *lblSug = nullptr;
    QListWidget *lstSug = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdQuit = nullptr;

public slots:
    void reject() override;   // Escape
    void lstWrong_Click();
    void lstSug_Click();
    void cmdReplace_Click();
    void cmdAdd_Click();
    void cmdIgnore_Click();
    void cmdQuit_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeSelectedEntry();
    void fillList(QListWidget *list, const QStringList &texts);

    SpellingContext m_context;
    // The dialog's own boxes: closing one gives the keyboard back here.
    PrompterFor m_prompter;
    CheckedText m_checked;
    // Lists changed by the code raise no clicks, as in the forms runtime.
    bool m_updating = false;
    // The entry selected when the mouse went down on lstWrong: a click on
    // it again finds its next occurrence.
    int m_rowAtPress = -1;
};
