#include "platform/Printer.h"

#include <QDir>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace {

const QString printerSource = QStringLiteral("Printer");

QStringList systemPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

} // namespace

QtPrinter::QtPrinter(PrinterNames printerNames)
    : m_printerNames(printerNames ? std::move(printerNames) : PrinterNames(systemPrinterNames)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setPageOrientation(QPageLayout::Portrait);
}

QtPrinter::~QtPrinter() = default;

QString QtPrinter::DeviceName()
{
    if (!m_outputFile.isEmpty())
        return m_outputFile;
    // Without a print system QPrinter still works, as a PDF writer with no
    // file: "no printer" has to be asked of the system's list.
    const QStringList names = m_printerNames();
    if (names.isEmpty())
        throw RuntimeError(PrinterErrors::noPrinter, printerSource,
                           QStringLiteral("No printer is installed or available."));
    const QString chosen = m_printer->printerName();
    return chosen.isEmpty() ? names.first() : chosen;
}

void QtPrinter::setOrientation(qint16 orientation)
{
    if (orientation != 1 && orientation != 2)
        throw RuntimeError(PrinterErrors::invalidPropertyValue, printerSource,
                           QStringLiteral("Invalid property value"));
    m_printer->setPageOrientation(orientation == 2 ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
}

qint16 QtPrinter::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void QtPrinter::Print(const QString &text)
{
    m_items.append(text);
}

void QtPrinter::EndDoc()
{
    if (m_items.isEmpty())
        return;
    // The job is over whatever happens: a failed job is not sent again
    // with the next one.
    const QString text = m_items.join(QLatin1Char('\n'));
    m_items.clear();

    QTextDocument document;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setPlainText(text);
    // A document without a page size gets page numbers drawn in its
    // footer by print(); with the printer's page size it gets none.
    document.setPageSize(m_printer->pageLayout().paintRectPoints().size());
    document.print(m_printer.get());

    // print() reports nothing: a printer or file that could not be opened
    // shows only in the printer's state, which the next successful start of
    // a job clears again.
    if (m_printer->printerState() == QPrinter::Error) {
        const QString where = m_printer->outputFileName();
        throw RuntimeError(PrinterErrors::printerError, printerSource,
                           where.isEmpty()
                               ? QStringLiteral("The printer %1 could not print the document.")
                                     .arg(m_printer->printerName())
                               : QStringLiteral("The file %1 could not be written.")
                                     .arg(QDir::toNativeSeparators(where)));
    }
}

void QtPrinter::setOutputFileName(const QString &path)
{
    m_outputFile = path;
    if (!path.isEmpty())
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(path);
}

QPrinter *QtPrinter::qprinter() const
{
    return m_printer.get();
}
