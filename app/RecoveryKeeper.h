// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RecoveryStore.h"
#include "app/RecoveryWriter.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Prompter;
class QTextDocument;
class RichTextBox;

// Keeps a recovery copy of the main window's text while it differs from
// the file last opened or saved: taken two seconds after the first change
// that no copy holds yet, so that a pause in typing and typing that goes on
// alike lose at most those two seconds and the write. The window's thread
// hands the writer only the edits made since the text was opened, saved or
// last taken whole (the whole text of a 10 MB document costs it 3 to
// 14 ms, the edits of a few seconds' typing well under a millisecond); the
// writer's thread does the rest. At start it offers back the copies that editors which no
// longer run have left.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int delayMs = 2000;

    struct Context
    {
        Prompter &prompter;
        std::function<RichTextBox &()> visibleEditor;
        // The document the text belongs to, as it would be saved now.
        std::function<RecoveryDocument()> document;
        // Puts a copy's text into the editor under its document, unsaved.
        std::function<void(const RecoveryCopy &)> restore;
    };

    RecoveryKeeper(const QString &folder, Context context, QObject *parent = nullptr);
    // Finishes the writes under way; the copy stays, as after a crash,
    // unless closedCleanly() removed it.
    ~RecoveryKeeper() override;

    // Takes a copy whenever this editor's text changes.
    void watch(RichTextBox &editor);

    // Asks, one copy after another, whether to restore a copy left by an
    // editor that no longer runs; a Yes restores it and ends the asking
    // (the others wait for a later start), a No removes it. True when a
    // copy was restored.
    bool offerLeftCopies();

    // The editor now holds the text of a file just opened (or, empty, a
    // new document): no copy until it changes.
    void documentReplaced(const QString &text);
    // The text was written to its file.
    void saved(const QString &text);
    // The program ends with nothing left unsaved on purpose: no copy.
    void closedCleanly();

    // Takes the copy now, without waiting for the pause.
    void takeCopyNow();
    // Waits for the writes handed over so far; true when the last one
    // succeeded.
    bool waitUntilWritten();
    bool copyPending() const { return m_due.isActive(); }

    const RecoveryStore &store() const { return *m_store; }

private:
    void changed();
    void contentsChanged(RichTextBox &editor, int position, int removed, int added);
    void forgetEdits();
    void releaseAdopted();
    void reportFailure(const QString &what, const QString &reason);
    void showFailure();

    Context m_context;
    std::unique_ptr<RecoveryStore> m_store;
    std::unique_ptr<RecoveryWriter> m_writer;
    QTimer m_due;
    // The edits of the document whose whole text went to the writer last,
    // made since; none (m_journal null) when the next copy takes the whole
    // text again.
    const QTextDocument *m_journal = nullptr;
    std::vector<RecoveryWriter::Edit> m_edits;
    // A copy restored at start, removed once this editor's own copy of the
    // text is written, or the text is saved or thrown away.
    std::optional<RecoveryStore::LeftCopy> m_adopted;
    bool m_closed = false;
    bool m_reported = false;  // a failure is told once per run
    QString m_failure;        // told once typing pauses
};
