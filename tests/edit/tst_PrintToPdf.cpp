// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The output of a poppler tool; fails the test when it cannot run.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Page sizes in points, one "W x H" for every page.
QStringList pageSizes(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1000"), pdf});
    static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+(\\S+) x (\\S+) pts"),
                                         QRegularExpression::MultilineOption);
    QStringList sizes;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.append(QStringLiteral("%1 x %2").arg(qRound(m.captured(1).toDouble()))
                         .arg(qRound(m.captured(2).toDouble())));
    }
    return sizes;
}

QStringList words(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// 140 short numbered lines and, among them, one line of 60 words, far wider
// than a page: with 10-point lines, some 62 fit a portrait A4 page within
// the margins and some 41 a landscape one, so the text fills three pages
// standing and four lying.
QString threePages()
{
    QStringList lines;
    for (int i = 1; i <= 140; ++i)
        lines.append(QStringLiteral("line%1 of the letter").arg(i, 3, 10, QLatin1Char('0')));
    QStringList longLine;
    for (int i = 1; i <= 60; ++i)
        longLine.append(QStringLiteral("wide%1").arg(i));
    lines.insert(70, longLine.join(QLatin1Char(' ')));
    return lines.join(QStringLiteral("\r\n"));
}

ScriptedCommonDialog::Outcome accepted()
{
    ScriptedCommonDialog::Outcome o;
    o.accepted = true;
    return o;
}

} // namespace

// The real printer object on a machine without printers: the text goes to
// the PDF file chosen in the (scripted) save dialog.
class tst_PrintToPdf : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printsEveryWordInTheChosenOrientation_data();
    void printsEveryWordInTheChosenOrientation();
    void longLineOverPagesPrintsEveryWordOnce();
    void unwritablePdfIsReported();
    void printerThatCannotStartIsReported();
    void failedPdfIsNotWhereTheNextPrintGoes();

private:
    void start(QtPrinter::PrinterNames names);
    // Print, with pdf chosen in the save dialog.
    void printTo(const QString &pdf)
    {
        ScriptedCommonDialog::Outcome file = accepted();
        file.FileName = pdf;
        m_dialog.outcomes.append(file);
        m_window->mnuFilePrintOpt(20)->trigger();
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompter m_prompter{Answer::No};
    ScriptedCommonDialog m_dialog;
    ScriptedUrlOpener m_urls;
    std::unique_ptr<QtPrinter> m_printer;
    std::unique_ptr<frmMain> m_window;
};

void tst_PrintToPdf::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("config")));
    m_prompter.asked.clear();
    m_dialog.calls.clear();
    m_dialog.outcomes.clear();
}

void tst_PrintToPdf::cleanup()
{
    m_window.reset();
    m_printer.reset();
    m_dir.reset();
}

void tst_PrintToPdf::start(QtPrinter::PrinterNames names)
{
    m_printer = std::make_unique<QtPrinter>(std::move(names));
    m_window = std::make_unique<frmMain>(Platform{m_prompter, m_dialog, m_urls, *m_printer});
    QVERIFY(m_window->Load(QString()));
}

void tst_PrintToPdf::printsEveryWordInTheChosenOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("portrait") << 1 << QStringList(3, QStringLiteral("595 x 842"));
    QTest::newRow("landscape") << 2 << QStringList(4, QStringLiteral("842 x 595"));
}

void tst_PrintToPdf::printsEveryWordInTheChosenOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QStringList, pages);
    start([] { return QStringList(); });
    const QString text = threePages();
    m_window->visibleEditor().setText(text);

    ScriptedCommonDialog::Outcome setup = accepted();
    setup.Orientation = orientation;
    m_dialog.outcomes.append(setup);
    m_window->mnuFilePrintOpt(10)->trigger();

    const QString pdf = path(QStringLiteral("letter.pdf"));
    printTo(pdf);

    QVERIFY2(m_prompter.asked.isEmpty(), qPrintable(m_prompter.asked.value(0).text));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pageSizes(pdf), pages);
    const QString printed = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QCOMPARE(words(printed), words(text));
    // The long line was wrapped, not cut at the page's edge: its words
    // come on several lines.
    const QStringList printedLines = printed.split(QLatin1Char('\n'));
    const auto lineOf = [&](const QString &word) {
        for (qsizetype i = 0; i < printedLines.size(); ++i)
            if (words(printedLines[i]).contains(word))
                return i;
        return qsizetype(-1);
    };
    QVERIFY(lineOf(QStringLiteral("wide60")) > lineOf(QStringLiteral("wide1")));

    // The file was asked for this job only.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, m_printer->DeviceName());
}

// One line that wraps over many pages: every word once and in order, none
// of the lines at a page break printed again on the next page.
void tst_PrintToPdf::longLineOverPagesPrintsEveryWordOnce()
{
    start([] { return QStringList(); });
    QStringList line;
    for (int i = 1; i <= 20000; ++i)
        line.append(QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0')));
    const QString text = line.join(QLatin1Char(' '));
    m_window->visibleEditor().setText(text);

    const QString pdf = path(QStringLiteral("long.pdf"));
    printTo(pdf);

    QVERIFY2(m_prompter.asked.isEmpty(), qPrintable(m_prompter.asked.value(0).text));
    QVERIFY(pageSizes(pdf).size() > 2);
    const QStringList printed = words(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QCOMPARE(printed.size(), line.size());
    QCOMPARE(printed, line);
}

void tst_PrintToPdf::unwritablePdfIsReported()
{
    start([] { return QStringList(); });
    m_window->visibleEditor().setText(QStringLiteral("some text"));
    // Below a regular file no file can be made, not even by root.
    QFile blocker(path(QStringLiteral("afile")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString pdf = path(QStringLiteral("afile/out.pdf"));
    printTo(pdf);

    QCOMPARE(m_prompter.asked.size(), 1);
    const Question &report = m_prompter.asked.first();
    QCOMPARE(report.text, QStringLiteral("Error :The file %1 could not be written.")
                              .arg(QDir::toNativeSeparators(pdf)));
    QCOMPARE(report.title, QStringLiteral("Penwick"));
    QCOMPARE(report.icon, Icon::Critical);
    QCOMPARE(report.buttons, Buttons::OK);
    QCOMPARE(m_window->visibleEditor().Text(), QStringLiteral("some text"));
}

void tst_PrintToPdf::printerThatCannotStartIsReported()
{
    // The system lists a printer that takes no job.
    start([] { return QStringList{QStringLiteral("Office")}; });
    m_window->visibleEditor().setText(QStringLiteral("some text"));
    m_dialog.outcomes.append(accepted());
    m_window->mnuFilePrintOpt(20)->trigger();

    QCOMPARE(m_dialog.calls.size(), 1);
    QCOMPARE(m_dialog.calls.first().DialogTitle, QStringLiteral("Print"));
    QCOMPARE(m_prompter.asked.size(), 1);
    QCOMPARE(m_prompter.asked.first().text,
             QStringLiteral("Error :No printer could take the document."));
    QCOMPARE(m_prompter.asked.first().icon, Icon::Critical);
}

void tst_PrintToPdf::failedPdfIsNotWhereTheNextPrintGoes()
{
    // No printer at first; then the system lists one that takes no job.
    auto printers = std::make_shared<QStringList>();
    start([printers] { return *printers; });
    m_window->visibleEditor().setText(QStringLiteral("some text"));
    QFile blocker(path(QStringLiteral("afile")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    printTo(path(QStringLiteral("afile/out.pdf")));
    QCOMPARE(m_prompter.asked.size(), 1);
    QVERIFY(m_printer->qprinter()->outputFileName().isEmpty());

    *printers = QStringList{QStringLiteral("Office")};
    m_prompter.asked.clear();
    m_dialog.outcomes.append(accepted());
    m_window->mnuFilePrintOpt(20)->trigger();
    QCOMPARE(m_dialog.calls.last().DialogTitle, QStringLiteral("Print"));
    QCOMPARE(m_prompter.asked.size(), 1);
    QCOMPARE(m_prompter.asked.first().text,
             QStringLiteral("Error :No printer could take the document."));
}

QTEST_MAIN(tst_PrintToPdf)
#include "tst_PrintToPdf.moc"
