// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/PrintCommands.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <limits>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(PrintCommands) };   // tr() for this file's texts

constexpr int pageSetupFlags = 64;    // the setup dialog instead of the print dialog
constexpr int printFlags = 12;        // no selection choice, no page range
constexpr int pdfDialogFlags = 6;     // ask before overwriting, hide read-only
// Translated where it is used: the translator is installed after this is made.
const char *const pdfFilter = QT_TRANSLATE_NOOP("PrintCommands", "PDF Documents|*.pdf|All Files (*.*)|*.*");

bool printerAvailable(Printer &printer)
{
    try {
        printer.DeviceName();
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

void pageSetup(const PrintContext &c)
{
    c.dialog.DialogTitle = Texts::tr("Page Setup");
    c.dialog.Flags = pageSetupFlags;
    c.dialog.ShowPrinter();
    // An orientation that does not fit 16 bits, or that the printer
    // refuses, is skipped.
    const int orientation = c.dialog.Orientation;
    if (orientation < std::numeric_limits<qint16>::min()
        || orientation > std::numeric_limits<qint16>::max())
        return;
    try {
        c.printer.setOrientation(qint16(orientation));
    } catch (const RuntimeError &) {
        // Skipped, as every failure before the printing itself.
    }
}

// Shows the dialog with CancelError set; false when the user dismissed it.
bool confirmed(CommonDialog &dlg, void (CommonDialog::*show)())
{
    dlg.CancelError = true;
    bool accepted = true;
    try {
        (dlg.*show)();
    } catch (const RuntimeError &error) {
        accepted = error.Number != cancelErrorNumber;
    }
    dlg.CancelError = false;
    return accepted;
}

// The PDF file to print to, chosen in a save dialog that proposes the
// document's name; empty when dismissed.
QString askForPdf(const PrintContext &c)
{
    CommonDialog &dlg = c.dialog;
    dlg.DialogTitle = Texts::tr("Print to PDF");
    dlg.Flags = pdfDialogFlags;
    dlg.Filter = Texts::tr(pdfFilter);
    const QFileInfo document(c.documentPath);
    dlg.FileName = c.documentPath.isEmpty()
                       ? Texts::tr("Untitled.pdf")
                       : document.dir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
    // A name typed without an extension becomes a .pdf file.
    dlg.DefaultExt = QStringLiteral("pdf");
    const bool chosen = confirmed(dlg, &CommonDialog::ShowSave);
    dlg.DefaultExt.clear();
    if (!chosen)
        return QString();
    return dlg.FileName;
}

void print(const PrintContext &c, bool toPdf)
{
    // However the job ends (a failure of any kind included), the file is
    // let go: the next Print asks for one again, or goes to a printer
    // that has appeared meanwhile.
    const auto letGo = qScopeGuard([&] {
        if (toPdf)
            c.printer.setOutputFileName(QString());
    });
    try {
        for (RichTextBox *editor : {&c.txtWrap, &c.txtNoWrap}) {
            if (!editor->Visible())
                continue;
            c.printer.Print(editor->Text());
            c.printer.EndDoc();
        }
    } catch (const RuntimeError &error) {
        c.prompter.ask({Texts::tr("Error :%1").arg(error.Description), QStringLiteral("Penwick"),
                        Buttons::OK, Icon::Critical});
    }
}

} // namespace

void printCommand(int index, const PrintContext &c)
{
    const bool available = printerAvailable(c.printer);
    switch (index) {
    case 10:
        // Without a printer the orientation still decides the PDF's pages.
        pageSetup(c);
        return;
    case 20: {
        if (available) {
            c.dialog.DialogTitle = Texts::tr("Print");
            c.dialog.Flags = printFlags;
            if (confirmed(c.dialog, &CommonDialog::ShowPrinter))
                print(c, false);
            return;
        }
        // The save dialog takes the print dialog's place: with no printer
        // to choose, the file is the only choice left.
        const QString pdf = askForPdf(c);
        if (pdf.isEmpty())
            return;
        c.printer.setOutputFileName(pdf);
        print(c, true);
        return;
    }
    default:
        if (!available)
            c.dialog.ShowPrinter();
        return;
    }
}
