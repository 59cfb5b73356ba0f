// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Printer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a test can read from a PDF without a PDF library: the page objects
// and their media boxes are plain text even when the content is compressed.
struct PdfPages
{
    // A missing or unreadable file leaves all three fields at these defaults, so callers see it as
    // a failed check and not as an exception.
    bool isPdf = false;
    int count = 0;
    int landscape = 0;  // pages wider than high
};

// Counts by pattern matching over the raw bytes and does no real parsing. That only works while
// page dictionaries are written uncompressed.
PdfPages readPdf(const QString &path)
{
    PdfPages pages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    const QByteArray data = file.readAll();
    pages.isPdf = data.startsWith("%PDF");
    // Latin-1 maps each byte to exactly one character, so compressed streams cannot upset the
    // conversion or the matches around them.
    const QString text = QString::fromLatin1(data);
    // The lookahead rejects a letter after "Page", so the "/Type /Pages" tree nodes are not
    // counted as pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // The four numbers are left, bottom, right and top. A box of [0 0 842 595] gives width 842 and
    // height 595, which counts as landscape.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    // The body needs no match, so the loop header advances the iterator. Without that next() the
    // loop would not end.
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++pages.count;
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double width = m.captured(3).toDouble() - m.captured(1).toDouble();
        const double height = m.captured(4).toDouble() - m.captured(2).toDouble();
        // This counts boxes, not page objects, so it can equal count only when every page carries
        // its own box.
        if (width > height)
            ++pages.landscape;
    }
    return pages;
}

// Joins with CR LF between lines and none after the last, so lines(200) holds 199 line breaks.
QString lines(int count)
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all.append(QStringLiteral("Line %1 of the document, long enough to be a line.").arg(i));
    return all.join(QStringLiteral("\r\n"));
}

// Handed to QtPrinter uncalled, as its source of printer names. This keeps the tests independent
// of the printers set up on the machine.
QStringList none()
{
    return {};
}

QStringList onePrinter()
{
    return {QStringLiteral("Office")};
}

} // namespace

// Each test drives a QtPrinter built on a fixed printer list and, where it prints, sends the job
// to a PDF in a temporary folder. Print collects items and EndDoc ends the job, so files and
// errors are checked only after EndDoc.
class tst_Printer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so tests can all use
    // "out.pdf" without finding an earlier one.
    void init();

    void deviceNameFailsWithoutPrinters();
    void deviceNameNamesAnAvailablePrinter();
    void deviceNameOfAPdfPrinterIsItsFile();
    void orientationAcceptsOnlyPortraitAndLandscape_data();
    void orientationAcceptsOnlyPortraitAndLandscape();
    void printsTextInTheChosenOrientation_data();
    void printsTextInTheChosenOrientation();
    void itemsOfOneJobGoOnOneDocument();
    void endDocWithoutItemsSendsNothing();
    void unwritableOutputFailsWithAnErrorNamingTheFile();
    void jobWithNowhereToGoFails();

private:
    // Replacing the pointer in init() destroys the previous folder together with the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Printer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_Printer::deviceNameFailsWithoutPrinters()
{
    QtPrinter printer(none);
    try {
        printer.DeviceName();
        // Reached only when the call above does not throw; otherwise control goes straight to the
        // handler.
        QFAIL("DeviceName returned without a printer");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, PrinterErrors::noPrinter);
        QCOMPARE(error.Source, QStringLiteral("Printer"));
        QVERIFY(!error.Description.isEmpty());
    }
}

void tst_Printer::deviceNameNamesAnAvailablePrinter()
{
    QtPrinter printer(onePrinter);
    QCOMPARE(printer.DeviceName(), QStringLiteral("Office"));
}

void tst_Printer::deviceNameOfAPdfPrinterIsItsFile()
{
    QtPrinter printer(none);
    const QString path = m_dir->filePath(QStringLiteral("out.pdf"));
    printer.setOutputFileName(path);
    QCOMPARE(printer.DeviceName(), path);
    // Clearing the file name must bring back the lookup in the printer list, which is empty here,
    // so the next call throws.
    printer.setOutputFileName(QString());
    QVERIFY_THROWS_EXCEPTION(RuntimeError, printer.DeviceName());
}

void tst_Printer::orientationAcceptsOnlyPortraitAndLandscape_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("portrait") << 1 << true;
    QTest::newRow("landscape") << 2 << true;
    // 0 and 3 are the values just outside the accepted range of 1 to 2.
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("negative") << -1 << false;
}

void tst_Printer::orientationAcceptsOnlyPortraitAndLandscape()
{
    QFETCH(int, value);
    QFETCH(bool, accepted);

    // Start from the other orientation, so that a change shows.
    QtPrinter printer(none);
    // For 2 this starts at 1, for anything else at 2. The rejected value 0 therefore has to leave
    // a 2 behind, not a default of 1.
    const qint16 before = value == 2 ? 1 : 2;
    printer.setOrientation(before);
    if (accepted) {
        printer.setOrientation(qint16(value));
        QCOMPARE(printer.orientation(), qint16(value));
    } else {
        try {
            printer.setOrientation(qint16(value));
            QFAIL("an orientation other than 1 or 2 was taken");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.Number, PrinterErrors::invalidPropertyValue);
        }
        // A refused value must leave the property as it was, so the check for the range has to
        // come before the assignment.
        QCOMPARE(printer.orientation(), before);
    }
}

void tst_Printer::printsTextInTheChosenOrientation_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    // 10 point lines: some 60 to a portrait A4 page, some 40 to a landscape one.
    QTest::newRow("empty text, portrait") << 0 << 1 << 1 << 1;
    // A job with an empty item still produces one page, unlike a job with no items at all.
    QTest::newRow("empty text, landscape") << 0 << 2 << 1 << 1;
    QTest::newRow("one line") << 1 << 1 << 1 << 1;
    // 300 lines at about 60 a page make 5 pages; the range leaves room for differing font metrics.
    QTest::newRow("300 lines, portrait") << 300 << 1 << 4 << 7;
    // 300 lines at about 40 a page make 7.5, so 8 pages.
    QTest::newRow("300 lines, landscape") << 300 << 2 << 6 << 10;
}

void tst_Printer::printsTextInTheChosenOrientation()
{
    QFETCH(int, lineCount);
    QFETCH(int, orientation);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);

    const QString path = m_dir->filePath(QStringLiteral("out.pdf"));
    QtPrinter printer(none);
    printer.setOutputFileName(path);
    printer.setOrientation(qint16(orientation));
    printer.Print(lineCount ? lines(lineCount) : QString());
    printer.EndDoc();

    const PdfPages pages = readPdf(path);
    QVERIFY(pages.isPdf);
    QVERIFY2(pages.count >= minPages && pages.count <= maxPages,
             qPrintable(QStringLiteral("%1 pages").arg(pages.count)));
    // Either all pages are wider than high or none is; a job that turned only its first page would
    // fail here.
    QCOMPARE(pages.landscape, orientation == 2 ? pages.count : 0);
}

// Prints the same text once and then twice in one job, and compares page counts, so no absolute
// page size or font height is needed.
void tst_Printer::itemsOfOneJobGoOnOneDocument()
{
    const QString once = m_dir->filePath(QStringLiteral("once.pdf"));
    const QString twice = m_dir->filePath(QStringLiteral("twice.pdf"));
    QtPrinter printer(none);

    printer.setOutputFileName(once);
    printer.Print(lines(200));
    printer.EndDoc();

    printer.setOutputFileName(twice);
    printer.Print(lines(200));
    printer.Print(lines(200));
    printer.EndDoc();

    const int oncePages = readPdf(once).count;
    const int twicePages = readPdf(twice).count;
    // With a single page the bounds below would be 1 to 2, and a lost second item would go
    // unnoticed.
    QVERIFY(oncePages >= 2);
    // Both layouts are accepted. At 60 lines a page, 200 lines take 4 pages; 400 running on take
    // 7, which is 2 * 4 - 1, and a second item starting on a new page makes 8.
    QVERIFY2(twicePages >= 2 * oncePages - 1 && twicePages <= 2 * oncePages,
             qPrintable(QStringLiteral("%1 pages, one item gave %2").arg(twicePages).arg(oncePages)));
}

void tst_Printer::endDocWithoutItemsSendsNothing()
{
    const QString path = m_dir->filePath(QStringLiteral("out.pdf"));
    QtPrinter printer(none);
    printer.setOutputFileName(path);
    printer.EndDoc();
    QVERIFY(!QFile::exists(path));

    // The items of a finished job are not printed again.
    printer.Print(QStringLiteral("once"));
    printer.EndDoc();
    // remove() succeeds only if the file exists, so this proves that the job was written and also
    // clears the way for the next check.
    QVERIFY(QFile::remove(path));
    printer.EndDoc();
    QVERIFY(!QFile::exists(path));
}

void tst_Printer::unwritableOutputFailsWithAnErrorNamingTheFile()
{
    // A path below a regular file cannot be created, not even by root.
    QFile blocker(m_dir->filePath(QStringLiteral("afile")));
    // The file has to exist on disk before the job starts, or "afile" could still be created as a
    // folder.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = m_dir->filePath(QStringLiteral("afile/out.pdf"));

    QtPrinter printer(none);
    printer.setOutputFileName(path);
    // Print stands outside the try block: the failure is expected from EndDoc, where the output is
    // written.
    printer.Print(QStringLiteral("text"));
    try {
        printer.EndDoc();
        QFAIL("EndDoc reported success for a file it could not write");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, PrinterErrors::printerError);
        QCOMPARE(error.Source, QStringLiteral("Printer"));
        QVERIFY2(error.Description.contains(path), qPrintable(error.Description));
    }

    // The printer recovers once it is given a usable file.
    const QString good = m_dir->filePath(QStringLiteral("good.pdf"));
    // The same QtPrinter is used on purpose, to show that a failed job does not block the next
    // one.
    printer.setOutputFileName(good);
    printer.Print(QStringLiteral("text"));
    printer.EndDoc();
    QCOMPARE(readPdf(good).count, 1);
}

void tst_Printer::jobWithNowhereToGoFails()
{
    // No print system and no file: QPrinter stays a PDF writer without a
    // file, whose start fails while its state still reads Active.
    QtPrinter printer(none);
    // Setting a name and then clearing it puts the printer into PDF output first, and then takes
    // its target away.
    printer.setOutputFileName(m_dir->filePath(QStringLiteral("out.pdf")));
    printer.setOutputFileName(QString());
    printer.Print(QStringLiteral("text"));
    try {
        printer.EndDoc();
        QFAIL("EndDoc reported success for a job that went nowhere");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.Number, PrinterErrors::printerError);
        QVERIFY(!error.Description.isEmpty());
    }
}

QTEST_MAIN(tst_Printer)
#include "tst_Printer.moc"
