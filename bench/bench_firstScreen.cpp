// SPDX-License-Identifier: GPL-3.0-or-later
// A large file from the start of the program to its first screen, beside
// the bare widget loading the same file. Run on a display (xvfb-run, xcb)
// or with QT_QPA_PLATFORM=offscreen:
//
//   bench_firstScreen [--runs N] [--sizes 1,10,100]
//
// For each size in MiB (default 1, 10 and 100) a text of 68-character
// lines with CR LF; in turn, N times (default 5):
//  - the main window started on the file (Load with it on the command
//    line), on scripted dialogs;
//  - the bare widget in a window of the same size: the file read and
//    decoded as UTF-8, setPlainText, the window shown first.
// Times from the start: the window exposed (mapped), the editor's first
// paint with text in it, and the whole text in place (the load returned).
// Prints the minimum and the median of each, and the load average.

#include "bench/benchWindows.h"

#include <QFile>
#include <QPaintEvent>
#include <QTextDocument>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

using namespace benchWindows;

// First moments after start, noted from the application's events.
class Moments : public QObject
{
public:
    QElapsedTimer clock;
    QWidget *viewport = nullptr;
    double exposed = -1;
    double drawn = -1;

    void start(QWidget *view)
    {
        viewport = view;
        exposed = drawn = -1;
        clock.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!clock.isValid())
            return false;
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (event->type() == QEvent::Expose && exposed < 0) {
            if (auto *window = qobject_cast<QWindow *>(watched); window && window->isExposed())
                exposed = now;
        }
        if (event->type() == QEvent::Paint && drawn < 0 && watched == viewport && viewport
            && viewport->isVisible()) {
            const auto *edit = qobject_cast<QPlainTextEdit *>(viewport->parentWidget());
            if (edit && edit->document()->characterCount() > 1)
                drawn = now;
        }
        return false;
    }
};

// Runs events until the text is drawn; false after a minute without.
bool untilDrawn(const Moments &moments)
{
    QElapsedTimer deadline;
    deadline.start();
    while (moments.drawn < 0 && deadline.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return moments.drawn >= 0;
}

struct Times
{
    std::vector<double> exposed, drawn, loaded;
};

void printRow(const char *who, const char *what, const std::vector<double> &ms)
{
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %-12s %-30s min %9.1f ms   median %9.1f ms\n", who, what, sorted.front(),
                median(ms));
}

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?\n");
}

QByteArray makeText(qsizetype bytes)
{
    static const char *const words[] = {"the", "quick", "brown", "fox", "jumps", "over",
                                        "lazy", "dog", "spelling", "editor", "window",
                                        "letter", "paper", "margin", "word", "page"};
    QByteArray text;
    text.reserve(bytes + 80);
    quint32 seed = 1;
    while (text.size() < bytes) {
        QByteArray line;
        while (line.size() < 68) {
            seed = seed * 1103515245u + 12345u;
            if (!line.isEmpty())
                line += ' ';
            line += words[(seed >> 16) % std::size(words)];
        }
        line.truncate(68);
        text += line + "\r\n";
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = runsOption(args, 5);
    QList<int> sizes{1, 10, 100};
    const qsizetype at = args.indexOf(QStringLiteral("--sizes"));
    if (at >= 0 && at + 1 < args.size()) {
        sizes.clear();
        for (const QString &part : args.at(at + 1).split(QLatin1Char(',')))
            sizes << part.toInt();
    }

    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    settingsIn(folder);
    Moments moments;
    app.installEventFilter(&moments);

    std::printf("load average before: %s", loadAverage().constData());
    std::printf("platform %s, %d runs in turn\n", qPrintable(QGuiApplication::platformName()), runs);

    for (const int mib : sizes) {
        const QString path = folder.filePath(QStringLiteral("text-%1.txt").arg(mib));
        {
            QFile out(path);
            const QByteArray text = makeText(qsizetype(mib) << 20);
            if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
                return 2;
        }
        Times ours, bare;
        for (int run = 0; run < runs; ++run) {
            {
                ScriptedPrompter prompter{Answer::Cancel};
                ScriptedCommonDialog dialog;
                ScriptedUrlOpener urls;
                ScriptedPrinter printer;
                auto window = std::make_unique<frmMain>(Platform{prompter, dialog, urls, printer});
                moments.start(window->visibleEditor().widget()->viewport());
                if (!window->Load(path))
                    return 2;
                ours.loaded.push_back(double(moments.clock.nsecsElapsed()) / 1e6);
                if (!untilDrawn(moments))
                    return 3;
                ours.exposed.push_back(moments.exposed);
                ours.drawn.push_back(moments.drawn);
            }
            QApplication::processEvents();
            {
                QWidget top;
                top.resize(800, 600);
                QPlainTextEdit edit(&top);
                edit.setGeometry(0, 0, 800, 600);
                edit.setFont(QFont(QStringLiteral("Courier"), 10));
                moments.start(edit.viewport());
                top.show();
                QFile in(path);
                if (!in.open(QIODevice::ReadOnly))
                    return 2;
                edit.setPlainText(QString::fromUtf8(in.readAll()));
                bare.loaded.push_back(double(moments.clock.nsecsElapsed()) / 1e6);
                if (!untilDrawn(moments))
                    return 3;
                bare.exposed.push_back(moments.exposed);
                bare.drawn.push_back(moments.drawn);
            }
            QApplication::processEvents();
        }
        std::printf("%d MiB\n", mib);
        printRow("Penwick", "window exposed", ours.exposed);
        printRow("Penwick", "first screen drawn", ours.drawn);
        printRow("Penwick", "whole text in place", ours.loaded);
        printRow("bare widget", "window exposed", bare.exposed);
        printRow("bare widget", "first screen drawn", bare.drawn);
        printRow("bare widget", "whole text in place", bare.loaded);
        std::printf("  first screen, Penwick / bare widget, medians: %.2f\n",
                    median(ours.drawn) / median(bare.drawn));
    }
    std::printf("load average after: %s", loadAverage().constData());
    return 0;
}
