// SPDX-License-Identifier: GPL-3.0-or-later
// A large file from the start of the program to its first screen, beside
// the bare widget loading the same file. Run on a display (xvfb-run, xcb)
// or with QT_QPA_PLATFORM=offscreen:
//
//   bench_firstScreen [--runs N] [--sizes 1,10,100] [--pieces]
//
// For each size in MiB (default 1, 10 and 100) a text of 68-character
// lines with CR LF; in turn, N times (default 5):
//  - the main window started on the file (Load with it on the command
//    line), on scripted dialogs;
//  - the bare widget in a window of the same size: the file read and
//    decoded as UTF-8, setPlainText, the window shown first.
// Times from the start: the window exposed (mapped), the editor's first
// paint with text in it, and the whole text in place (for the main window,
// the last piece of a text that arrives in pieces; for the bare widget, the
// load returned).
// Prints the minimum and the median of each, and the load average.
//
// --pieces measures the floor instead, on the bare widget alone: the whole
// text through setPlainText beside a first piece through setPlainText and
// the rest appended in pieces of a million characters from the event loop
// (the undo history off, the document's signals held), and the file's read
// and decoding on their own.

#include "bench/benchWindows.h"

#include "app/DocumentCodec.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>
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

// The widget alone in a window of the main window's size, its moments
// watched from before it shows.
struct BareWidget
{
    explicit BareWidget(Moments &moments)
    {
        top.resize(800, 600);
        edit.setGeometry(0, 0, 800, 600);
        edit.setFont(QFont(QStringLiteral("Courier"), 10));
        moments.start(edit.viewport());
        top.show();
    }
    QWidget top;
    QPlainTextEdit edit{&top};
};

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

// The end of the first piece at or after length: just after a line break.
qsizetype pieceEnd(const QString &text, qsizetype from, qsizetype length)
{
    if (from + length >= text.size())
        return text.size();
    const qsizetype at = text.indexOf(QLatin1Char('\n'), from + length);
    return at < 0 ? text.size() : at + 1;
}

// The bare widget given text in pieces; returns when the last is in.
void loadInPieces(QPlainTextEdit &edit, const QString &text, qsizetype first, qsizetype piece)
{
    qsizetype at = pieceEnd(text, 0, first);
    edit.setPlainText(text.left(at));
    QTextDocument *doc = edit.document();
    doc->setUndoRedoEnabled(false);
    bool done = at >= text.size();
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qsizetype end = pieceEnd(text, at, piece);
        {
            const QSignalBlocker blocker(doc);
            QTextCursor cursor(doc);
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(QStringView(text).mid(at, end - at).toString());
        }
        at = end;
        if (at >= text.size()) {
            done = true;
            timer.stop();
        }
    });
    if (!done)
        timer.start();
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents);
    doc->setUndoRedoEnabled(true);
}

int floorInPieces(const QString &folderPath, const QList<int> &sizes, int runs, Moments &moments)
{
    for (const int mib : sizes) {
        const QString path = folderPath + QStringLiteral("/pieces-%1.txt").arg(mib);
        {
            QFile out(path);
            const QByteArray text = makeText(qsizetype(mib) << 20);
            if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
                return 2;
        }
        Times whole, pieces;
        std::vector<double> readDecode;
        for (int run = 0; run < runs; ++run) {
            for (const bool inPieces : {false, true}) {
                BareWidget window(moments);
                QPlainTextEdit &edit = window.edit;
                QByteArray bytes;
                QString reason;
                if (!readWholeFile(path, bytes, reason))
                    return 2;
                const QString text = decodeDocument(bytes).text;
                bytes = QByteArray();
                if (!inPieces)
                    readDecode.push_back(double(moments.clock.nsecsElapsed()) / 1e6);
                Times &times = inPieces ? pieces : whole;
                if (inPieces)
                    loadInPieces(edit, text, 128 << 10, 1 << 20);
                else
                    edit.setPlainText(text);
                times.loaded.push_back(double(moments.clock.nsecsElapsed()) / 1e6);
                if (!untilDrawn(moments))
                    return 3;
                times.exposed.push_back(moments.exposed);
                times.drawn.push_back(moments.drawn);
                if (edit.document()->characterCount() != text.size() + 1 - text.count(u'\r'))
                    return 4;
            }
            QApplication::processEvents();
        }
        std::printf("%d MiB, bare widget\n", mib);
        printRow("read+decode", "file to text", readDecode);
        printRow("whole", "first screen drawn", whole.drawn);
        printRow("whole", "whole text in place", whole.loaded);
        printRow("pieces", "first screen drawn", pieces.drawn);
        printRow("pieces", "whole text in place", pieces.loaded);
        std::printf("  whole text in place, pieces / whole, medians: %.2f\n",
                    median(pieces.loaded) / median(whole.loaded));
    }
    return 0;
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

    if (args.contains(QStringLiteral("--pieces"))) {
        const int failed = floorInPieces(folder.path(), sizes, runs, moments);
        std::printf("load average after: %s", loadAverage().constData());
        return failed;
    }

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
                if (!untilDrawn(moments))
                    return 3;
                // One turn of the event loop at a time: the moment the last
                // piece is in, to a piece's time.
                const RichTextBox &editor = window->visibleEditor();
                while (editor.loading())
                    QApplication::processEvents();
                ours.loaded.push_back(double(moments.clock.nsecsElapsed()) / 1e6);
                if (editor.textLength() != qint32(QFileInfo(path).size()))
                    return 4;
                ours.exposed.push_back(moments.exposed);
                ours.drawn.push_back(moments.drawn);
            }
            QApplication::processEvents();
            {
                BareWidget window(moments);
                QPlainTextEdit &edit = window.edit;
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
        std::printf("  whole text in place, Penwick / bare widget, medians: %.2f\n",
                    median(ours.loaded) / median(bare.loaded));
    }
    std::printf("load average after: %s", loadAverage().constData());
    return 0;
}
