// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(Printer) };   // tr() for this file's texts

const QString printerSource = QStringLiteral("Printer");
constexpr qreal pageMarginMm = 20;

QString failure(const QPrinter &printer)
{
    const QString file = printer.outputFileName();
    if (!file.isEmpty())
        return Texts::tr("The file %1 could not be written.")
            .arg(QDir::toNativeSeparators(file));
    if (!printer.printerName().isEmpty())
        return Texts::tr("The printer %1 could not print the document.")
            .arg(printer.printerName());
    return Texts::tr("No printer could take the document.");
}

QStringList systemPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

// A laid-out line and where its block's layout lies in the document.
struct PageLine
{
    QTextLine line;
    QPointF origin;
};

// The lines of a document laid out in pages of the given height, each on
// the page where its top lies; at least the document's page count. A line
// moved to a page's start may lie a rounding above it: it counts there.
QList<QList<PageLine>> linesByPage(const QTextDocument &document, qreal pageHeight)
{
    QList<QList<PageLine>> pages(std::max(document.pageCount(), 1));
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = origin.y() + line.y();
            const qsizetype page =
                std::max<qsizetype>(qsizetype(std::floor((top + 1) / pageHeight)), 0);
            if (page >= pages.size())
                pages.resize(page + 1);
            pages[page].append({line, origin});
        }
    }
    return pages;
}

} // namespace

QtPrinter::QtPrinter(PrinterNames printerNames)
    : m_printerNames(printerNames ? std::move(printerNames) : PrinterNames(systemPrinterNames)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setPageOrientation(QPageLayout::Portrait);
    // Left alone, the margins are the device's least (10 points on a PDF):
    // text that close to the edge is not what a page of plain text looks
    // like. A printer that cannot print that near keeps its own.
    m_printer->setPageMargins(QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm),
                              QPageLayout::Millimeter);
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
                           Texts::tr("No printer is installed or available."));
    const QString chosen = m_printer->printerName();
    return chosen.isEmpty() ? names.first() : chosen;
}

void QtPrinter::setOrientation(qint16 orientation)
{
    if (orientation != 1 && orientation != 2)
        throw RuntimeError(PrinterErrors::invalidPropertyValue, printerSource,
                           Texts::tr("Invalid property value"));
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
    // Laid out at the printer's resolution, one page of the document to a
    // page of paper, within the printer's own margins.
    document.documentLayout()->setPaintDevice(m_printer.get());
    document.setDocumentMargin(0);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setPlainText(text);
    const QSizeF page = m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size();
    document.setPageSize(page);

    // Painted here rather than by QTextDocument::print(), which draws page
    // numbers in a footer and reports no failure at all: without a device
    // or file QPainter::begin() fails and the printer still says Active.
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        throw RuntimeError(PrinterErrors::printerError, printerSource, failure(*m_printer));
    // Every line is drawn on the one page where it starts. The layout moves
    // a line that would cross a page's end to the next page, so a line lies
    // whole on its page; drawing by areas would draw the lines that merely
    // touch one, on both pages, and the PDF would hold their text twice.
    const QList<QList<PageLine>> pages = linesByPage(document, page.height());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !m_printer->newPage()) {
            painter.end();
            throw RuntimeError(PrinterErrors::printerError, printerSource, failure(*m_printer));
        }
        painter.save();
        painter.translate(0, -qreal(i) * page.height());
        for (const PageLine &line : pages[i])
            line.line.draw(&painter, line.origin);
        painter.restore();
    }
    if (!painter.end() || m_printer->printerState() == QPrinter::Error)
        throw RuntimeError(PrinterErrors::printerError, printerSource, failure(*m_printer));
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
