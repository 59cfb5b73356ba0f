// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "edit/PrintCommands.h"

#include <QAction>

namespace {

using Kind = ScriptedPrinter::Kind;
using Call = ScriptedPrinter::Call;

// The answer of a user who confirms the printer dialog. Orientation 1 is portrait and 2 is
// landscape, as in the page setup rows; tests that only print use the default.
ScriptedCommonDialog::Outcome accepted(int orientation = 1)
{
    ScriptedCommonDialog::Outcome o;
    o.accepted = true;
    o.Orientation = orientation;
    return o;
}

// The calls a test expects are built from these constants and helpers and compared as a whole
// list, so an additional, absent or misplaced call fails. Asking for the device name is logged
// too, which is why the expected lists begin with it.
const Call deviceName{Kind::DeviceName, {}, 0};
const Call endDoc{Kind::EndDoc, {}, 0};
Call print(const QString &text)
{
    return {Kind::Print, text, 0};
}
Call orientation(qint16 value)
{
    return {Kind::SetOrientation, {}, value};
}
// An empty path stands for going back from a file to the printer.
Call outputFile(const QString &path)
{
    return {Kind::SetOutputFileName, path, 0};
}

} // namespace

// Checks Page Setup and Print through the log of the scripted printer. The command first asks for
// the device name; with a printer it shows the printer dialog, and without one Print asks for a
// PDF file instead. Tests queue the dialog's answer, trigger the entry, then compare the dialog
// calls, the printer calls and the questions asked.
class tst_PrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageSetupCarriesTheOrientation_data();
    void pageSetupCarriesTheOrientation();
    void printSendsTheWholeText_data();
    void printSendsTheWholeText();
    void cancelledPrintDialogPrintsNothing();
    void printFailureIsReported_data();
    void printFailureIsReported();
    void withoutPrinterPageSetupStillSetsTheOrientation();
    void withoutPrinterPrintGoesToAChosenPdf_data();
    void withoutPrinterPrintGoesToAChosenPdf();
    void withoutPrinterAndNoFileNothingIsPrinted();
    void failedPdfLeavesTheNextPrintToThePrinter_data();
    void failedPdfLeavesTheNextPrintToThePrinter();
    void unknownIndexDoesNothing();

private:
    // Index 10 is Page Setup and 20 is Print.
    void triggerPrintOpt(int index) { m_f->window->mnuFilePrintOpt(index)->trigger(); }
    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_PrintCommands::init()
{
    // The settings must be stored between creating the fixture and starting the window, which
    // reads them.
    m_f = std::make_unique<MainWindowFixture>();
    MainWindowFixture::storeAll(false);
    QVERIFY(m_f->start());
}

void tst_PrintCommands::cleanup()
{
    m_f.reset();
}

// "before" is the orientation the dialog holds when it opens, and "set" is the one the printer
// must receive. When the dialog is confirmed that is "chosen", otherwise it is "before".
void tst_PrintCommands::pageSetupCarriesTheOrientation_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("set");
    QTest::newRow("landscape chosen") << true << 2 << 1 << 2;
    QTest::newRow("portrait chosen") << true << 1 << 2 << 1;
    // Cancel: the dialog still holds the orientation of its last use.
    QTest::newRow("cancelled after landscape") << false << 1 << 2 << 2;
    // The chosen value is not used in a cancelled row. It is 2 here so that it differs from the
    // expected 1 and would show up if it were applied.
    QTest::newRow("cancelled, never used") << false << 2 << 1 << 1;
}

void tst_PrintCommands::pageSetupCarriesTheOrientation()
{
    QFETCH(bool, confirmed);
    QFETCH(int, chosen);
    QFETCH(int, before);
    QFETCH(int, set);
    m_f->dialog->Orientation = before;
    // Without a queued outcome the dialog is dismissed, which makes the cancelled rows.
    if (confirmed)
        m_f->dialog->outcomes.append(accepted(chosen));
    triggerPrintOpt(10);

    QCOMPARE(m_f->dialog->calls.size(), 1);
    QCOMPARE(m_f->dialog->calls[0].kind, ScriptedCommonDialog::Kind::Printer);
    QCOMPARE(m_f->dialog->calls[0].DialogTitle, QStringLiteral("Page Setup"));
    QCOMPARE(m_f->dialog->calls[0].Flags, 64);
    // The orientation is sent after a cancel as well, so the list is the same in all four rows
    // apart from the value.
    QCOMPARE(m_f->printer->calls, (QList<Call>{deviceName, orientation(qint16(set))}));
    QCOMPARE(m_f->printer->orientation(), qint16(set));
    QVERIFY(m_f->prompter->asked.isEmpty());
}

// The text must arrive as it is, with double spaces and blank lines. The wrapped row has 200 times
// "word ", 1000 characters, before its only line break, so breaks taken from the screen would show
// up in the printed text.
void tst_PrintCommands::printSendsTheWholeText_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QString>("text");
    QTest::newRow("txtNoWrap") << false << QStringLiteral("one\r\ntwo  three\r\n\r\nfour");
    // The text's own line breaks, not the wrapping on screen.
    QTest::newRow("txtWrap, a long line")
        << true << QStringLiteral("word ").repeated(200) + QStringLiteral("\r\nend");
    // An empty document is still printed as a job: Print with an empty text, then EndDoc.
    QTest::newRow("empty document") << false << QString();
}

void tst_PrintCommands::printSendsTheWholeText()
{
    QFETCH(bool, wordWrap);
    QFETCH(QString, text);
    // init() started the window without word wrap, so the row's own setting needs a second start.
    MainWindowFixture::storeAll(wordWrap);
    QVERIFY(m_f->start());
    // A selection plays no part.
    m_f->textWithSelection(text, 1, 2);
    m_f->dialog->outcomes.append(accepted());
    triggerPrintOpt(20);

    QCOMPARE(m_f->dialog->calls.size(), 1);
    QCOMPARE(m_f->dialog->calls[0].kind, ScriptedCommonDialog::Kind::Printer);
    QCOMPARE(m_f->dialog->calls[0].DialogTitle, QStringLiteral("Print"));
    QCOMPARE(m_f->dialog->calls[0].Flags, 12);
    // The whole text goes out in a single Print call, and EndDoc then closes the job.
    QCOMPARE(m_f->printer->calls, (QList<Call>{deviceName, print(text), endDoc}));
    QVERIFY(m_f->prompter->asked.isEmpty());
    QVERIFY(!m_f->dialog->CancelError);   // left as the other commands expect it
}

void tst_PrintCommands::cancelledPrintDialogPrintsNothing()
{
    m_f->editor().setText(QStringLiteral("not to be printed"));
    triggerPrintOpt(20);   // nothing scripted: the dialog is dismissed
    QCOMPARE(m_f->dialog->calls.size(), 1);
    // The device name is asked for before the dialog opens, so it is logged even though nothing is
    // printed.
    QCOMPARE(m_f->printer->calls, QList<Call>{deviceName});
    QVERIFY(m_f->prompter->asked.isEmpty());
    // CancelError has to be off after a dismissed dialog too, not just after a completed print.
    QVERIFY(!m_f->dialog->CancelError);
}

// When Print fails the job is abandoned and EndDoc is not called. When EndDoc fails, both calls
// are in the log.
void tst_PrintCommands::printFailureIsReported_data()
{
    QTest::addColumn<bool>("inPrint");
    QTest::addColumn<QList<Call>>("calls");
    const QString text = QStringLiteral("the text");
    QTest::newRow("the item is refused") << true << QList<Call>{deviceName, print(text)};
    QTest::newRow("the job cannot start") << false << QList<Call>{deviceName, print(text), endDoc};
}

void tst_PrintCommands::printFailureIsReported()
{
    QFETCH(bool, inPrint);
    QFETCH(QList<Call>, calls);
    // One error serves both rows; the row decides whether Print or EndDoc fails with it.
    const RuntimeError failure(PrinterErrors::printerError, QStringLiteral("Printer"),
                               QStringLiteral("The printer is out of paper."));
    (inPrint ? m_f->printer->printError : m_f->printer->endDocError) = failure;
    m_f->editor().setText(QStringLiteral("the text"));
    m_f->dialog->outcomes.append(accepted());
    triggerPrintOpt(20);

    QCOMPARE(m_f->printer->calls, calls);
    // The message is "Error :" followed by the description from the error, compared exactly,
    // including the space before the colon.
    const Question report{QStringLiteral("Error :The printer is out of paper."),
                          QStringLiteral("Penwick"), Buttons::OK, Icon::Critical};
    QCOMPARE(m_f->prompter->asked, QList<Question>{report});
    // A failed print leaves the document as it was.
    QCOMPARE(m_f->editor().Text(), QStringLiteral("the text"));
}

// Page Setup shows the same dialog whether or not there is a printer. Only Print changes its way
// when none is available.
void tst_PrintCommands::withoutPrinterPageSetupStillSetsTheOrientation()
{
    m_f->printer->available = false;
    m_f->dialog->outcomes.append(accepted(2));
    triggerPrintOpt(10);
    QCOMPARE(m_f->dialog->calls.size(), 1);
    QCOMPARE(m_f->dialog->calls[0].DialogTitle, QStringLiteral("Page Setup"));
    QCOMPARE(m_f->printer->calls, (QList<Call>{deviceName, orientation(2)}));
}

// The proposed name is the document's path with its last extension replaced by .pdf, so
// "letter.v2.txt" keeps its ".v2". A document without a path gives "Untitled.pdf".
void tst_PrintCommands::withoutPrinterPrintGoesToAChosenPdf_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("untitled") << QString() << QStringLiteral("Untitled.pdf");
    QTest::newRow("a saved letter") << QStringLiteral("/home/user/letter.v2.txt")
                                    << QStringLiteral("/home/user/letter.v2.pdf");
}

// The chosen path must be set before Print and cleared after EndDoc. Cleared earlier, the job
// would lose its target; left in place, it would still apply to the next print.
void tst_PrintCommands::withoutPrinterPrintGoesToAChosenPdf()
{
    QFETCH(QString, document);
    QFETCH(QString, proposed);
    // Only the name is used for the proposal, so no file has to exist at this path.
    m_f->window->currentPath = document;
    m_f->printer->available = false;
    m_f->editor().setText(QStringLiteral("to paper"));
    const QString pdf = m_f->path(QStringLiteral("out.pdf"));
    m_f->dialog->outcomes.append(chosenFile(pdf));
    triggerPrintOpt(20);

    QCOMPARE(m_f->dialog->calls.size(), 1);
    const ScriptedCommonDialog::Call &call = m_f->dialog->calls[0];
    // The save dialog takes the place of the printer dialog; the call count above shows that just
    // one of them opens.
    QCOMPARE(call.kind, ScriptedCommonDialog::Kind::Save);
    QCOMPARE(call.DialogTitle, QStringLiteral("Print to PDF"));
    QCOMPARE(call.Filter, QStringLiteral("PDF Documents|*.pdf|All Files (*.*)|*.*"));
    QCOMPARE(call.Flags, 6);
    QCOMPARE(call.FileName, proposed);
    // The next Print asks again.
    QCOMPARE(m_f->printer->calls, (QList<Call>{deviceName, outputFile(pdf), print(QStringLiteral("to paper")),
                                               endDoc, outputFile(QString())}));
    QVERIFY(m_f->prompter->asked.isEmpty());
}

void tst_PrintCommands::withoutPrinterAndNoFileNothingIsPrinted()
{
    m_f->printer->available = false;
    m_f->editor().setText(QStringLiteral("to paper"));
    triggerPrintOpt(20);
    QCOMPARE(m_f->dialog->calls.size(), 1);
    // No output file was set, so there is none to clear, and the device name stays the only call.
    QCOMPARE(m_f->printer->calls, QList<Call>{deviceName});
    QVERIFY(m_f->prompter->asked.isEmpty());
    QVERIFY(!m_f->dialog->CancelError);
}

// Covers a failure in either step, since the output file has to be cleared after both.
void tst_PrintCommands::failedPdfLeavesTheNextPrintToThePrinter_data()
{
    QTest::addColumn<bool>("inPrint");
    QTest::newRow("the item is refused") << true;
    QTest::newRow("the file cannot be written") << false;
}

// The first half makes printing to a PDF fail, and the second prints again with a printer present.
// If the file name survived the failure, the second job would still go to the file.
void tst_PrintCommands::failedPdfLeavesTheNextPrintToThePrinter()
{
    QFETCH(bool, inPrint);
    const RuntimeError failure(PrinterErrors::printerError, QStringLiteral("Printer"),
                               QStringLiteral("The file out.pdf could not be written."));
    (inPrint ? m_f->printer->printError : m_f->printer->endDocError) = failure;
    m_f->printer->available = false;
    m_f->editor().setText(QStringLiteral("to paper"));
    const QString pdf = m_f->path(QStringLiteral("out.pdf"));
    m_f->dialog->outcomes.append(chosenFile(pdf));
    triggerPrintOpt(20);
    QCOMPARE(m_f->prompter->asked.size(), 1);
    // Clearing the output file is the last call even though the job failed.
    QCOMPARE(m_f->printer->calls.last(), outputFile(QString()));
    QVERIFY(m_f->printer->outputFile.isEmpty());

    // A printer appears: the next Print shows the print dialog and goes to it.
    m_f->printer->printError.reset();
    // Both errors are removed whichever row is running, so the second print can succeed.
    m_f->printer->endDocError.reset();
    m_f->printer->available = true;
    // Empties the logs, so the comparisons below see only the second print.
    m_f->printer->calls.clear();
    m_f->dialog->calls.clear();
    m_f->dialog->outcomes.append(accepted());
    triggerPrintOpt(20);
    QCOMPARE(m_f->dialog->calls.size(), 1);
    QCOMPARE(m_f->dialog->calls[0].kind, ScriptedCommonDialog::Kind::Printer);
    // No output file is set or cleared this time: with a printer present the job is just Print and
    // EndDoc.
    QCOMPARE(m_f->printer->calls, (QList<Call>{deviceName, print(QStringLiteral("to paper")), endDoc}));
    // Asked after the list has been compared, because asking for the device name is itself a
    // logged call.
    QCOMPARE(m_f->printer->DeviceName(), m_f->printer->deviceName);
}

// Calls the command directly with 30, which is neither Page Setup nor Print. With a printer it
// asks for the device name and stops there, without a dialog.
void tst_PrintCommands::unknownIndexDoesNothing()
{
    printCommand(30, {*m_f->dialog, *m_f->printer, *m_f->prompter, *m_f->window->txtWrap,
                      *m_f->window->txtNoWrap, QString()});
    QVERIFY(m_f->dialog->calls.isEmpty());
    QCOMPARE(m_f->printer->calls, QList<Call>{deviceName});

    // Without a printer the printer dialog shows as its last use left it.
    m_f->printer->available = false;
    // A title set by hand makes it visible whether the command changes the dialog before showing
    // it.
    m_f->dialog->DialogTitle = QStringLiteral("Page Setup");
    printCommand(30, {*m_f->dialog, *m_f->printer, *m_f->prompter, *m_f->window->txtWrap,
                      *m_f->window->txtNoWrap, QString()});
    // The call with a printer showed no dialog, so this single entry comes from the second call.
    QCOMPARE(m_f->dialog->calls.size(), 1);
    QCOMPARE(m_f->dialog->calls[0].kind, ScriptedCommonDialog::Kind::Printer);
    // The title is still the one set above, so an unknown index puts no title of its own on the
    // dialog.
    QCOMPARE(m_f->dialog->calls[0].DialogTitle, QStringLiteral("Page Setup"));
}

QTEST_MAIN(tst_PrintCommands)
#include "tst_PrintCommands.moc"
