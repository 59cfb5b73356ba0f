// SPDX-License-Identifier: GPL-3.0-or-later
// Find Next and Replace All of the main window on the 10 MB English text
// (CR LF), word wrap on and off, beside the bare widget doing the same work.
// Run with QT_QPA_PLATFORM=offscreen.
//
//   bench_search [--runs N]
//
// Prints medians in milliseconds, the ratios to the bare widget, and the
// memory Replace All takes.

#include "bench/benchInputs.h"
#include "bench/benchWindows.h"
#include "search/ReplaceAll.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>


namespace {

using namespace benchWindows;

// Times the main window's search commands against plain Qt widgets holding the same text. main()
// writes one CR LF text to a temporary file and calls benchWrap() once per wrap mode, which opens
// the file in the main window and puts the same string in a bare widget. The timing helpers each
// run one batch of searches and return its milliseconds; benchWrap() gathers these per run and
// hands the medians to report() and reportRatio(). Replace All is also held to the text that
// replaceAll() gives, and a difference ends the program with code 2.
constexpr int findCalls = 10000;

// Kilobytes of /proc/self/status: VmRSS now, VmHWM the peak since the last
// resetPeak().
long statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// On Linux, writing 5 to clear_refs sets VmHWM back to the present resident size. Where the file
// cannot be opened nothing is reset, and VmHWM still holds an earlier peak.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

void report(const QString &what, double ms)
{
    std::printf("  %-64s %10.3f ms\n", qPrintable(what), ms);
}

// Above 1 the editor is slower than the bare widget: 30 ms against 20 ms prints 1.50x.
void reportRatio(const QString &what, double ours, double bare)
{
    std::printf("  %-64s %10.2fx\n", qPrintable(what), ours / bare);
}

QString englishCrLf()
{
    QString text = QString::fromUtf8(benchInputs::englishText());
    // CR LF must be folded before the lone CR. In the other order "a\r\nb" would become "a\n\nb"
    // and end up with two line breaks instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// The widget's own Find Next: find from the selection, wrap to the start.
template <class What>
double bareFindNextMs(QPlainTextEdit &edit, const What &what, QTextDocument::FindFlags flags,
                      qint64 &sum)
{
    // Moving to the start stays outside the timed part, so every run walks the same hits. The find
    // below selects its hit and scrolls to it, and the next one goes on from that selection, so
    // this time includes more than the search.
    edit.moveCursor(QTextCursor::Start);
    return timeMs([&] {
        for (int i = 0; i < findCalls; ++i) {
            if (!edit.find(what, flags)) {
                edit.moveCursor(QTextCursor::Start);
                edit.find(what, flags);
            }
            sum += edit.textCursor().selectionStart();
        }
    });
}

// The editor's Find alone, without selecting: each search from just after
// the previous hit, wrapping at the end.
double platformFindMs(const RichTextBox &box, const QString &what, int options, qint64 &sum)
{
    return timeMs([&] {
        qint32 from = 0;
        for (int i = 0; i < findCalls; ++i) {
            qint32 at = box.Find(what, from, options);
            if (at < 0)
                at = box.Find(what, 0, options);
            sum += at;
            // A hit at 10 makes the next search start at 11. With no occurrence at all, at is
            // still -1 after the wrap and from goes back to 0.
            from = at + 1;
        }
    });
}

// Searches the document without touching the widget's cursor, so selecting and scrolling are left
// out; it is the counterpart of platformFindMs().
template <class What>
double bareDocumentFindMs(const QTextDocument *doc, const What &what,
                          QTextDocument::FindFlags flags, qint64 &sum)
{
    return timeMs([&] {
        int from = 0;
        for (int i = 0; i < findCalls; ++i) {
            QTextCursor hit = doc->find(what, from, flags);
            if (hit.isNull())
                hit = doc->find(what, 0, flags);
            sum += hit.selectionStart();
            from = hit.selectionStart() + 1;
        }
    });
}

double findNextMs(frmMain &window, const QString &what, qint16 options, qint64 &sum)
{
    RichTextBox &box = window.visibleEditor();
    // Puts the selection back to the start before the clock runs, since the previous run left it
    // at its last hit.
    box.setSelStart(0);
    return timeMs([&] {
        for (int i = 0; i < findCalls; ++i) {
            window.CallFind(what, options);
            sum += box.SelStart();
        }
    });
}

void benchWrap(bool wrap, int runs, const QString &text, const QString &path)
{
    std::printf("word wrap %s\n", wrap ? "on" : "off");
    MainWindow main(wrap);
    main.open(path);
    BareWindow bare(wrap);
    bare.edit.setPlainText(text);
    // Lets the events posted by opening and filling the windows run now, so that they do not fall
    // into the first timing.
    QApplication::processEvents();

    // Find Next (F3), 10,000 times from the start of the document.
    struct Walk
    {
        QString label;
        QString what;
        qint16 options;
        // The bare widget's search for the same occurrences: the text
        // itself, or a pattern where a line break is an end or start of line.
        QString bareText;
        // Used when bareText is empty. QTextDocument holds a CR LF as one block break and matches
        // a pattern block by block, so "e\r\n" is searched as "e$" and "\r\nthe" as "^the".
        QRegularExpression bareLines;
    };
    const QRegularExpression::PatternOption anyCase = QRegularExpression::CaseInsensitiveOption;
    const Walk walks[] = {
        {QStringLiteral("\"and\", whole words"), QStringLiteral("and"), 2, QStringLiteral("and"), {}},
        {QStringLiteral("\"e\" CR LF"), QStringLiteral("e\r\n"), 0, {},
         QRegularExpression(QStringLiteral("e$"), anyCase)},
        {QStringLiteral("CR LF \"the\""), QStringLiteral("\r\nthe"), 0, {},
         QRegularExpression(QStringLiteral("^the"), anyCase)},
    };
    for (const Walk &walk : walks) {
        // Only the whole-words bit, 2, is carried over. No walk asks for match case, and without
        // FindCaseSensitively the bare search ignores case as well. A walk with another option
        // needs its flag added here, or the two sides would look for different things.
        const QTextDocument::FindFlags flags =
            walk.options & 2 ? QTextDocument::FindWholeWords : QTextDocument::FindFlags();
        std::vector<double> ours, theirs, ourFind, bareFind;
        qint64 ourSum = 0, bareSum = 0;
        const QTextDocument *doc = bare.edit.document();
        // The four timings take turns within a run, so a slow spell of the machine tends to touch
        // both sides of a ratio.
        for (int run = 0; run < runs; ++run) {
            ours.push_back(findNextMs(main.window, walk.what, walk.options, ourSum));
            ourFind.push_back(
                platformFindMs(main.window.visibleEditor(), walk.what, walk.options, ourSum));
            if (walk.bareText.isEmpty()) {
                theirs.push_back(bareFindNextMs(bare.edit, walk.bareLines, flags, bareSum));
                bareFind.push_back(bareDocumentFindMs(doc, walk.bareLines, flags, bareSum));
            } else {
                theirs.push_back(bareFindNextMs(bare.edit, walk.bareText, flags, bareSum));
                bareFind.push_back(bareDocumentFindMs(doc, walk.bareText, flags, bareSum));
            }
        }
        const QString bareName = walk.bareText.isEmpty()
                                     ? QStringLiteral("pattern ") + walk.bareLines.pattern()
                                     : walk.label;
        // The labels spell out 10,000 by hand and have to change together with findCalls.
        report(QStringLiteral("10,000 Find Next ") + walk.label, median(ours));
        report(QStringLiteral("10,000 bare widget find ") + bareName, median(theirs));
        reportRatio(QStringLiteral("Find Next / bare, ") + walk.label, median(ours), median(theirs));
        report(QStringLiteral("10,000 editor Find ") + walk.label, median(ourFind));
        report(QStringLiteral("10,000 QTextDocument::find ") + bareName, median(bareFind));
        reportRatio(QStringLiteral("editor Find / QTextDocument::find, ") + walk.label,
                    median(ourFind), median(bareFind));
    }

    // Replace All of "er" by "ER", match case: 100,876 occurrences.
    const QString what = QStringLiteral("er");
    const QString with = QStringLiteral("ER");
    // Serves twice: as the text the bare widget is filled with, and as the result expected of the
    // main window. The 4 is the same match case option that CallReplace gets below.
    const QString replaced = replaceAll(text, 0, what, with, 4).text;
    std::printf("  Replace All: %lld occurrences\n", qlonglong(text.count(what)));
    std::vector<double> theirs;
    for (int run = 0; run < runs; ++run) {
        // A new window for each run, so setPlainText always fills an empty widget; building the
        // window is not timed.
        BareWindow plain(wrap);
        theirs.push_back(timeMs([&] { plain.edit.setPlainText(replaced); }));
    }
    report(QStringLiteral("bare widget setPlainText of the replaced text"), median(theirs));
    // From the start, and from the middle, where it wraps round.
    for (const qint32 start : {qint32(0), qint32(text.size() / 2)}) {
        const QString from = start == 0 ? QStringLiteral("from the start")
                                        : QStringLiteral("from the middle");
        std::vector<double> ours, undo;
        // Each run overwrites these, so the memory printed is that of the last run, not a median.
        long peakKb = 0, heldKb = 0;
        for (int run = 0; run < runs; ++run) {
            // Opening the file again gives each run the original text, whatever the previous
            // replacement and undo left behind.
            main.open(path);
            main.window.visibleEditor().setSelStart(start);
            QApplication::processEvents();
            // Read after the document is open and its events have run, and just before the peak is
            // reset, so the differences below count what the command adds rather than the document
            // itself.
            const long before = statusKb("VmRSS:");
            resetPeak();
            ours.push_back(timeMs([&] { main.window.CallReplace(what, with, 4, true); }));
            // With 300,000 KiB before and a peak of 420,000, this gives 120,000. Both figures are
            // taken before the comparison and the undo, whose own memory would otherwise be
            // counted.
            peakKb = statusKb("VmHWM:") - before;
            heldKb = statusKb("VmRSS:") - before;
            if (main.window.visibleEditor().Text() != replaced) {
                std::fprintf(stderr, "Replace All gave another text\n");
                std::exit(2);
            }
            undo.push_back(timeMs([&] { main.window.visibleEditor().widget()->undo(); }));
            if (main.window.visibleEditor().textLength() != text.size()) {
                std::fprintf(stderr, "Undo did not restore the text\n");
                std::exit(2);
            }
        }
        report(QStringLiteral("Replace All ") + from, median(ours));
        reportRatio(QStringLiteral("Replace All ") + from + QStringLiteral(" / bare"), median(ours),
                    median(theirs));
        report(QStringLiteral("Undo of the Replace All ") + from, median(undo));
        std::printf("  %-64s %10ld KiB\n",
                    qPrintable(QStringLiteral("peak memory above the open document, ") + from), peakKb);
        std::printf("  %-64s %10ld KiB\n",
                    qPrintable(QStringLiteral("memory still held after it, ") + from), heldKb);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = runsOption(app.arguments(), 3);

    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    // Has to come before the windows are built: setPath affects only QSettings objects created
    // after it. User settings in INI format then live in the temporary folder and do not mix with
    // the real ones.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       folder.filePath(QStringLiteral("config")));

    const QString text = englishCrLf();
    const QString path = folder.filePath(QStringLiteral("english.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return 2;
    // Closing writes out what QFile still buffers, so that the main window opens the complete
    // text.
    file.close();
    std::printf("medians of %d runs; English text: %lld characters, %lld lines\n", runs,
                qlonglong(text.size()), qlonglong(text.count(QLatin1Char('\n'))));
    benchWrap(true, runs, text, path);
    benchWrap(false, runs, text, path);
    return 0;
}
