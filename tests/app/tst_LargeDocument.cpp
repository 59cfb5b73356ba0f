// SPDX-License-Identifier: GPL-3.0-or-later
// A large file opens with its first screen at once and the rest arriving
// afterwards: a command given before all of it is in acts on the whole
// text, and one that replaces the document drops the rest cleanly.

#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/GradualLoad.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Opens a file just long enough to load gradually and gives the window a command while the rest is
// still arriving. The commands travel through the data tables as functions that take a Window, so
// one test body serves them all. In the first test the command has to finish the load and act on
// the full text, which is then compared in the editor and in the saved file. In the second the
// command replaces the document, and neither the new text nor the file on disk may be touched by
// what was left of the old load. init() writes the file afresh for every row, because Save
// overwrites it.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A short write counts as failure. The file is closed on return, so whoever opens it next finds
// all the bytes.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Long enough to arrive in pieces, with a last line found nowhere else.
QByteArray largeText()
{
    // Each repeated line is 41 bytes but 40 characters, as the accented letter takes two bytes in
    // UTF-8, so the decoded text is a little shorter than the size this loop goes by.
    QByteArray text;
    while (text.size() < GradualLoad::fromLength + 2 * GradualLoad::pieceLength)
        text += "caf\xc3\xa9 lines of a long letter to be read\r\n";
    return text + "the zebra ends it\r\n";
}

// The order of the members matters: window is built from the four scripted objects, so they are
// declared before it and destroyed after it.
struct Window
{
    ScriptedPrompter prompter{Answer::No};
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    frmMain window{Platform{prompter, dialog, urls, printer}};
};

using Command = std::function<void(Window &)>;

} // namespace

Q_DECLARE_METATYPE(Command)

class tst_LargeDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commandsBeforeTheRestActOnTheWholeText_data();
    void commandsBeforeTheRestActOnTheWholeText();
    void replacingTheDocumentDropsTheRest_data();
    void replacingTheDocumentDropsTheRest();

private:
    // Replaced in each init(), which removes the previous row's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // What init() wrote, to tell whether the file was changed since.
    QByteArray m_bytes;
};

void tst_LargeDocument::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to come before any QSettings object is made, as existing ones keep their old path.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->filePath("config"));
    {
        // The marks off: they would start the engine on whatever dictionary
        // lies beside the test.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Penwick"),
                        QStringLiteral("Penwick"));
        // The store is destroyed at the end of this block, which writes the value out before a
        // test builds its window.
        store.setValue(QStringLiteral("lfCheckAsYouType"), QStringLiteral("0"));
    }
    m_path = m_dir->filePath(QStringLiteral("letter.txt"));
    m_bytes = largeText();
    QVERIFY(writeFile(m_path, m_bytes));
}

void tst_LargeDocument::commandsBeforeTheRestActOnTheWholeText_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("expected");   // the text in the editor after it
    // Made afresh and not taken from m_bytes: Qt Test fills the table before it calls init() for
    // the first row.
    const QString text = QString::fromUtf8(largeText());

    QTest::newRow("Save") << Command([](Window &w) {
        w.window.mnuFileOpt_Click(30);
        QCOMPARE(w.prompter.asked.size(), 0);
    }) << text;
    // The word stands in the last line alone, so it can't be found before the rest is in. The
    // capitals check that case is ignored.
    QTest::newRow("Find") << Command([](Window &w) {
        QVERIFY(w.window.CallFind(QStringLiteral("ZEBRA"), 0));
        QCOMPARE(w.window.visibleEditor().SelText(), QStringLiteral("zebra"));
    }) << text;
    QTest::newRow("Replace All") << Command([](Window &w) {
        QVERIFY(w.window.CallReplace(QStringLiteral("zebra"), QStringLiteral("okapi"), 0, true));
    }) << QString(text).replace(QStringLiteral("zebra"), QStringLiteral("okapi"));
    QTest::newRow("Word Wrap") << Command([](Window &w) { w.window.mnuFormatWrap_Click(); })
                               << text;
    QTest::newRow("Print") << Command([](Window &w) {
        ScriptedCommonDialog::Outcome printing;
        printing.accepted = true;
        w.dialog.outcomes.append(printing);
        w.window.mnuFilePrintOpt_Click(20);
        // Counts the calls that match exactly: one print, of the whole text.
        QCOMPARE(w.printer.calls.count({ScriptedPrinter::Kind::Print,
                                         QString::fromUtf8(largeText()), 0}),
                 1);
    }) << text;
}

void tst_LargeDocument::commandsBeforeTheRestActOnTheWholeText()
{
    QFETCH(Command, command);
    QFETCH(QString, expected);
    Window w;
    QVERIFY(w.window.Load(m_path));
    QCOMPARE(w.window.windowTitle(), QStringLiteral("letter.txt - Penwick"));
    // If the load were already over, the command would prove nothing.
    QVERIFY(w.window.visibleEditor().loading());
    command(w);
    // A failed check inside a command returns from the command alone, so the test has to stop here
    // by itself.
    if (QTest::currentTestFailed())
        return;
    RichTextBox &editor = w.window.visibleEditor();
    // No events were processed by the test since Load, so the command itself must have brought in
    // the rest.
    QVERIFY(!editor.loading());
    QCOMPARE(editor.Text(), expected);
    // What Save writes now is the whole text too.
    w.window.mnuFileOpt_Click(30);
    QCOMPARE(fileBytes(m_path), expected.toUtf8());
}

void tst_LargeDocument::replacingTheDocumentDropsTheRest_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("New") << Command([](Window &w) { w.window.mnuFileOpt_Click(10); }) << QString();
    // The folder is looked up when the command runs, since the one for this row does not exist yet
    // while the table is built.
    QTest::newRow("Open") << Command([this](Window &w) {
        const QString other = m_dir->filePath(QStringLiteral("other.txt"));
        QVERIFY(writeFile(other, "another\r\nfile"));
        ScriptedCommonDialog::Outcome chosen;
        chosen.accepted = true;
        chosen.FileName = other;
        w.dialog.outcomes.append(chosen);
        w.window.mnuFileOpt_Click(20);
    }) << QStringLiteral("another\r\nfile");
}

void tst_LargeDocument::replacingTheDocumentDropsTheRest()
{
    QFETCH(Command, command);
    QFETCH(QString, expected);
    {
        Window w;
        QVERIFY(w.window.Load(m_path));
        QVERIFY(w.window.visibleEditor().loading());
        command(w);
        if (QTest::currentTestFailed())
            return;
        // The save question came first, answered No: nothing is lost
        // without it being asked.
        QCOMPARE(w.prompter.asked.size(), 1);
        QCOMPARE(w.prompter.asked.first().text, QStringLiteral("Save changes to Document?"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.visibleEditor().loading(), 60000);
        // Lets pieces still queued from the old file arrive, if there are any, before the text is
        // compared.
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(w.window.visibleEditor().Text(), expected);

        // Closed while a load runs: the question, then nothing more.
        w.window.OpenFile(m_path);
        QVERIFY(w.window.visibleEditor().loading());
        QVERIFY(w.window.close());
        // One question from the command and one from closing.
        QCOMPARE(w.prompter.asked.size(), 2);
    }
    // The window is gone by now; events left over from its load must do no harm.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    // Answered No both times, so the file must hold its first bytes, not a part of the text saved
    // midway.
    QCOMPARE(fileBytes(m_path), m_bytes);
}

QTEST_MAIN(tst_LargeDocument)
#include "tst_LargeDocument.moc"
