// SPDX-License-Identifier: GPL-3.0-or-later
// The save dialog with DefaultExt: a name typed without an extension comes
// back with it, one typed with an extension as it is.

#include "platform/QtCommonDialog.h"

#include "ModalPoller.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// Drives the real save dialog and compares the path it hands back. Each row gives a DefaultExt, a
// name to type and the name expected; the poller types the name into the open dialog and accepts
// it while ShowSave is still running, and the result is read from FileName and FileTitle
// afterwards.
class tst_FileDialogDefaultExt : public QObject
{
    Q_OBJECT

private slots:
    void typedNameGetsTheDefaultExt_data();
    void typedNameGetsTheDefaultExt();
};

void tst_FileDialogDefaultExt::typedNameGetsTheDefaultExt_data()
{
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("no extension") << QStringLiteral("pdf") << QStringLiteral("report")
                                  << QStringLiteral("report.pdf");
    QTest::newRow("the extension typed") << QStringLiteral("pdf") << QStringLiteral("report.pdf")
                                         << QStringLiteral("report.pdf");
    // An extension other than the default counts as typed: the result is report.txt, not
    // report.txt.pdf.
    QTest::newRow("another extension typed") << QStringLiteral("pdf") << QStringLiteral("report.txt")
                                             << QStringLiteral("report.txt");
    QTest::newRow("no DefaultExt") << QString() << QStringLiteral("report")
                                   << QStringLiteral("report");
}

void tst_FileDialogDefaultExt::typedNameGetsTheDefaultExt()
{
    QFETCH(QString, defaultExt);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    // A new folder for each row, so the chosen name does not exist there yet.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    ModalPoller poller;
    // Capturing by reference works because the locals outlive ShowSave, during which this runs.
    poller.expect<QFileDialog>([&](QFileDialog *dialog) {
        // Typed into the dialog's own name field, then accepted.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(dir.filePath(typed));
        // QFileDialog declares accept() protected, while QDialog has it public. The call is
        // virtual, so the file dialog's own accept still runs through the base pointer.
        static_cast<QDialog *>(dialog)->accept();
    });
    QtCommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Print to PDF");
    dialog.Filter = QStringLiteral("PDF Documents|*.pdf|All Files (*.*)|*.*");
    dialog.Flags = 6;
    dialog.DefaultExt = defaultExt;
    dialog.ShowSave();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));

    // FileName holds the whole path, FileTitle the last part alone, such as report.pdf.
    QCOMPARE(dialog.FileName, dir.filePath(chosen));
    QCOMPARE(dialog.FileTitle, chosen);
}

QTEST_MAIN(tst_FileDialogDefaultExt)
#include "tst_FileDialogDefaultExt.moc"
