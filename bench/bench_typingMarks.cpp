// SPDX-License-Identifier: GPL-3.0-or-later
// The editor with wrong words marked as the user types, beside the same
// editor with the marks off. Run with QT_QPA_PLATFORM=offscreen from the
// build's bin folder (it uses the Dictionary.db beside it):
//
//   bench_typingMarks [--runs N] [--text FILE]
//
// On the 10 MB English text (the licences and the GNU info manuals, as
// bench_check uses), or on FILE, with the engine running:
//  - opening the file, until it is shown with its marks;
//  - a typed character, handled and painted with its marks: at the end of
//    the text, and inside a word in the middle of the screen (a new token
//    classified at every key);
//  - scrolling a page down, painted with its marks.
// Prints the medians of N runs (default 5) and the ratios of on to off.

#include "bench/benchInputs.h"
#include "bench/benchWindows.h"

#include "settings/CheckAsYouType.h"
#include "spell/TypingCheck.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

using namespace benchWindows;

// The main window with the engine running and the marks on or off.
struct Editor
{
    std::unique_ptr<MainWindow> main;
    frmMain &window;

    Editor(const QString &dictionaryFolder, bool marks)
        : main((writeCheckAsYouType(marks), std::make_unique<MainWindow>())), window(main->window)
    {
        window.setDictionaryFolder(dictionaryFolder);
        window.InitializeEngine();
        if (window.engineInitialized != 1 || !main->prompter.asked.isEmpty()) {
            std::fprintf(stderr, "the spell engine did not start\n");
            std::exit(2);
        }
        QApplication::processEvents();
    }

    RichTextBox &box() { return window.visibleEditor(); }
    int marks() { return int(window.typingCheck().marks(box()).size()); }
};

// Pending events run (the marks found), then the editor painted at once:
// a requested update may wait for the window system's next frame.
void shown(RichTextBox &box)
{
    QApplication::processEvents();
    box.widget()->viewport()->repaint();
}

void report(const char *what, double ms)
{
    std::printf("  %-60s %10.3f ms\n", what, ms);
}

struct Figures
{
    std::vector<double> open, typedAtEnd, typedInWord, scroll;
    int marksShown = 0;
};

void measure(const QString &folder, const QString &path, bool marks, int runs, Figures &figures)
{
    for (int run = 0; run < runs; ++run) {
        Editor editor(folder, marks);
        figures.open.push_back(timeMs([&] {
            editor.window.OpenFile(path);
            shown(editor.box());
        }));
        RichTextBox &box = editor.box();
        figures.marksShown = editor.marks();

        // Typed at the end of the text.
        box.SetFocus();
        box.setSelStart(box.textLength());
        QApplication::processEvents();
        for (int key = 0; key < 9; ++key) {
            figures.typedAtEnd.push_back(timeMs([&] {
                QTest::keyClick(box.widget(), Qt::Key_X);
                shown(box);
            }));
        }

        // Typed into a word in the middle of the screen, a page into the text.
        QScrollBar *bar = box.widget()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        const QRect screen = box.widget()->viewport()->rect();
        QTextCursor middle = box.widget()->cursorForPosition(screen.center());
        box.widget()->setTextCursor(middle);
        QApplication::processEvents();
        for (int key = 0; key < 9; ++key) {
            figures.typedInWord.push_back(timeMs([&] {
                QTest::keyClick(box.widget(), Qt::Key_Q);
                shown(box);
            }));
        }

        // A page down at a time, from the top.
        bar->setValue(0);
        QApplication::processEvents();
        for (int page = 0; page < 20; ++page) {
            figures.scroll.push_back(timeMs([&] {
                bar->setValue(bar->value() + bar->pageStep());
                shown(box);
            }));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int runs = runsOption(arguments, 5);
    const qsizetype textAt = arguments.indexOf(QStringLiteral("--text"));
    const QString bin = QCoreApplication::applicationDirPath();
    if (!QFileInfo::exists(bin + QStringLiteral("/Dictionary.db"))) {
        std::fprintf(stderr, "no Dictionary.db beside the benchmark\n");
        return 2;
    }

    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    settingsIn(folder);
    QString path;
    if (textAt >= 0 && textAt + 1 < arguments.size()) {
        path = arguments.at(textAt + 1);
    } else {
        path = folder.filePath(QStringLiteral("english.txt"));
        QFile file(path);
        const QByteArray text = benchInputs::licencesAndManuals();
        if (text.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write the text\n");
            return 2;
        }
    }
    std::printf("%s, %lld bytes; medians of %d runs\n", qPrintable(path),
                qlonglong(QFileInfo(path).size()), runs);

    Figures off, on;
    measure(bin, path, false, runs, off);
    measure(bin, path, true, runs, on);
    if (off.marksShown != 0 || on.marksShown == 0)
        std::printf("  marks shown: %d off, %d on\n", off.marksShown, on.marksShown);

    const struct { const char *what; std::vector<double> Figures::*figure; } rows[] = {
        {"OpenFile until shown", &Figures::open},
        {"typed character at the end: handled and painted", &Figures::typedAtEnd},
        {"typed character inside a word on screen: handled and painted", &Figures::typedInWord},
        {"a page down: scrolled and painted", &Figures::scroll},
    };
    for (const auto &row : rows) {
        std::printf("%s\n", row.what);
        const double offMs = median(off.*row.figure);
        const double onMs = median(on.*row.figure);
        report("marks off", offMs);
        report("marks on", onMs);
        std::printf("  %-60s %10.2fx\n", "on / off", onMs / offMs);
    }
    std::printf("marks on the first screen: %d\n", on.marksShown);
    return 0;
}
