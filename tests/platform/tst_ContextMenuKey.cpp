// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Notes the context-menu events it is sent.
class MenuProbe : public QWidget
{
public:
    // A list rather than a flag, so that a menu opened twice by one key press shows up as two
    // entries.
    QList<QContextMenuEvent::Reason> reasons;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override { reasons << event->reason(); }
};

} // namespace

// Sends key presses to widgets and checks which of them become context-menu events. The handler is
// installed once on the application, and the tests after it rely on that. One test counts events
// on a bare probe widget, the other looks at where a real editor asks for its menu.
class tst_ContextMenuKey : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase before the test functions, so the handler is in place for both.
    void initTestCase() { openContextMenusOnShiftF10(*qApp); }
    void onlyShiftF10OpensTheMenu_data();
    void onlyShiftF10OpensTheMenu();
    void theEditorsMenuOpensAtTheCaret();
};

void tst_ContextMenuKey::onlyShiftF10OpensTheMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
    // Shift is held here as well, so a check for Shift alone would wrongly open the menu: the
    // modifiers have to match exactly.
    QTest::newRow("Ctrl+Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                    << false;
    QTest::newRow("Shift+F9") << int(Qt::Key_F9) << int(Qt::ShiftModifier) << false;
}

void tst_ContextMenuKey::onlyShiftF10OpensTheMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    MenuProbe probe;
    probe.setFocusPolicy(Qt::StrongFocus);
    probe.show();
    QTest::keyClick(&probe, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QList<QContextMenuEvent::Reason> expected =
        opens ? QList<QContextMenuEvent::Reason>{QContextMenuEvent::Keyboard}
              : QList<QContextMenuEvent::Reason>{};
    // Compares count and reason together: one Keyboard entry for Shift+F10, an empty list for the
    // other rows.
    QCOMPARE(probe.reasons, expected);
}

void tst_ContextMenuKey::theEditorsMenuOpensAtTheCaret()
{
    // The editor's own menu, as the marks give it: a custom one.
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("one two three"));
    edit.resize(300, 200);
    edit.show();
    QTextCursor cursor = edit.textCursor();
    // Position 8 is just before "three", after the eight characters of "one two ".
    cursor.setPosition(8);
    edit.setTextCursor(cursor);
    // With this policy Qt emits a signal instead of opening a menu, so no popup is left waiting to
    // be closed.
    edit.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy requested(&edit, &QWidget::customContextMenuRequested);
    QTest::keyClick(&edit, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(requested.size(), 1);
    const QPoint at = requested.first().first().toPoint();
    // cursorRect() is relative to the viewport; adding the viewport's position gives coordinates
    // of the editor itself.
    const QRect caret = edit.cursorRect().translated(edit.viewport()->pos());
    // Only the height is checked, to within one caret height; x appears just in the failure
    // message.
    QVERIFY2(qAbs(at.y() - caret.center().y()) <= caret.height(),
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    // No character was typed.
    QCOMPARE(edit.toPlainText(), QStringLiteral("one two three"));
}

QTEST_MAIN(tst_ContextMenuKey)
#include "tst_ContextMenuKey.moc"
