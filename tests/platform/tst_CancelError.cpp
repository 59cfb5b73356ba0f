// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PageSetupDialog.h"
#include "platform/QtCommonDialog.h"

#include "ModalPoller.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QTest>

// A dismissed Qt dialog throws the cancel failure only when CancelError is
// set, and leaves the properties as they were either way.
class tst_CancelError : public QObject
{
    Q_OBJECT

private slots:
    void dismissedDialogRaisesOnlyWhenAsked_data();
    void dismissedDialogRaisesOnlyWhenAsked();
};

// Each dialog gets two rows, one with CancelError set and one without, so five names make ten
// rows. The name in the first column also selects the method and dialog class in the test below.
void tst_CancelError::dismissedDialogRaisesOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("cancelError");
    for (const char *dialog : {"open", "save", "font", "page setup", "print"}) {
        QTest::addRow("%s, raising", dialog) << QString::fromLatin1(dialog) << true;
        QTest::addRow("%s, quiet", dialog) << QString::fromLatin1(dialog) << false;
    }
}

// The properties get known values, the dialog is rejected while its Show method is running, and
// the values are compared afterwards.
void tst_CancelError::dismissedDialogRaisesOnlyWhenAsked()
{
    QFETCH(QString, dialog);
    QFETCH(bool, cancelError);

    QtCommonDialog common;
    common.CancelError = cancelError;
    common.FileName = QStringLiteral("kept.txt");
    common.FontName = QStringLiteral("Courier");
    common.FontSize = 10;
    common.Orientation = 2;
    // Expectations are registered before the Show call, because a modal dialog holds that call
    // until it is closed.
    ModalPoller poller;
    const auto reject = [](QDialog *d) { d->reject(); };
    void (QtCommonDialog::*show)() = &QtCommonDialog::ShowOpen;
    if (dialog == QLatin1String("open") || dialog == QLatin1String("save")) {
        poller.expect<QFileDialog>(reject);
        if (dialog == QLatin1String("save"))
            show = &QtCommonDialog::ShowSave;
    } else if (dialog == QLatin1String("font")) {
        poller.expect<QFontDialog>(reject);
        show = &QtCommonDialog::ShowFont;
    } else {
        // Page setup and print share ShowPrinter, and Flags decides between them: 64 brings up
        // PageSetupDialog, 12 a QPrintDialog.
        common.Flags = dialog == QLatin1String("page setup") ? 64 : 12;
        if (common.Flags == 64)
            poller.expect<PageSetupDialog>(reject);
        else
            poller.expect<QPrintDialog>(reject);
        show = &QtCommonDialog::ShowPrinter;
    }

    // Zero stands for "nothing was thrown", which the quiet rows expect.
    int raised = 0;
    try {
        (common.*show)();
    } catch (const RuntimeError &error) {
        raised = error.Number;
    }
    // Checked first, so that a dialog that did not appear as expected is reported with the
    // poller's own message.
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(raised, cancelError ? cancelErrorNumber : 0);
    QCOMPARE(common.FileName, QStringLiteral("kept.txt"));
    QCOMPARE(common.FontName, QStringLiteral("Courier"));
    QCOMPARE(common.Orientation, 2);
}

QTEST_MAIN(tst_CancelError)
#include "tst_CancelError.moc"
