// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecoveryKeeper.h"

#include "app/DocumentState.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Beyond these the edits cost more to gather than the whole text: a
// document opened or reformatted whole, a long run of edits.
constexpr int maxEditChars = 1 << 16;
constexpr size_t maxEdits = 4096;

} // namespace

RecoveryKeeper::RecoveryKeeper(const QString &folder, Context context, QObject *parent)
    : QObject(parent), m_context(std::move(context)),
      m_store(std::make_unique<RecoveryStore>(folder))
{
    m_due.setSingleShot(true);
    m_due.setInterval(delayMs);
    connect(&m_due, &QTimer::timeout, this, &RecoveryKeeper::takeCopyNow);

    QString reason;
    if (!m_store->open(reason)) {
        //: Fills "The recovery copy of ... could not be %2 in ...".
        reportFailure(tr("written"), reason);
        return;
    }
    // Both from the writer's thread; dropped with the keeper if it is gone.
    m_writer = std::make_unique<RecoveryWriter>(
        *m_store,
        [this](const QString &what, const QString &reason) {
            QMetaObject::invokeMethod(
                this, [this, what, reason] { reportFailure(what, reason); }, Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    forgetEdits();
                    takeCopyNow();
                },
                Qt::QueuedConnection);
        });
}

RecoveryKeeper::~RecoveryKeeper()
{
    // Before the members it reports to go.
    m_writer.reset();
}

void RecoveryKeeper::watch(RichTextBox &editor)
{
    connect(&editor, &RichTextBox::Change, this, &RecoveryKeeper::changed);
    connect(editor.widget()->document(), &QTextDocument::contentsChange, this,
            [this, &editor](int position, int removed, int added) {
                contentsChanged(editor, position, removed, added);
            });
}

void RecoveryKeeper::contentsChanged(RichTextBox &editor, int position, int removed, int added)
{
    QTextDocument *doc = editor.widget()->document();
    if (!m_journal)
        return;
    if (doc != m_journal || added > maxEditChars || m_edits.size() >= maxEdits
        || editor.ReadOnly()) {
        forgetEdits();
        return;
    }
    // The characters as the document now holds them, a line break as
    // U+2029, as the whole text is taken. A change that reaches the end
    // counts the final paragraph separator, which is no character of it.
    QTextCursor cursor(doc);
    cursor.setPosition(qMin(position, doc->characterCount() - 1));
    cursor.setPosition(qMin(position + added, doc->characterCount() - 1), QTextCursor::KeepAnchor);
    m_edits.push_back({position, removed, cursor.selectedText()});
}

void RecoveryKeeper::forgetEdits()
{
    m_journal = nullptr;
    m_edits.clear();
}

void RecoveryKeeper::changed()
{
    if (m_closed)
        return;
    // A look at a timer is all that a keystroke costs.
    if (!m_due.isActive())
        m_due.start();
}

void RecoveryKeeper::takeCopyNow()
{
    m_due.stop();
    if (m_closed)
        return;
    // A failure not told yet is told now, with this copy.
    if (!m_failure.isEmpty())
        showFailure();
    if (!m_writer)
        return;
    // The edits since the last whole text, when they are all known: a
    // keystroke or two instead of ten megabytes. Otherwise the widget's own
    // text, its line breaks still U+2029: one copy out of the document,
    // with the rest of the work on the writer's thread. A text shown in
    // pieces has its own Text().
    RichTextBox &editor = m_context.visibleEditor();
    // A text still arriving is taken once it is all in.
    if (editor.loading()) {
        m_due.start();
        return;
    }
    const QTextDocument *doc = editor.widget()->document();
    if (m_journal == doc && !editor.ReadOnly()) {
        m_writer->write(std::exchange(m_edits, {}), doc->characterCount() - 1,
                        m_context.document());
        return;
    }
    forgetEdits();
    if (editor.ReadOnly()) {
        m_writer->write(editor.Text(), m_context.document());
        return;
    }
    m_writer->write(doc->toRawText(), m_context.document());
    m_journal = doc;
}

bool RecoveryKeeper::waitUntilWritten()
{
    return m_writer && m_writer->waitUntilIdle();
}

bool RecoveryKeeper::offerLeftCopies()
{
    if (!m_writer)
        return false;
    QStringList problems;
    const QList<RecoveryStore::LeftCopy> left = m_store->takeLeftCopies(problems);
    for (const QString &problem : std::as_const(problems))
        m_context.prompter.ask({problem, QStringLiteral("Penwick"), Buttons::OK, Icon::Exclamation});

    bool restored = false;
    for (const RecoveryStore::LeftCopy &copy : left) {
        if (restored) {
            m_store->keep(copy);
            continue;
        }
        const QString path = copy.copy.document.path;
        const QString name = path.isEmpty() ? tr("Untitled") : fileNamePart(path);
        const Answer answer = m_context.prompter.ask(
            {tr("Penwick was closed without saving \"%1\". Restore the text it held?")
                 .arg(name),
             QStringLiteral("Penwick"), Buttons::YesNo, Icon::Exclamation});
        if (answer != Answer::Yes) {
            m_store->release(copy);
            continue;
        }
        m_context.restore(copy.copy);
        restored = true;
        m_adopted = copy;
        // Saved nowhere: the text differs from whatever file there is. Its
        // copy is this editor's own from now on; the old one goes once the
        // new one is written.
        m_writer->setBaseline(std::nullopt);
        takeCopyNow();
        if (waitUntilWritten())
            releaseAdopted();
    }
    return restored;
}

void RecoveryKeeper::releaseAdopted()
{
    if (m_adopted)
        m_store->release(*m_adopted);
    m_adopted.reset();
}

void RecoveryKeeper::documentReplaced(const QString &text)
{
    // The change that brought the text is not one to keep; the writer
    // takes the text as it is, and the edits from now on.
    m_due.stop();
    releaseAdopted();
    if (!m_writer)
        return;
    m_writer->setBaseline(text);
    RichTextBox &editor = m_context.visibleEditor();
    m_edits.clear();
    m_journal = editor.ReadOnly() ? nullptr : editor.widget()->document();
}

void RecoveryKeeper::saved(const QString &text)
{
    documentReplaced(text);
}

void RecoveryKeeper::closedCleanly()
{
    m_due.stop();
    m_closed = true;
    releaseAdopted();
    if (m_writer) {
        m_writer->remove();
        m_writer->waitUntilIdle();
    }
}

void RecoveryKeeper::reportFailure(const QString &what, const QString &reason)
{
    if (m_reported || !m_failure.isEmpty())
        return;
    const QString path = m_context.document().path;
    const QString name = path.isEmpty() ? tr("Untitled") : fileNamePart(path);
    m_failure = tr("The recovery copy of \"%1\" could not be %2 in \"%3\".\n%4\n"
                   "Until it can, unsaved text is lost if Penwick is closed without saving.")
                    .arg(name, what, QDir::toNativeSeparators(m_store->folder()), reason);
    // Told at once, unless typing goes on: then with the next copy, when
    // the box is less likely to catch a key meant for the text.
    if (!m_due.isActive() && m_writer)
        showFailure();
}

void RecoveryKeeper::showFailure()
{
    if (m_reported || m_closed)
        return;
    m_reported = true;
    const QString text = std::exchange(m_failure, QString());
    m_context.prompter.ask({text, tr("Error"), Buttons::OK, Icon::Critical});
}
