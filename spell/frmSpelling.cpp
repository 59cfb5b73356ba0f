// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/frmSpelling.h"

#include "platform/OutOfMemory.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/TaskBar.h"
#include "platform/Twips.h"
#include "platform/TwipsGeometry.h"
#include "spell/AddWordCommand.h"
#include "spell/DocumentCheck.h"
#include "spell/SpellingEntries.h"
#include "spell/WrongWordList.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <optional>

namespace {

// The labels keep their place and height; where this platform's font draws
// a caption wider than the box, the box grows so the caption is not cut.
QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    QRect r = place;
    r.setWidth(qMax(r.width(), l->sizeHint().width()));
    l->setGeometry(r);
    return l;
}

QListWidget *list(QWidget *parent, const char *name, const QRect &place)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // One row height for all: tens of thousands of entries are laid out
    // without measuring each of them.
    l->setUniformItemSizes(true);
    l->setGeometry(place);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place,
                    bool enabled)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(place);
    b->setEnabled(enabled);
    return b;
}

} // namespace

CheckedText::~CheckedText()
{
    QObject::disconnect(m_watch);
}

void CheckedText::forget()
{
    QObject::disconnect(m_watch);
    m_text = QString();
    m_editor = nullptr;
    m_document = nullptr;
}

bool CheckedText::holds(const RichTextBox &editor) const
{
    // The length costs nothing to compare, and catches a change that was
    // somehow not reported.
    return m_editor == &editor && m_document && m_document == editor.widget()->document()
           && m_text.size() == editor.textLength();
}

void CheckedText::remember(RichTextBox &editor, QString text)
{
    forget();
    m_text = std::move(text);
    m_editor = &editor;
    m_document = editor.widget()->document();
    // Any change but the one replaceFirst makes itself, typed or written,
    // leaves the copy behind.
    m_watch = QObject::connect(m_document, &QTextDocument::contentsChange, [this] {
        if (m_editing)
            m_editing = false;
        else
            forget();
    });
}

void CheckedText::replaceFirst(RichTextBox &editor, const QString &entry, const QString &suggestion)
{
    if (!holds(editor))
        remember(editor, editor.Text());
    const std::optional<qsizetype> at = replacementPosition(m_text, entry);
    if (!at) {
        const QString unchanged = m_text;
        editor.setText(unchanged);
        return;
    }
    m_text.replace(*at, entry.size(), suggestion);
    // The editor's own change is the next one its document reports; the
    // change notice that follows may bring others, which count.
    m_editing = true;
    editor.replaceAsWholeText(qint32(*at), qint32(entry.size()), suggestion);
    m_editing = false;
}

frmSpelling::frmSpelling(const SpellingContext &context, QWidget *parent)
    // A dialog of its parent: no task-bar entry, no minimize or maximize
    // button.
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint),
      m_context(context), m_prompter(context.prompter, *this)
{
    setObjectName(QStringLiteral("frmSpelling"));
    keepOutOfTaskBar(this);
    setWindowTitle(tr("Spelling"));
    setFixedSize(twipsToPixelsX(6795), twipsToPixelsY(4380));

    lblNF = label(this, "lblNF", tr("Words not found in dictionary:"),
                  twipsRect(120, 120, 2295, 255));
    lstWrong = new WrongWordList(this);
    lstWrong->setObjectName(QStringLiteral("lstWrong"));
    lstWrong->setGeometry(twipsRect(120, 480, 6615, 1425));
    lblSug = label(this, "lblSug", tr("Suggestions:"), twipsRect(120, 2040, 975, 255));
    lstSug = list(this, "lstSug", twipsRect(120, 2400, 6615, 840));
    cmdReplace = button(this, "cmdReplace", tr("Replace the word"),
                        twipsRect(120, 3360, 1695, 375), false);
    cmdAdd = button(this, "cmdAdd", tr("AddWord"), twipsRect(1920, 3360, 1695, 375), false);
    cmdIgnore = button(this, "cmdIgnore", tr("Ignore it!"),
                       twipsRect(3720, 3360, 1695, 375), false);
    cmdQuit = button(this, "cmdQuit", tr("Quit"), twipsRect(5040, 3960, 1695, 375), true);

    // Screen readers name a list after its label only through its own name.
    lstWrong->setAccessibleName(lblNF->text());
    lstSug->setAccessibleName(lblSug->text());
    lblNF->setBuddy(lstWrong);
    lblSug->setBuddy(lstSug);

    lstWrong->viewport()->installEventFilter(this);
    lstWrong->installEventFilter(this);
    lstSug->installEventFilter(this);
    connect(lstWrong, &WrongWordList::entrySelectionChanged, this, [this] {
        if (!m_updating)
            lstWrong_Click();
    });
    // A click on the entry that is already selected finds it again.
    connect(lstWrong, &WrongWordList::rowClicked, this, [this](int row) {
        if (!m_updating && row == lstWrong->selectedRow() && row == m_rowAtPress)
            lstWrong_Click();
    });
    connect(lstSug, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_updating)
            lstSug_Click();
    });
    connect(lstSug, &QListWidget::itemDoubleClicked, this, [this] { cmdReplace_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, &frmSpelling::cmdReplace_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSpelling::cmdAdd_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmSpelling::cmdIgnore_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmSpelling::cmdQuit_Click);

    // The window's load: nothing is selected yet.
    ShowSuggestions();
}

frmSpelling::~frmSpelling() = default;

bool frmSpelling::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QAbstractItemView *>(watched);
    if (list && event->type() == QEvent::FocusIn && !list->selectionModel()->hasSelection()) {
        // The list's own handling makes its first row current without
        // selecting it, and the first Down would then pass that row by:
        // with no current row, Down selects the first.
        static_cast<QObject *>(list)->event(event);
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }
    if (watched == lstSug && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !lstSug->selectedItems().isEmpty()) {
            cmdReplace_Click();
            return true;
        }
    }
    if (watched == lstWrong->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_rowAtPress = lstWrong->selectedRow();
    }
    return QDialog::eventFilter(watched, event);
}

QString frmSpelling::selectedEntry() const
{
    const int row = lstWrong->selectedRow();
    return row < 0 ? QString() : lstWrong->text(row);
}

void frmSpelling::fillList(QListWidget *target, const QStringList &texts)
{
    const bool updating = m_updating;
    m_updating = true;
    target->clear();
    // One insertion for all the rows, not one for each.
    target->addItems(texts);
    m_updating = updating;
}

void frmSpelling::CheckDocument(const QString &text)
{
    // When memory runs out the list keeps the last check's entries.
    CheckResult result;
    if (!withinMemory(m_context.prompter, [&] { result = checkText(text, m_context.dictionary); }))
        return;
    // The window is not hidden while the list fills, only kept from
    // painting: a window mapped, withdrawn and mapped again within one
    // handler can be left withdrawn by the window manager, which sees the
    // requests out of step with each other.
    setUpdatesEnabled(false);
    m_checked.remember(m_context.visibleEditor(), text);
    {
        const bool updating = m_updating;
        m_updating = true;
        lstWrong->setEntries(result.entries);
        m_updating = updating;
    }
    setUpdatesEnabled(true);
    if (lstWrong->count() == 0) {
        close();
    } else {
        show();
        // Where the keys go once the report is closed.
        lstWrong->setFocus();
    }
    // No token, no percentage: the command ends silently.
    if (result.percent)
        m_prompter.ask(
            {result.report, QStringLiteral("Penwick"), Buttons::OK, Icon::Information});
}

void frmSpelling::ShowSuggestions()
{
    const QString entry = selectedEntry();
    QStringList suggestions;
    withinMemory(m_context.prompter,
                 [&] { suggestions = entrySuggestions(entry, m_context.dictionary); });
    fillList(lstSug, suggestions);
    switch (entryKind(entry)) {
    case EntryKind::Article:
        cmdAdd->setEnabled(false);
        break;
    case EntryKind::Capitalization:
        break;
    case EntryKind::WrongWord:
        lstSug_Click();
        break;
    }
}

void frmSpelling::CloseIfDone()
{
    if (lstWrong->count() == 0)
        close();
}

void frmSpelling::lstWrong_Click()
{
    ShowSuggestions();
    const QString entry = selectedEntry();
    const bool selected = lstWrong->selectedRow() >= 0;
    cmdIgnore->setEnabled(selected);
    cmdAdd->setEnabled(selected && entryKind(entry) != EntryKind::Article);
    if (selected)
        m_context.find(entry);
}

void frmSpelling::lstSug_Click()
{
    cmdReplace->setEnabled(!lstSug->selectedItems().isEmpty());
}

void frmSpelling::removeSelectedEntry()
{
    const int row = lstWrong->selectedRow();
    if (row < 0)
        return;
    const bool updating = m_updating;
    m_updating = true;
    lstWrong->removeRow(row);
    m_updating = updating;
}

void frmSpelling::cmdReplace_Click()
{
    // With no entry selected (after a removal) there is nothing to replace.
    const QString entry = selectedEntry();
    if (lstWrong->selectedRow() < 0)
        return;
    const QList<QListWidgetItem *> suggestion = lstSug->selectedItems();
    if (!suggestion.isEmpty()) {
        m_checked.replaceFirst(m_context.visibleEditor(), entry, suggestion.first()->text());
        removeSelectedEntry();
        fillList(lstSug, {});
    }
    CloseIfDone();
}

void frmSpelling::cmdAdd_Click()
{
    if (lstWrong->selectedRow() < 0)
        return;
    const QString entry = selectedEntry();
    // When nothing was added, the entry stays for another try.
    if (!addWordCommand(m_context.dictionary, entry, m_context.dictionaryHost(), m_prompter))
        return;
    if (m_context.wordAdded)
        m_context.wordAdded();
    removeSelectedEntry();
    m_prompter.ask({tr("%1 added to Database!").arg(entry), QStringLiteral("Penwick"),
                            Buttons::OK, Icon::Information});
    CloseIfDone();
}

void frmSpelling::cmdIgnore_Click()
{
    if (lstWrong->selectedRow() < 0)
        return;
    const QString entry = selectedEntry();
    if (m_context.wordIgnored && entryKind(entry) == EntryKind::WrongWord)
        m_context.wordIgnored(entry);
    removeSelectedEntry();
    CloseIfDone();
}

void frmSpelling::cmdQuit_Click()
{
    close();
}

void frmSpelling::reject()
{
    cmdQuit_Click();
}

void frmSpelling::closeEvent(QCloseEvent *event)
{
    if (m_context.appClosing && m_context.appClosing()) {
        event->accept();
        deleteLater();
        return;
    }
    hide();
    event->ignore();
}
