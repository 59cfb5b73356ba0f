// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the editor adapter and the main window's file opening on
// generated documents, beside the bare widget doing the same work. Run with
// QT_QPA_PLATFORM=offscreen.
//
//   bench_editor [--runs N] [--line-shapes | --recovery]
//
// --recovery times only the typed character with recovery copies on and
// off.
//
// --line-shapes measures instead a text of three million short lines
// beside one of long lines: opening it, Select All + Delete, and Undo.
// Prints medians in milliseconds and the ratios to the bare widget.

#include "bench/benchWindows.h"

#include "app/RecoveryKeeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h> // malloc_trim
#endif

namespace {

using namespace benchWindows;

constexpr int lineChars = 68;
constexpr int findCalls = 10000;
const QString stockFace = QStringLiteral("Courier");
constexpr double stockSize = 10;

// Lines of 68 characters of lower-case words, each line ended by CR LF,
// until the text holds at least the given number of bytes. The marker word
// sits on evenly spaced lines, findCalls times in all, so that the Find
// walk goes through the whole document once.
const QString marker = QStringLiteral("penwick");

QString makeDocument(qsizetype bytes, quint32 seed)
{
    static const char *const words[] = {"the", "quick", "brown", "fox", "jumps", "over",
                                        "lazy", "dog", "spelling", "editor", "window",
                                        "letter", "paper", "margin", "word", "page"};
    const qsizetype lines = bytes / (lineChars + 2) + 1;
    QRandomGenerator random(seed);
    QString text;
    text.reserve(lines * (lineChars + 2));
    for (qsizetype i = 0; i < lines; ++i) {
        QString line;
        if (i * findCalls / lines != (i + 1) * findCalls / lines)
            line = marker;
        while (line.size() < lineChars) {
            if (!line.isEmpty())
                line += QLatin1Char(' ');
            line += QLatin1String(words[random.bounded(int(std::size(words)))]);
        }
        line.truncate(lineChars);
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

// The main window's change handling: the whole text to the stored face and
// size when the selection shows another, then the text written to itself.
void keepStockFont(RichTextBox *box)
{
    const auto face = box->SelFontName();
    const auto size = box->SelFontSize();
    if ((!face || *face == stockFace) && (!size || *size == stockSize))
        return;
    const qint32 start = box->SelStart();
    const qint32 length = box->SelLength();
    box->setSelStart(0);
    box->setSelLength(box->textLength());
    box->setSelFontSize(stockSize);
    box->setSelFontName(stockFace);
    box->setText(box->Text());
    box->setSelStart(start);
    box->setSelLength(length);
}

// A main window stand-in: a shown top-level window with one editor that
// has the change handling connected, like the visible editor.
struct Window
{
    QWidget top;
    RichTextBox box{&top};

    Window()
    {
        top.resize(800, 600);
        box.widget()->setGeometry(0, 0, 800, 600);
        box.setFont({QStringLiteral("Courier"), 9.75, false, false});
        QObject::connect(&box, &RichTextBox::Change, &top, [this] { keepStockFont(&box); });
        top.show();
        QApplication::processEvents();
    }
};

void report(const char *what, double ms)
{
    std::printf("  %-52s %10.3f ms\n", what, ms);
}

void reportRatio(const char *what, double ours, double bare)
{
    std::printf("  %-52s %10.2fx\n", what, ours / bare);
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

// Ten thousand searches, each from just after the previous hit, as Find
// Next walks through a document.
double findWalkMs(const RichTextBox &box, qint64 &sum)
{
    return timeMs([&] {
        qint32 from = 0;
        for (int i = 0; i < findCalls; ++i) {
            qint32 at = box.Find(marker, from, 0);
            if (at < 0)
                at = box.Find(marker, 0, 0);
            sum += at;
            from = at + 1;
        }
    });
}

double bareFindWalkMs(const QTextDocument *doc, qint64 &sum)
{
    return timeMs([&] {
        int from = 0;
        for (int i = 0; i < findCalls; ++i) {
            QTextCursor hit = doc->find(marker, from);
            if (hit.isNull())
                hit = doc->find(marker, 0);
            sum += hit.selectionStart();
            from = hit.selectionStart() + 1;
        }
    });
}

void benchSize(qsizetype bytes, int runs, const QString &folder)
{
    const QString text = makeDocument(bytes, 1);
    const QString other = makeDocument(bytes, 2);
    const QString textPath = folder + QStringLiteral("/text.txt");
    const QString otherPath = folder + QStringLiteral("/other.txt");
    writeFile(textPath, text);
    writeFile(otherPath, other);
    std::printf("document: %lld characters, %lld lines of %d\n", qlonglong(text.size()),
                qlonglong(text.count(QLatin1Char('\n'))), lineChars);

    std::vector<double> bareOpen, firstSet, nextSet, firstOpen, nextOpen;
    for (int run = 0; run < runs; ++run) {
        {
            BareWindow bare;
            bareOpen.push_back(timeMs([&] { bare.edit.setPlainText(text); }));
        }
        {
            // The change handling alone, on a fresh editor: the first text
            // is in the wrong font, so it formats and rewrites it.
            Window window;
            firstSet.push_back(timeMs([&] { window.box.setText(text); }));
            nextSet.push_back(timeMs([&] { window.box.setText(other); }));
        }
        {
            MainWindow main;
            firstOpen.push_back(timeMs([&] { main.open(textPath); }));
            nextOpen.push_back(timeMs([&] { main.open(otherPath); }));
        }
    }
    const double bareMs = median(bareOpen);
    report("bare widget setPlainText", bareMs);
    report("frmMain OpenFile, first file", median(firstOpen));
    report("frmMain OpenFile, next file", median(nextOpen));
    report("setText + change handling, fresh editor", median(firstSet));
    report("setText + change handling, font in place", median(nextSet));
    reportRatio("OpenFile first / bare", median(firstOpen), bareMs);
    reportRatio("OpenFile next / bare", median(nextOpen), bareMs);
    reportRatio("setText fresh editor / bare", median(firstSet), bareMs);
    reportRatio("setText font in place / bare", median(nextSet), bareMs);

    MainWindow main;
    main.open(textPath);
    RichTextBox &box = main.window.visibleEditor();

    std::vector<double> reads;
    for (int run = 0; run < runs; ++run)
        reads.push_back(timeMs([&] {
            const QString read = box.Text();
            if (read != text)
                std::printf("  Text differs from the file\n");
        }));
    report("read Text", median(reads));

    std::vector<double> lengths;
    for (int run = 0; run < runs; ++run)
        lengths.push_back(timeMs([&] {
            for (int i = 0; i < 1000; ++i)
                (void)box.textLength();
        }) / 1000);
    report("textLength", median(lengths));

    std::vector<double> ours, bareFind;
    qint64 ourSum = 0, bareSum = 0;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(findWalkMs(box, ourSum));
        bareFind.push_back(bareFindWalkMs(box.widget()->document(), bareSum));
    }
    report("10,000 Find walking the document", median(ours));
    report("10,000 QTextDocument::find walking the document", median(bareFind));
    reportRatio("Find walk / bare", median(ours), median(bareFind));
    if (ourSum <= bareSum)
        std::printf("  (CR LF positions should exceed widget positions)\n");

    std::vector<double> selStarts;
    for (int run = 0; run < runs; ++run)
        selStarts.push_back(timeMs([&] {
            for (int i = 0; i < 1000; ++i) {
                box.setSelStart(qint32(qint64(i) * text.size() / 1000));
                (void)box.SelStart();
            }
        }) / 1000);
    report("setSelStart + SelStart", median(selStarts));

    std::vector<double> fontReads;
    box.setSelStart(0);
    box.setSelLength(box.textLength());
    for (int run = 0; run < runs; ++run)
        fontReads.push_back(timeMs([&] {
            (void)box.SelFontName();
            (void)box.SelFontSize();
        }));
    report("SelFontName + SelFontSize, all selected", median(fontReads));

    // One typed character at the end, with the main window's change
    // handling connected: from the key event to its handling, and then to
    // the repaint.
    box.SetFocus();
    std::vector<double> keys, painted;
    for (int run = 0; run < std::max(runs, 9); ++run) {
        box.setSelStart(box.textLength());
        QApplication::processEvents();
        keys.push_back(timeMs([&] { QTest::keyClick(box.widget(), Qt::Key_X); }));
        painted.push_back(keys.back() + timeMs([] { QApplication::processEvents(); }));
    }
    if (!box.Text().endsWith(QLatin1String("xxxxxxxxx")))
        std::printf("  typed characters missing\n");
    report("typed character at the end: handled", median(keys));
    report("typed character at the end: handled and painted", median(painted));
}

// Lines of the given length (words and blanks) until the text holds at
// least the given number of bytes, each line ended by CR LF.
QString linesOf(qsizetype lineLength, qsizetype bytes)
{
    static const char *const words[] = {"ab", "cd", "the", "paper", "margin", "word"};
    const qsizetype lines = bytes / (lineLength + 2) + 1;
    QString line;
    for (int i = 0; line.size() < lineLength; ++i) {
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += QLatin1String(words[i % std::size(words)]);
    }
    line.truncate(lineLength);
    line += QLatin1String("\r\n");
    return line.repeated(lines);
}

// The process's resident memory in MiB, from /proc/self/status, once the
// heap has given back what earlier runs freed.
double residentMiB()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

struct LineShape
{
    const char *name;
    qsizetype lineLength;
    qsizetype bytes;
};

// Opening a text of many short lines and one of long lines, and Select
// All, Delete and Undo on it, in the main window and in the bare widget,
// side by side in alternating runs. Memory is what the open added to the
// process's resident size.
void benchLineShapes(int runs, const QString &folder)
{
    const LineShape shapes[] = {
        {"3 million lines of 2 characters", 2, 12 << 20},
        {"10 MB in lines of 1000 characters", 1000, 10 << 20},
    };
    for (const LineShape &shape : shapes) {
        const QString text = linesOf(shape.lineLength, shape.bytes);
        const QString path = folder + QStringLiteral("/shape.txt");
        writeFile(path, text);
        std::printf("%s: %lld characters, %lld lines\n", shape.name, qlonglong(text.size()),
                    qlonglong(text.count(QLatin1Char('\n'))));
        std::vector<double> bareOpen, ourOpen, bareMiB, ourMiB, bareDelete, ourDelete, bareUndo,
            ourUndo;
        for (int run = 0; run < runs; ++run) {
            {
                BareWindow bare;
                const double before = residentMiB();
                bareOpen.push_back(timeMs([&] {
                    bare.edit.setPlainText(text);
                    QApplication::processEvents();
                }));
                bareMiB.push_back(residentMiB() - before);
                bare.edit.setFocus();
                bare.edit.selectAll();
                bareDelete.push_back(timeMs([&] {
                    QTest::keyClick(&bare.edit, Qt::Key_Delete);
                    QApplication::processEvents();
                }));
                bareUndo.push_back(timeMs([&] {
                    QTest::keyClick(&bare.edit, Qt::Key_Z, Qt::ControlModifier);
                    QApplication::processEvents();
                }));
                if (bare.edit.document()->characterCount() != text.size() - text.count(QLatin1Char('\n')) + 1)
                    std::printf("  bare widget: Undo did not bring the text back\n");
            }
            {
                MainWindow main;
                const double before = residentMiB();
                ourOpen.push_back(timeMs([&] {
                    main.open(path);
                    QApplication::processEvents();
                }));
                ourMiB.push_back(residentMiB() - before);
                RichTextBox &box = main.window.visibleEditor();
                main.window.mnuEditSelAll_Click();
                ourDelete.push_back(timeMs([&] {
                    QTest::keyClick(box.widget(), Qt::Key_Delete);
                    QApplication::processEvents();
                }));
                ourUndo.push_back(timeMs([&] {
                    QTest::keyClick(box.widget(), Qt::Key_Z, Qt::ControlModifier);
                    QApplication::processEvents();
                }));
                if (box.textLength() != text.size())
                    std::printf("  main window: Undo did not bring the text back\n");
            }
        }
        const auto row = [](const char *what, const std::vector<double> &ours,
                            const std::vector<double> &bare, const char *unit) {
            std::printf("  %-16s ours min %9.1f median %9.1f  bare min %9.1f median %9.1f %s"
                        "  (%.2fx)\n",
                        what, *std::min_element(ours.begin(), ours.end()), median(ours),
                        *std::min_element(bare.begin(), bare.end()), median(bare), unit,
                        median(ours) / median(bare));
        };
        row("open", ourOpen, bareOpen, "ms");
        row("open, memory", ourMiB, bareMiB, "MiB");
        row("delete all", ourDelete, bareDelete, "ms");
        row("undo", ourUndo, bareUndo, "ms");
    }
}

// The main window with recovery copies kept and without, side by side, on
// the same document, in turn. Every event the window handles is timed: a
// typed character is its key event and whatever runs in the event loop
// after it, a copy taken by the keeper's timer included.
void benchRecovery(qsizetype bytes, int runs, const QString &folder)
{
    const QString textPath = folder + QStringLiteral("/recovery.txt");
    writeFile(textPath, makeDocument(bytes, 3));
    const QString state = folder + QStringLiteral("/state");
    constexpr int burstKeys = 200;
    // A fast typist's pace, long enough for three copies.
    constexpr int paceMs = 50;
    constexpr int pacedKeys = 3 * RecoveryKeeper::delayMs / paceMs + 20;
    std::printf("recovery copies on a document of %lld characters, %d runs each, in turn\n",
                qlonglong(bytes), runs);

    std::vector<double> burst[2], paced[2], takes, openedTakes, wholeTakes;
    for (int run = 0; run < runs; ++run) {
        for (int step = 0; step < 2; ++step) {
            const int on = (run + step) % 2;   // the order changes every run
            MainWindow main(std::nullopt, on ? state : QString());
            main.open(textPath);
            RichTextBox &box = main.window.visibleEditor();
            box.SetFocus();
            box.setSelStart(box.textLength());
            QApplication::processEvents();
            const auto key = [&] {
                return timeMs([&] {
                    QTest::keyClick(box.widget(), Qt::Key_X);
                    QApplication::processEvents();
                });
            };
            std::vector<double> keys;
            for (int i = 0; i < burstKeys; ++i)
                keys.push_back(key());
            burst[on].push_back(median(keys));
            double busy = 0;
            for (int i = 0; i < pacedKeys; ++i) {
                busy += key();
                QThread::msleep(paceMs);   // no events run meanwhile: all are timed
            }
            paced[on].push_back(busy / pacedKeys);
            if (on) {
                // The edits since the last copy; the first copy after a
                // file is opened again; the whole text, which the copy
                // after Word Wrap switches the editor takes.
                RecoveryKeeper &keeper = *main.window.recovery();
                const auto typedAndTaken = [&](QWidget *widget, std::vector<double> &into) {
                    keeper.waitUntilWritten();
                    QTest::keyClick(widget, Qt::Key_X);
                    into.push_back(timeMs([&] { keeper.takeCopyNow(); }));
                    keeper.waitUntilWritten();
                };
                typedAndTaken(box.widget(), takes);
                main.open(textPath);
                typedAndTaken(box.widget(), openedTakes);
                main.window.mnuFormatWrap_Click();
                typedAndTaken(main.window.visibleEditor().widget(), wholeTakes);
                main.window.mnuFormatWrap_Click();   // the stored setting as it was
                keeper.waitUntilWritten();
            }
        }
    }
    const auto row = [](const char *what, const std::vector<double> &on,
                        const std::vector<double> &off) {
        std::printf("  %-40s on  min %8.4f  median %8.4f ms\n", what,
                    *std::min_element(on.begin(), on.end()), median(on));
        std::printf("  %-40s off min %8.4f  median %8.4f ms\n", what,
                    *std::min_element(off.begin(), off.end()), median(off));
        std::vector<double> ratios;
        for (size_t i = 0; i < on.size(); ++i)
            ratios.push_back(on[i] / off[i]);
        std::printf("  %-40s on/off min %.3fx  median %.3fx\n", what,
                    *std::min_element(ratios.begin(), ratios.end()), median(ratios));
    };
    row("typed character, in a burst", burst[1], burst[0]);
    row("typed character, 20 a second", paced[1], paced[0]);
    const auto taken = [](const char *what, const std::vector<double> &ms) {
        std::printf("  %-40s min %8.3f  median %8.3f ms\n", what,
                    *std::min_element(ms.begin(), ms.end()), median(ms));
    };
    std::printf("  the window's thread's part of a copy:\n");
    taken("the edits of a few seconds", takes);
    taken("the first after opening a file", openedTakes);
    taken("the whole text (after Word Wrap)", wholeTakes);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = runsOption(app.arguments(), 5);

    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    settingsIn(folder);

    if (app.arguments().contains(QStringLiteral("--recovery"))) {
        benchRecovery(10 << 20, runs, folder.path());
        return 0;
    }
    std::printf("medians of %d runs\n", runs);
    if (app.arguments().contains(QStringLiteral("--line-shapes"))) {
        benchLineShapes(runs, folder.path());
        return 0;
    }
    benchSize(1 << 20, runs, folder.path());
    benchSize(10 << 20, runs, folder.path());
    benchRecovery(10 << 20, runs, folder.path());
    return 0;
}
