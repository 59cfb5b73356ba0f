// SPDX-License-Identifier: GPL-3.0-or-later
// The line break a document is written with, and what opening and saving
// leaves of a file: the rules on their own, then through the window's Open,
// Save and New.

#include "app/LineEnds.h"
#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <QTest>

#include <memory>

// Checks which line break a document is saved with. The first two tests call lineEndOf and
// textToSave directly with tables of cases. The others drive the window through its menu commands
// and compare the bytes on disk, since the line end found on opening has to last until the save.
// Each test row starts with a new window, an untitled document and a folder of its own.
class tst_DocumentLineEnds : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineEndFollowsTheFilesBreaks_data();
    void lineEndFollowsTheFilesBreaks();
    void savedTextEndsWithOneBreak_data();
    void savedTextEndsWithOneBreak();

    void openAndSaveTwiceKeepsTheBytes_data();
    void openAndSaveTwiceKeepsTheBytes();
    void linesAddedToAnLfFileAreWrittenWithLf();
    void newDocumentAfterAnLfFileIsWrittenWithCrLf();

private:
    void openThroughTheDialog(const QString &path);

    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_DocumentLineEnds::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    // Empty settings are stored before the window is made again and loaded, so the tests set no
    // preferences of their own.
    storeSettings({});
    m_main->recreate();
    // An empty path gives an untitled start, so files come in later through Open.
    QVERIFY(m_main->window->Load(QString()));
}

void tst_DocumentLineEnds::cleanup()
{
    m_main.reset();
}

void tst_DocumentLineEnds::openThroughTheDialog(const QString &path)
{
    // The outcome must be queued before the click, as the command asks the dialog while it runs.
    // In this menu 10 is New, 20 is Open and 30 is Save.
    m_main->dialog->outcomes = {chosenFile(path)};
    m_main->window->mnuFileOpt_Click(20);
}

void tst_DocumentLineEnds::lineEndFollowsTheFilesBreaks_data()
{
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<LineEnd>("lineEnd");

    // LF is the answer only if the text has at least one break and every break is a lone LF. No
    // break at all, or one of another kind anywhere, gives CR LF.
    QTest::newRow("empty") << QString() << LineEnd::CrLf;
    QTest::newRow("no break") << QStringLiteral("one line") << LineEnd::CrLf;
    QTest::newRow("LF") << QStringLiteral("a\nb\n") << LineEnd::Lf;
    QTest::newRow("LF, open end") << QStringLiteral("a\nb") << LineEnd::Lf;
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << LineEnd::CrLf;
    QTest::newRow("CR LF then LF") << QStringLiteral("a\r\nb\nc") << LineEnd::CrLf;
    QTest::newRow("LF then lone CR") << QStringLiteral("a\nb\rc") << LineEnd::CrLf;
    QTest::newRow("lone CR") << QStringLiteral("a\rb\r") << LineEnd::CrLf;
    // A paragraph separator counts as a break that is not LF, so it turns the answer to CR LF.
    QTest::newRow("LF and a paragraph separator")
            << QStringLiteral("a\nb\u2029c") << LineEnd::CrLf;
}

void tst_DocumentLineEnds::lineEndFollowsTheFilesBreaks()
{
    QFETCH(QString, decoded);
    QFETCH(LineEnd, lineEnd);
    QCOMPARE(lineEndOf(decoded), lineEnd);
}

void tst_DocumentLineEnds::savedTextEndsWithOneBreak_data()
{
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QString>("saved");

    const auto crLf = LineEnd::CrLf;
    const auto lf = LineEnd::Lf;
    // An empty text stays empty: no break is added, so an empty file is not given a line by saving
    // it.
    QTest::newRow("empty, CR LF") << QString() << crLf << QString();
    QTest::newRow("empty, LF") << QString() << lf << QString();
    QTest::newRow("open end, CR LF") << QStringLiteral("a\r\nb") << crLf << QStringLiteral("a\r\nb\r\n");
    // The editor's text has CR LF whatever the file had. For LF each pair becomes one LF, and a
    // break is added because the last line lacks one: a, CR LF, b is saved as a, LF, b, LF.
    QTest::newRow("open end, LF") << QStringLiteral("a\r\nb") << lf << QStringLiteral("a\nb\n");
    QTest::newRow("ended, CR LF") << QStringLiteral("a\r\n") << crLf << QStringLiteral("a\r\n");
    QTest::newRow("ended, LF") << QStringLiteral("a\r\n") << lf << QStringLiteral("a\n");
    // A break is added only where the end has none. Breaks already there are neither doubled nor
    // trimmed, so three stay three.
    QTest::newRow("empty last lines kept") << QStringLiteral("a\r\n\r\n\r\n") << lf
                                           << QStringLiteral("a\n\n\n");
    QTest::newRow("only a break") << QStringLiteral("\r\n") << crLf << QStringLiteral("\r\n");
}

void tst_DocumentLineEnds::savedTextEndsWithOneBreak()
{
    QFETCH(QString, editorText);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QString, saved);
    QCOMPARE(textToSave(editorText, lineEnd), saved);
}

void tst_DocumentLineEnds::openAndSaveTwiceKeepsTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");   // by the first save and the second
    QTest::addColumn<LineEnd>("lineEnd");

    const auto crLf = LineEnd::CrLf;
    const auto lf = LineEnd::Lf;
    QTest::newRow("LF") << QByteArray("one\ntwo\n") << QByteArray("one\ntwo\n") << lf;
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QByteArray("one\r\ntwo\r\n") << crLf;
    QTest::newRow("LF, open end") << QByteArray("one\ntwo") << QByteArray("one\ntwo\n") << lf;
    QTest::newRow("CR LF, open end")
            << QByteArray("one\r\ntwo") << QByteArray("one\r\ntwo\r\n") << crLf;
    QTest::newRow("one line, open end") << QByteArray("one") << QByteArray("one\r\n") << crLf;
    QTest::newRow("empty lines at the end, LF")
            << QByteArray("one\n\n\n") << QByteArray("one\n\n\n") << lf;
    // One CR LF among the LFs decides for CR LF, and the save then writes all three breaks that
    // way. The second opening finds CR LF throughout and gives the same line end.
    QTest::newRow("mixed") << QByteArray("one\ntwo\r\nthree\n")
                           << QByteArray("one\r\ntwo\r\nthree\r\n") << crLf;
    QTest::newRow("lone CR") << QByteArray("one\rtwo\r") << QByteArray("one\r\ntwo\r\n") << crLf;
    QTest::newRow("empty") << QByteArray() << QByteArray() << crLf;
    // E9 before a line break is not valid UTF-8, so the file is read as Windows-1252. The save
    // must write E9 and EF back as single bytes.
    QTest::newRow("Windows-1252, LF") << QByteArray("caf\xe9\nna\xefve\n")
                                      << QByteArray("caf\xe9\nna\xefve\n") << lf;
}

void tst_DocumentLineEnds::openAndSaveTwiceKeepsTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    QFETCH(LineEnd, lineEnd);

    const QString doc = m_main->path(QStringLiteral("doc.txt"));
    QVERIFY(writeFile(doc, bytes));
    openThroughTheDialog(doc);
    QCOMPARE(m_main->window->currentPath, doc);
    QCOMPARE(m_main->window->lineEnd, lineEnd);
    // No dialog outcome is queued here, because the document has a path and Save writes to it.
    m_main->window->mnuFileOpt_Click(30);
    QCOMPARE(readFile(doc), saved);

    // The second round starts from what the first save wrote. It would show a save that keeps
    // changing the file, such as one adding a break each time: "one" gains its CR LF in the first
    // save and must gain nothing in the second.
    openThroughTheDialog(doc);
    QCOMPARE(m_main->window->lineEnd, lineEnd);
    m_main->window->mnuFileOpt_Click(30);
    QCOMPARE(readFile(doc), saved);
}

void tst_DocumentLineEnds::linesAddedToAnLfFileAreWrittenWithLf()
{
    const QString doc = m_main->path(QStringLiteral("doc.txt"));
    QVERIFY(writeFile(doc, QByteArray("first\nlast\n")));
    openThroughTheDialog(doc);
    RichTextBox &editor = m_main->window->visibleEditor();
    // Positions in the editor count a break as two characters, though the file has one byte for
    // it. The caret goes to 7, just before "last".
    editor.setSelStart(QStringLiteral("first\r\n").size());
    // With nothing selected, setting the selected text inserts it at the caret.
    editor.setSelText(QStringLiteral("second\r\nthird\r\n"));
    m_main->window->mnuFileOpt_Click(30);
    QCOMPARE(readFile(doc), QByteArray("first\nsecond\nthird\nlast\n"));
}

void tst_DocumentLineEnds::newDocumentAfterAnLfFileIsWrittenWithCrLf()
{
    const QString doc = m_main->path(QStringLiteral("doc.txt"));
    QVERIFY(writeFile(doc, QByteArray("a\nb\n")));
    openThroughTheDialog(doc);
    QCOMPARE(m_main->window->lineEnd, LineEnd::Lf);
    m_main->window->mnuFileOpt_Click(10);   // the save question answered No
    // The line end belongs to the document, so New must put it back to CR LF and not keep the LF
    // of the file that was open.
    QCOMPARE(m_main->window->lineEnd, LineEnd::CrLf);
    m_main->window->visibleEditor().setText(QStringLiteral("c\r\nd"));
    const QString fresh = m_main->path(QStringLiteral("fresh.txt"));
    // The new document has no path, so Save asks the dialog for one.
    m_main->dialog->outcomes = {chosenFile(fresh)};
    m_main->window->mnuFileOpt_Click(30);
    QCOMPARE(readFile(fresh), QByteArray("c\r\nd\r\n"));
    // The earlier file must be untouched, which shows that New let go of its path as well.
    QCOMPARE(readFile(doc), QByteArray("a\nb\n"));
}

QTEST_MAIN(tst_DocumentLineEnds)
#include "tst_DocumentLineEnds.moc"
