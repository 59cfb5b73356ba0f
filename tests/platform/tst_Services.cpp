// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtUrlOpener.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

// Runs Services and QtUrlOpener against real Qt state: a focused editor, the application's stack
// of override cursors and the table of URL handlers. Since that state outlives a single test, init
// builds a new active editor and cleanup deletes it and empties the cursor stack. Key tests send a
// key and then run events to see it arrive, while the URL test registers this object as handler
// and reads the result from m_opened. The metatype declared here lets keyboard modifiers travel
// through a test data column.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class tst_Services : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices finds this through the meta-object by the string given to setUrlHandler, so
    // it has to stay invokable and take one QUrl. A rename compiles, but must be repeated in that
    // string.
    Q_INVOKABLE void openedUrl(const QUrl &url) { m_opened.append(url); }

private slots:
    void init();
    void cleanup();

    void commandLineJoinsAndTrimsBlanks_data();
    void commandLineJoinsAndTrimsBlanks();
    void sentKeyIsHandledOnlyWhenEventsRun_data();
    void sentKeyIsHandledOnlyWhenEventsRun();
    void sentKeyWithoutFocusGoesNowhere();
    void hourglassIsSetOnceAndRestoredOnce();
    void defaultPointerLeavesOtherOverridesAlone();
    void doEventsRunsPendingEvents();
    void programFolderHoldsTheProgram();
    void urlGoesToTheHandlerUnchanged();

private:
    QPlainTextEdit *m_editor = nullptr;
    // Filled by openedUrl and not cleared between tests; the size of one expected below holds
    // because a single test registers the handler.
    QList<QUrl> m_opened;
};

void tst_Services::init()
{
    m_editor = new QPlainTextEdit;
    m_editor->show();
    m_editor->activateWindow();
    m_editor->setFocus();
    // focusWidget() stays null until the window is active, so the key tests would have no target
    // without this wait. A failure here skips the test body.
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
}

// Qt Test calls this after a failed test too, so a test that stops between Hourglass and Default
// does not pass its cursor on to the next.
void tst_Services::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    // Services takes back its own hourglass first; the loop then pops what a test pushed directly,
    // such as the I-beam, until overrideCursor() returns null.
    Services::setMousePointer(Services::MousePointer::Default);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void tst_Services::commandLineJoinsAndTrimsBlanks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("no arguments") << QStringList() << QString();
    QTest::newRow("one path") << QStringList{QStringLiteral("/tmp/a.txt")}
                              << QStringLiteral("/tmp/a.txt");
    QTest::newRow("blanks around one argument")
        << QStringList{QStringLiteral("  a b  ")} << QStringLiteral("a b");
    QTest::newRow("a path with a blank given as two arguments")
        << QStringList{QStringLiteral("/tmp/my"), QStringLiteral("file.txt")}
        << QStringLiteral("/tmp/my file.txt");
    // The joining blank adds to the one the second argument starts with: "a  b" + " " + " c" has
    // two blanks before the c.
    QTest::newRow("inner blanks kept")
        << QStringList{QStringLiteral("a  b"), QStringLiteral(" c")} << QStringLiteral("a  b  c");
    QTest::newRow("empty arguments") << QStringList{QString(), QString()} << QString();
    // Rules out QString::trimmed(), which would strip the tabs as well.
    QTest::newRow("only blanks are trimmed")
        << QStringList{QStringLiteral("\tx\t")} << QStringLiteral("\tx\t");
    QTest::newRow("quotes stay") << QStringList{QStringLiteral("\"/tmp/a b.txt\"")}
                                 << QStringLiteral("\"/tmp/a b.txt\"");
}

void tst_Services::commandLineJoinsAndTrimsBlanks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QCOMPARE(Services::commandLine(arguments), line);
}

void tst_Services::sentKeyIsHandledOnlyWhenEventsRun_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("after");
    // The editor holds "ab" with "b" selected.
    QTest::newRow("letter") << int(Qt::Key_X) << Qt::KeyboardModifiers() << QStringLiteral("ax");
    QTest::newRow("shifted letter") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                    << QStringLiteral("aX");
    QTest::newRow("digit") << int(Qt::Key_7) << Qt::KeyboardModifiers() << QStringLiteral("a7");
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers()
                               << QStringLiteral("a");
    QTest::newRow("cut") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier)
                         << QStringLiteral("a");
    // The text set first is not undoable, so Ctrl+Z takes back just the inserted "b" and leaves
    // "a".
    QTest::newRow("undo") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier)
                          << QStringLiteral("a");
}

void tst_Services::sentKeyIsHandledOnlyWhenEventsRun()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, after);

    m_editor->setPlainText(QStringLiteral("a"));
    QTextCursor cursor = m_editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("b"));  // an undo step for Ctrl+Z
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    // textCursor() returned a copy; the selection reaches the editor only when it is set back.
    m_editor->setTextCursor(cursor);
    QCOMPARE(QApplication::focusWidget(), m_editor);

    Services::sendKey(key, modifiers);
    // No events have run since sendKey, so the key must still be waiting. The next line runs the
    // event loop until the text changes or the time is up.
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("ab"));
    QTRY_COMPARE(m_editor->toPlainText(), after);
}

void tst_Services::sentKeyWithoutFocusGoesNowhere()
{
    m_editor->setPlainText(QStringLiteral("ab"));
    m_editor->clearFocus();
    QVERIFY(!QApplication::focusWidget());
    Services::sendKey(Qt::Key_X, Qt::NoModifier);
    m_editor->setFocus();  // a key still queued would now reach the editor
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("ab"));
}

void tst_Services::hourglassIsSetOnceAndRestoredOnce()
{
    QCOMPARE(Services::mousePointer(), Services::MousePointer::Default);
    Services::setMousePointer(Services::MousePointer::Hourglass);
    // Override cursors stack: if this repeated call pushed a second one, the single Default below
    // would leave a wait cursor behind.
    Services::setMousePointer(Services::MousePointer::Hourglass);
    QCOMPARE(Services::mousePointer(), Services::MousePointer::Hourglass);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    Services::setMousePointer(Services::MousePointer::Default);
    QCOMPARE(Services::mousePointer(), Services::MousePointer::Default);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_Services::defaultPointerLeavesOtherOverridesAlone()
{
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
    // No hourglass is set at this point, so Default must not pop the I-beam that someone else
    // pushed.
    Services::setMousePointer(Services::MousePointer::Default);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);

    Services::setMousePointer(Services::MousePointer::Hourglass);
    Services::setMousePointer(Services::MousePointer::Default);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
}

void tst_Services::doEventsRunsPendingEvents()
{
    bool ran = false;
    QMetaObject::invokeMethod(this, [&ran] { ran = true; }, Qt::QueuedConnection);
    QVERIFY(!ran);
    Services::doEvents();
    QVERIFY(ran);
}

void tst_Services::programFolderHoldsTheProgram()
{
    const QString folder = Services::programFolder();
    QVERIFY(QFileInfo(folder).isAbsolute());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/tst_Services")));
}

void tst_Services::urlGoesToTheHandlerUnchanged()
{
    // While registered, http addresses go to openedUrl instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openedUrl");
    QtUrlOpener opener;
    opener.open(QStringLiteral("http://wordlist.penwick.invalid/dictionary.zip"));
    // Unregistered before the comparisons, because a failing QCOMPARE returns at once and would
    // leave this object as the handler.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().toString(),
             QStringLiteral("http://wordlist.penwick.invalid/dictionary.zip"));
}

QTEST_MAIN(tst_Services)
#include "tst_Services.moc"
