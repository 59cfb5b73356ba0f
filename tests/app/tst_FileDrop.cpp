// SPDX-License-Identifier: GPL-3.0-or-later
// A file dropped on the editor is opened as File > Open opens it, after the
// save question; dropped text is inserted. The drag and drop events are
// sent to the editor's viewport as the window system delivers them.

#include "app/FileDrop.h"
#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

#include <memory>

// Plays a window system's part towards the editor: it sends enter, move and drop events to the
// viewport and checks what the main window makes of them. The events are delivered synchronously,
// but a dropped file is opened later from the event loop, so the tests look at the drop's outcome
// at once and wait for the question and the opening. A table of URL lists checks separately which
// payload counts as a dropped file. Every row gets a window of its own, with an empty untitled
// document.
Q_DECLARE_METATYPE(QList<QUrl>)

namespace {

const Question saveQuestion{QStringLiteral("Save changes to Document?"), QStringLiteral("Penwick"),
                            Buttons::YesNoCancel, Icon::Exclamation};

// What the target answered to the enter and the drop; the move's answer is not kept.
struct DropResult
{
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Enter, move and drop at the middle of the widget, as a drag source offering
// actions would.
DropResult dropOn(QWidget *target, const QMimeData &mime,
                  Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
{
    // Half of an odd width is a fraction: 101 gives 50.5, which the enter and move events round to
    // 51 while the drop event keeps 50.5.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    DropResult result;
    // The events hold a pointer to the caller's mime data, which is enough because sendEvent
    // returns after the target has handled them.
    QDragEnterEvent enter(at.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    QDragMoveEvent move(at.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    // Sent whatever the enter and move were answered, so a test that cares must check
    // enterAccepted itself.
    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    result.dropAccepted = drop.isAccepted();
    result.action = drop.dropAction();
    return result;
}

} // namespace

class tst_FileDrop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void droppedFileIsTheOneLocalFile_data();
    void droppedFileIsTheOneLocalFile();

    void droppedFileIsOpenedAfterTheSaveQuestion_data();
    void droppedFileIsOpenedAfterTheSaveQuestion();
    void droppedTextIsInserted();
    void droppedFileIsNeverMoved();

private:
    // Drops on a scrolling text widget arrive at its viewport, not at the widget around it. The
    // window owns the result, so it must not be kept past cleanup().
    QWidget *viewport() const { return m_main->window->visibleEditor().widget()->viewport(); }

    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_FileDrop::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    // When a check fails here, Qt Test skips the test function, so the tests can rely on m_main
    // and its folder.
    QVERIFY(m_main->newFolder());
    storeSettings({});
    m_main->recreate();
    // An empty path starts the window without a file, as "Untitled".
    QVERIFY(m_main->window->Load(QString()));
}

void tst_FileDrop::cleanup()
{
    m_main.reset();
}

void tst_FileDrop::droppedFileIsTheOneLocalFile_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("file");

    // The space is percent-encoded in the URL but must come back as a plain space in the path.
    QTest::newRow("one file") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))}
                              << QStringLiteral("/tmp/a b.txt");
    // Two files give no file at all, not the first of them.
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a")),
                                              QUrl::fromLocalFile(QStringLiteral("/tmp/b"))}
                               << QString();
    QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.txt"))}
                                 << QString();
    QTest::newRow("no URL") << QList<QUrl>{} << QString();
}

void tst_FileDrop::droppedFileIsTheOneLocalFile()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, file);
    QMimeData mime;
    mime.setText(QStringLiteral("some text"));
    // Without URLs the list is not set at all, so the "no URL" row is a payload of text alone,
    // which must not be taken for a file name.
    if (!urls.isEmpty())
        mime.setUrls(urls);
    QCOMPARE(droppedFile(&mime), file);
    QCOMPARE(droppedFile(nullptr), QString());
}

void tst_FileDrop::droppedFileIsOpenedAfterTheSaveQuestion_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opened");

    // Cancel is scripted here on purpose: if the question were asked of an empty document, the
    // file would stay unopened and the row would fail.
    QTest::newRow("empty document, no question") << QString() << Answer::Cancel << true;
    QTest::newRow("answered No") << QStringLiteral("old text") << Answer::No << true;
    QTest::newRow("answered Cancel") << QStringLiteral("old text") << Answer::Cancel << false;
}

void tst_FileDrop::droppedFileIsOpenedAfterTheSaveQuestion()
{
    QFETCH(QString, before);
    QFETCH(Answer, answer);
    QFETCH(bool, opened);

    const QString doc = m_main->path(QStringLiteral("dropped file.txt"));
    QVERIFY(writeFile(doc, QByteArray("dropped\r\ntext\r\n")));
    m_main->window->visibleEditor().setText(before);
    m_main->prompter->answers = {answer};

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(doc)});
    const DropResult result = dropOn(viewport(), mime);
    QVERIFY(result.enterAccepted);
    QVERIFY(result.dropAccepted);
    // The question comes once the drop is over, from the event loop.
    QVERIFY(m_main->prompter->asked.isEmpty());
    const QList<Question> asked = before.isEmpty() ? QList<Question>{} : QList<Question>{saveQuestion};
    // Runs the event loop until the question has come. With an empty document the lists match at
    // once, and the wait for currentPath below lets the opening happen.
    QTRY_COMPARE(m_main->prompter->asked, asked);

    RichTextBox &editor = m_main->window->visibleEditor();
    if (opened) {
        QTRY_COMPARE(m_main->window->currentPath, doc);
        QCOMPARE(editor.Text(), QStringLiteral("dropped\r\ntext\r\n"));
        QCOMPARE(m_main->window->currentFile, QStringLiteral("dropped file.txt"));
        QCOMPARE(m_main->window->windowTitle(), QStringLiteral("dropped file.txt - Penwick"));
    } else {
        // Cancel must leave text, path and title as they were.
        QCOMPARE(editor.Text(), before);
        QVERIFY(m_main->window->currentPath.isEmpty());
        QCOMPARE(m_main->window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    }
    // Qt offers a list of URLs as text too, so a text widget left to itself would insert the
    // file's address.
    QVERIFY(!editor.Text().contains(QLatin1String("file:")));
}

void tst_FileDrop::droppedTextIsInserted()
{
    m_main->window->visibleEditor().setText(QStringLiteral("abc"));
    QMimeData mime;
    mime.setText(QStringLiteral("XYZ"));
    const DropResult result = dropOn(viewport(), mime);
    QVERIFY(result.dropAccepted);
    // Looks for the text anywhere, since where it lands depends on the drop point.
    QVERIFY(m_main->window->visibleEditor().Text().contains(QLatin1String("XYZ")));
    // Gives an opening put off to the event loop its chance to run, so that the two checks below
    // mean something.
    QCoreApplication::processEvents();
    QVERIFY(m_main->prompter->asked.isEmpty());
    QVERIFY(m_main->window->currentPath.isEmpty());
}

void tst_FileDrop::droppedFileIsNeverMoved()
{
    const QString doc = m_main->path(QStringLiteral("kept.txt"));
    QVERIFY(writeFile(doc, QByteArray("kept")));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(doc)});
    // A source told that its file was moved may delete the original, so the action reported back
    // must not be a move.
    QCOMPARE(dropOn(viewport(), mime).action, Qt::CopyAction);
    // Without copy on offer the answer is link, though move was offered as well.
    QCOMPARE(dropOn(viewport(), mime, Qt::MoveAction | Qt::LinkAction).action, Qt::LinkAction);
    QTRY_COMPARE(m_main->window->currentPath, doc);
}

QTEST_MAIN(tst_FileDrop)
#include "tst_FileDrop.moc"
