// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"
#include "ScriptedMainWindow.h"
#include "TestFiles.h"

#include "dictionary/frmInit.h"
#include "platform/PageSetupDialog.h"
#include "platform/RichTextBox.h"

#include <QAccessible>
#include <QAction>
#include <QTest>

#include <memory>

// What a screen reader learns of the secondary windows, read through Qt's
// accessibility tree (the one the AT-SPI bridge hands on): every window is a
// dialog with a name, and so is every button, list and field in it.
namespace {

// Each value stands for one way of bringing up a window in open(). The type travels through the
// test's data table, which needs the metatype declaration after the namespace; that one has to
// stand at global scope.
enum class Window { Find, Replace, Spelling, About, PageSetup, StartNotice };

// The roles that count as controls here. An element of another role, such as a group or a label,
// is not reported itself, but the search still goes down into it.
const QList<QAccessible::Role> namedRoles = {
    QAccessible::PushButton, QAccessible::CheckBox, QAccessible::RadioButton,
    QAccessible::List,       QAccessible::EditableText, QAccessible::ComboBox,
};

// The controls below iface that need a name and have none, as "role at path".
void unnamed(QAccessibleInterface *iface, const QString &path, QStringList &missing, int &controls)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        // The path is made of child indexes: "/0/2" is the third child of the window's first
        // child.
        const QString here = path + QLatin1Char('/') + QString::number(i);
        if (namedRoles.contains(child->role())) {
            ++controls;
            if (child->text(QAccessible::Name).trimmed().isEmpty())
                missing << QStringLiteral("role %1 at %2").arg(int(child->role())).arg(here);
        }
        // Items of a list are its contents, not controls.
        if (child->role() != QAccessible::List)
            unnamed(child, here, missing, controls);
    }
}

} // namespace
Q_DECLARE_METATYPE(Window)

class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowsAreNamedDialogsWithNamedControls_data();
    void windowsAreNamedDialogsWithNamedControls();

private:
    QWidget *open(Window window);

    // Declared before m_own, so that it is destroyed after it: the widget in m_own is built on the
    // main window.
    std::unique_ptr<ScriptedMainWindow<>> m_main;
    std::unique_ptr<QWidget> m_own;
};

void tst_Accessibility::init()
{
    // Handing over a dictionary folder, even an empty one, makes newFolder() return before it
    // stores the marks as off, and recreate() then uses the temporary folder itself.
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::OK, QString());
    QVERIFY(m_main->newFolder());
    // Written before the window exists, so that the list is in place when Load() runs.
    QVERIFY(writeFile(m_main->path(QStringLiteral("Dictionary.db")),
                      encoded(wordFile({QStringLiteral("the"), QStringLiteral("cat")}))));
    m_main->recreate();
    QVERIFY(m_main->window->Load(QString()));
}

void tst_Accessibility::cleanup()
{
    m_own.reset();
    m_main.reset();
    // This global outlives the window; left true, it would carry over into the next row.
    appClosing = false;
}

// Returns null when the window did not come up, which the caller checks. Only the last two cases
// build a widget themselves and keep it in m_own.
QWidget *tst_Accessibility::open(Window window)
{
    frmMain &main = *m_main->window;
    switch (window) {
    case Window::Find:
        main.mnuEditFind(10)->trigger();
        return main.frmFind;
    case Window::Replace:
        main.mnuEditReplace->trigger();
        return main.frmReplace;
    case Window::Spelling:
        // "the" is in the word list and "zat" is not, so the check has a word to report.
        main.visibleEditor().setText(QStringLiteral("the zat"));
        main.mnuSpellCheck_Check->trigger();
        return main.frmSpelling;
    case Window::About:
        main.mnuHelpAbout->trigger();
        return main.frmAbout;
    case Window::PageSetup:
        m_own = std::make_unique<PageSetupDialog>(&main);
        m_own->show();
        return m_own.get();
    case Window::StartNotice:
        m_own = std::make_unique<frmInit>(&main);
        m_own->show();
        return m_own.get();
    }
    return nullptr;
}

void tst_Accessibility::windowsAreNamedDialogsWithNamedControls_data()
{
    QTest::addColumn<Window>("window");
    // A lower bound, because an empty accessibility tree would also yield no unnamed controls and
    // so pass.
    QTest::addColumn<int>("atLeast");   // controls that must be found
    QTest::newRow("Find") << Window::Find << 5;
    QTest::newRow("Replace") << Window::Replace << 8;
    QTest::newRow("Spelling") << Window::Spelling << 6;
    QTest::newRow("About") << Window::About << 1;
    QTest::newRow("Page Setup") << Window::PageSetup << 4;
    QTest::newRow("start notice") << Window::StartNotice << 0;
}

void tst_Accessibility::windowsAreNamedDialogsWithNamedControls()
{
    QFETCH(Window, window);
    QFETCH(int, atLeast);
    QWidget *shown = open(window);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), "the window has no name");
    QStringList missing;
    int controls = 0;
    // The search starts below iface, so the window's own role and name are checked separately
    // above.
    unnamed(iface, QString(), missing, controls);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QVERIFY2(controls >= atLeast, qPrintable(QString::number(controls)));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_Accessibility.moc"
