// SPDX-License-Identifier: GPL-3.0-or-later
// Print without a printer: a name typed in the "Print to PDF" dialog
// without an extension becomes a .pdf file, and the next file dialog does
// not inherit the extension.

#include "MainWindowFixture.h"

#include <QAction>

namespace {

using Kind = ScriptedPrinter::Kind;

} // namespace

// Runs the main window's Print and Save As commands against a scripted dialog and a scripted
// printer. Each data row gets a fresh fixture from init(), feeds one typed name to Print, and
// checks both what the dialog was asked and which file name reached the printer. The same row then
// goes on to Save As, so the list of dialog calls grows across the two commands and the second
// check reads index 1.
class tst_PrintToPdfName : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedNameGetsThePdfExtension_data();
    void typedNameGetsThePdfExtension();

private:
    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_PrintToPdfName::init()
{
    m_f = std::make_unique<MainWindowFixture>();
    // The settings are stored before start(), so that the window already finds them when it loads.
    MainWindowFixture::storeAll(false);
    QVERIFY(m_f->start());
}

void tst_PrintToPdfName::cleanup()
{
    m_f.reset();
}

void tst_PrintToPdfName::typedNameGetsThePdfExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << QStringLiteral("letter") << QStringLiteral("letter.pdf");
    QTest::newRow("pdf already") << QStringLiteral("letter.pdf") << QStringLiteral("letter.pdf");
    // A dot suffix other than .pdf counts as an extension too, so nothing is appended to it.
    QTest::newRow("another extension kept") << QStringLiteral("letter.v2")
                                            << QStringLiteral("letter.v2");
}

void tst_PrintToPdfName::typedNameGetsThePdfExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // With no printer available, Print asks for a file name instead.
    m_f->printer->available = false;
    m_f->editor().setText(QStringLiteral("to paper"));
    m_f->dialog->outcomes.append(chosenFile(m_f->path(typed)));
    m_f->window->mnuFilePrintOpt(20)->trigger();

    QCOMPARE(m_f->dialog->calls.size(), 1);
    QCOMPARE(m_f->dialog->calls[0].DialogTitle, QStringLiteral("Print to PDF"));
    QCOMPARE(m_f->dialog->calls[0].DefaultExt, QStringLiteral("pdf"));
    const ScriptedPrinter::Call output{Kind::SetOutputFileName, m_f->path(written), 0};
    QVERIFY(m_f->printer->calls.contains(output));

    // Save As gives a name no extension of its own.
    m_f->dialog->outcomes.append(chosenFile(m_f->path(QStringLiteral("plain"))));
    m_f->window->mnuFileOpt(40)->trigger();
    QCOMPARE(m_f->dialog->calls.size(), 2);
    QCOMPARE(m_f->dialog->calls[1].DialogTitle, QStringLiteral("Save As"));
    // Print set this to pdf on the same dialog object, so an empty value shows that Save As resets
    // it.
    QCOMPARE(m_f->dialog->calls[1].DefaultExt, QString());
    QCOMPARE(m_f->window->currentPath, m_f->path(QStringLiteral("plain")));
}

QTEST_MAIN(tst_PrintToPdfName)
#include "tst_PrintToPdfName.moc"
