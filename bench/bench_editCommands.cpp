// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the Edit and Format menus' commands on the main window with a
// 10 MB document, beside the bare widget's setPlainText of the same text
// (Set Font writes the whole text too; Time/Date inserts its stamp). Run with
// QT_QPA_PLATFORM=offscreen.
//
//   bench_editCommands [--runs N]
//
// Prints medians in milliseconds and the ratios to the bare widget.

#include "app/frmMain.h"
#include "benchInputs.h"
#include "bench/benchWindows.h"
#include "edit/TimeDate.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace benchWindows;

// Bytes of prose asked for, 10 * 1024 * 1024 = 10485760, before main rewrites the line breaks.
constexpr qsizetype documentBytes = 10 * 1024 * 1024;

void report(const char *what, double ms)
{
    std::printf("  %-44s %10.1f ms\n", what, ms);
}

// Both times are in the same unit, so the quotient is a plain factor: 100 ms against 40 ms prints
// 2.50x.
void reportRatio(const char *what, double ours, double bare)
{
    std::printf("  %-44s %10.2fx\n", what, ours / bare);
}

// Ends the whole program with status 2, so no medians are printed from a run in which a command
// did not do its work.
void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(2);
}

// Until the queued keys have been handled and the window painted again.
void runEvents()
{
    // The second pass takes up what the handlers of the first one posted, such as a repaint that a
    // key caused.
    QApplication::processEvents();
    QApplication::processEvents();
}

// The main window on scripted dialogs, started, shown and active, with the
// document opened as Open would.
struct CommandWindow
{
    ScriptedPrompter prompter{Answer::No};
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    // A fixed time keeps the Time/Date stamp the same length in every run; main counts on 17
    // characters.
    ScriptedClock clock{QTime(21, 5, 32), QDate(2005, 7, 14)};
    // Declared last, because members are built in this order and destroyed in reverse: what the
    // window is given exists before it and outlives it.
    frmMain window{Platform{prompter, dialog, urls, printer}};

    explicit CommandWindow(const QString &path)
    {
        if (!window.Load(path))
            fail("the main window did not start");
        window.clock = &clock;
        window.activateWindow();
        // Keys go to the focus widget of the active window, so no command is timed before this
        // holds.
        if (!QTest::qWaitForWindowActive(&window))
            fail("the main window did not become active");
        runEvents();
    }
    RichTextBox &editor() { return window.visibleEditor(); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Never below 1, so each vector below gets a value and median has no empty one to index.
    const int runs = runsOption(app.arguments(), 5);

    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    // Has to come before the first CommandWindow, whose Load would otherwise use the user's
    // settings.
    settingsIn(folder);

    // English prose with CR LF line breaks, as a document is kept.
    QString text = QString::fromUtf8(benchInputs::englishText(documentBytes));
    // Down to LF first, then up to CR LF: the second step alone would turn an existing CR LF into
    // CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString path = folder.filePath(QStringLiteral("document.txt"));
    {
        // The inner block closes the file, which flushes it before a window opens it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            fail("cannot write the document");
    }
    std::printf("medians of %d runs; document: %lld characters, %lld lines\n", runs,
                qlonglong(text.size()), qlonglong(text.count(QLatin1Char('\n'))));

    std::vector<double> bare, timeDate, setFont, cancelFont, selectAll, cut, paste;
    for (int run = 0; run < runs; ++run) {
        {
            QWidget top;
            QPlainTextEdit edit(&top);
            top.resize(800, 600);
            edit.setGeometry(0, 0, 800, 600);
            top.show();
            runEvents();
            // No events run inside the timed call, so a repaint left in the queue is not counted.
            bare.push_back(timeMs([&] { edit.setPlainText(text); }));
        }

        // A fresh window each run; the commands below build on one another, so their order
        // matters.
        CommandWindow main(path);
        RichTextBox &editor = main.editor();
        if (editor.textLength() != text.size())
            fail("the document did not open whole");

        editor.setSelStart(editor.textLength() / 2);
        timeDate.push_back(timeMs([&] { main.window.mnuEditTime->trigger(); }));
        if (editor.textLength() != text.size() + 17)
            fail("Time/Date did not insert its stamp");

        ScriptedCommonDialog::Outcome font;
        font.accepted = true;
        // Differs from the run before, so the font is new even if settings carry over in the
        // shared folder: run 0 takes Liberation Mono, run 1 DejaVu Sans Mono.
        font.FontName = run % 2 ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("Liberation Mono");
        font.FontSize = 11;
        font.FontBold = true;
        main.dialog.outcomes.append(font);
        setFont.push_back(timeMs([&] { main.window.mnuFormatFont->trigger(); }));
        if (editor.Font().Name != font.FontName)
            fail("Set Font did not apply the font");
        // The single queued outcome was meant for the trigger above; this one has no accepted font
        // waiting.
        cancelFont.push_back(timeMs([&] { main.window.mnuFormatFont->trigger(); }));

        selectAll.push_back(timeMs([&] {
            main.window.mnuEditSelAll->trigger();
            runEvents();
        }));
        if (editor.SelLength() != editor.textLength())
            fail("Select All did not select the whole text");

        // Works on the selection Select All just made. The events run inside the timing, since the
        // key's handling is part of the figure.
        cut.push_back(timeMs([&] {
            main.window.mnuEditClip(10)->trigger();
            runEvents();
        }));
        // The clipboard is checked too, because Paste below depends on it.
        if (editor.textLength() != 0 || QGuiApplication::clipboard()->text().isEmpty())
            fail("Cut did not take the whole text");

        paste.push_back(timeMs([&] {
            main.window.mnuEditClip(30)->trigger();
            runEvents();
        }));
        // The stamp was cut along with the text, so the length is again the original plus 17.
        if (editor.textLength() != text.size() + 17)
            fail("Paste did not bring the whole text back");
    }

    const double bareMs = median(bare);
    report("bare widget setPlainText", bareMs);
    report("Time/Date", median(timeDate));
    report("Set Font, a new font chosen", median(setFont));
    report("Set Font, cancelled", median(cancelFont));
    report("Select All (with the repaint)", median(selectAll));
    report("Cut of the whole text (key handled)", median(cut));
    report("Paste of the whole text (key handled)", median(paste));
    reportRatio("Time/Date / bare", median(timeDate), bareMs);
    reportRatio("Set Font / bare", median(setFont), bareMs);
    reportRatio("Set Font cancelled / bare", median(cancelFont), bareMs);
    return 0;
}
