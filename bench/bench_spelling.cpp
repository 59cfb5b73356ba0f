// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of spell checking in the editor. Run with QT_QPA_PLATFORM=offscreen
// from the build's bin folder (it uses the Dictionary.db and penwick-spell
// beside it):
//
//   bench_spelling [--runs N] [--text FILE]
//
// On the 10 MB English text (the licences and the GNU info manuals, as
// bench_check uses) and on its first megabyte, or on FILE:
//  - Check Spelling from the command to the report box, beside the engine
//    alone (checkText on the same text, in turn with the command) and
//    `penwick-spell check` on the same file (the whole process); the same
//    after an edit (a blank typed at the end, lines pasted in the middle),
//    after which the editor's text is mended from the copy it keeps; the
//    memory the editor holds beside it;
//  - one Replace in the Spelling dialog, for an entry near the start and
//    for one whose only occurrence is on the last line (both texts end with
//    a line of two such words);
//  - selecting an entry (its suggestions and finding it in the document)
//    with a dictionary of the largest wamerican list.
// Prints the minimum and the median of N runs (default 5).

#include "app/frmMain.h"
#include "bench/benchInputs.h"
#include "dictionary/Dictionary.h"
#include "spell/DocumentCheck.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"
#include "spell/SpellingEntries.h"
#include "spell/WrongWordList.h"
#include "spell/frmSpelling.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Figures
{
    double min = 0, median = 0;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

void print(const char *label, Figures f)
{
    std::printf("  %-52s min %9.2f ms   median %9.2f ms\n", label, f.min, f.median);
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A line of /proc/self/status in MiB.
double statusMiB(const char *field)
{
    const QByteArray status = benchInputs::readAll(QStringLiteral("/proc/self/status"));
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Notes when the report box comes up and answers it.
class TimingPrompter : public Prompter
{
public:
    Answer ask(const Question &question) override
    {
        if (timer.isValid() && reportAt < 0)
            reportAt = elapsedMs(timer);
        asked.append(question);
        return Answer::OK;
    }
    QElapsedTimer timer;
    double reportAt = -1;
    QList<Question> asked;
};

struct Editor
{
    TimingPrompter prompter;
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    std::unique_ptr<frmMain> window;

    Editor(const QString &dictionaryFolder, const QString &document)
    {
        window = std::make_unique<frmMain>(Platform{prompter, dialog, urls, printer});
        window->setDictionaryFolder(dictionaryFolder);
        window->Load(QString());
        window->OpenFile(document);
        window->InitializeEngine();
        prompter.asked.clear();
        QApplication::processEvents();
    }

    frmSpelling *spelling() const { return qobject_cast<frmSpelling *>(window->frmSpelling.data()); }

    // Check Spelling from the menu; the time until the report box.
    double check()
    {
        prompter.reportAt = -1;
        prompter.timer.start();
        window->mnuSpellCheck_Check->trigger();
        const double ms = prompter.reportAt;
        prompter.timer.invalidate();
        // What the command left to the pool (the entries listed before) is
        // done before anything else is timed.
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
        return ms;
    }
};

double runTool(const QString &tool, const QString &dictionary, const QString &file)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(tool, {QStringLiteral("check"), QStringLiteral("--dictionary"), dictionary, file});
    process.waitForFinished(-1);
    return elapsedMs(timer);
}

// Rows of wrong-word entries, from the start or the end of the list; with
// a dictionary, only those that have a suggestion.
std::vector<int> wordRows(frmSpelling &d, Dictionary *dict, int count, bool fromEnd)
{
    std::vector<int> rows;
    const int n = d.lstWrong->count();
    for (int k = 0; k < n && int(rows.size()) < count; ++k) {
        const int row = fromEnd ? n - 1 - k : k;
        const QString entry = d.lstWrong->text(row);
        if (entryKind(entry) == EntryKind::WrongWord
            && (!dict || !entrySuggestions(entry, *dict).isEmpty()))
            rows.push_back(row);
    }
    return rows;
}

// Wrong words found only on the last line of the texts, for a Replace that
// searches the whole document.
const QStringList lastLineWords = {QStringLiteral("Helo"), QStringLiteral("Wrnng")};

// The row of a wrong-word entry with a suggestion: one of the first, or one
// of lastLineWords; -1 when there is none left.
int replaceRow(frmSpelling &d, Dictionary &dict, bool late)
{
    if (late) {
        for (const QString &word : lastLineWords) {
            const int row = d.lstWrong->findRow(word);
            if (row >= 0)
                return row;
        }
        return -1;
    }
    const std::vector<int> rows = wordRows(d, &dict, 1, false);
    return rows.empty() ? -1 : rows.front();
}

void benchReplace(Editor &editor, int runs, bool late)
{
    frmSpelling &d = *editor.spelling();
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        const int row = replaceRow(d, editor.window->dictionary(), late);
        if (row < 0)
            break;
        d.lstWrong->setCurrentRow(row);
        d.lstSug->setCurrentRow(0);
        QElapsedTimer timer;
        timer.start();
        d.cmdReplace->click();
        ms.push_back(elapsedMs(timer));
        QApplication::processEvents();
    }
    if (!ms.empty())
        print(late ? "Replace, a word on the last line" : "Replace, a word near the start",
              figures(ms));
}

void benchSelect(Editor &editor, int runs)
{
    frmSpelling &d = *editor.spelling();
    // The first selection after the start is timed on its own: it would
    // group the dictionary's words, had the start not done it.
    const std::vector<int> rows = wordRows(d, nullptr, runs + 1, false);
    if (rows.empty())
        return;
    QElapsedTimer timer;
    timer.start();
    d.lstWrong->setCurrentRow(rows.front());
    std::printf("  %-52s     %9.2f ms\n", "first selection after the start", elapsedMs(timer));
    std::vector<double> ms;
    for (size_t i = 1; i < rows.size(); ++i) {
        timer.start();
        d.lstWrong->setCurrentRow(rows[i]);
        ms.push_back(elapsedMs(timer));
        QApplication::processEvents();
    }
    if (!ms.empty())
        print("selecting an entry (suggestions + find)", figures(ms));
    // Found only on the last line: the search goes through the document.
    ms.clear();
    for (int run = 0; run < runs; ++run) {
        for (const QString &word : lastLineWords) {
            const int row = d.lstWrong->findRow(word);
            if (row < 0)
                continue;
            editor.window->visibleEditor().setSelStart(0);
            timer.start();
            d.lstWrong->setCurrentRow(row);
            ms.push_back(elapsedMs(timer));
            d.lstWrong->setCurrentRow(-1);
            QApplication::processEvents();
        }
    }
    if (!ms.empty())
        print("selecting a word of the last line", figures(ms));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 5;
    QString textPath;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--text"))
            textPath = args[i + 1];
    }
    const QString bin = QCoreApplication::applicationDirPath();
    const QString tool = bin + QStringLiteral("/penwick-spell");
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));

    const QByteArray large = textPath.isEmpty() ? benchInputs::licencesAndManuals()
                                                : benchInputs::readAll(textPath);
    const QByteArray lastLine = "\r\n" + lastLineWords.join(QLatin1Char(' ')).toLatin1() + "\r\n";
    const struct { const char *name; QByteArray bytes; } texts[] = {
        {"10 MB", large + lastLine}, {"1 MB", large.left(1024 * 1024) + lastLine}};

    for (const auto &t : texts) {
        const QString file = dir.filePath(QStringLiteral("text-%1.txt").arg(t.bytes.size()));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(t.bytes) != t.bytes.size())
            return 2;
        out.close();

        std::vector<double> toolMs;
        for (int run = 0; run < runs; ++run)
            toolMs.push_back(runTool(tool, bin + QStringLiteral("/Dictionary.db"), file));

        const double rssBefore = statusMiB("VmRSS:");
        Editor editor(bin, file);
        const double rssOpened = statusMiB("VmRSS:");
        // The engine alone on the same text, read once beforehand, in turn
        // with the command.
        const QString documentText = editor.window->visibleEditor().Text();
        std::vector<double> checkMs, engineMs;
        double rssFirstCheck = 0;
        qint64 engineEntries = 0;
        const auto engineAlone = [&] {
            QElapsedTimer timer;
            timer.start();
            const CheckResult alone = checkText(documentText, editor.window->dictionary());
            const double ms = elapsedMs(timer);
            engineEntries = alone.entries.size();
            return ms;
        };
        for (int run = 0; run < runs; ++run) {
            checkMs.push_back(editor.check());
            if (run == 0)
                rssFirstCheck = statusMiB("VmRSS:");
            engineMs.push_back(engineAlone());
        }
        const double rssChecked = statusMiB("VmRSS:");
        frmSpelling &d = *editor.spelling();
        const QStringList entries = [&] {
            QStringList e;
            for (int i = 0; i < d.lstWrong->count(); ++i)
                e << d.lstWrong->text(i);
            return e;
        }();

        // Once the document has changed, the command reads the text out of
        // the editor again: a blank typed at the end, then the command, in
        // turn with the engine alone.
        RichTextBox &box = editor.window->visibleEditor();
        std::vector<double> textMs, editedMs, engineEditedMs;
        for (int run = 0; run < runs; ++run) {
            box.setSelStart(box.textLength());
            box.setSelText(QStringLiteral(" "));
            QElapsedTimer timer;
            timer.start();
            const QString text = box.Text();
            textMs.push_back(elapsedMs(timer));
            box.setSelStart(box.textLength());
            box.setSelText(QStringLiteral(" "));
            editedMs.push_back(editor.check());
            engineEditedMs.push_back(engineAlone());
        }
        // A paste of several lines in the middle, then the command.
        const QString pasted = QStringLiteral("the lines\r\nof a paste\r\nin the middle\r\n");
        std::vector<double> pastedMs, enginePastedMs;
        for (int run = 0; run < runs; ++run) {
            box.setSelStart(box.textLength() / 2);
            box.setSelText(pasted);
            pastedMs.push_back(editor.check());
            enginePastedMs.push_back(engineAlone());
        }

        std::printf("%s text, %lld entries\n", t.name, static_cast<long long>(entries.size()));
        if (engineEntries != entries.size())
            std::printf("  the engine alone found %lld entries\n", static_cast<long long>(engineEntries));
        const Figures toolF = figures(toolMs), checkF = figures(checkMs);
        const Figures engineF = figures(engineMs), editedF = figures(editedMs);
        print("penwick-spell check (whole process)", toolF);
        print("Check Spelling, command to report box", checkF);
        print("the engine alone (checkText) on the same text", engineF);
        std::printf("  command / engine alone: min %.2f, median %.2f\n", checkF.min / engineF.min,
                    checkF.median / engineF.median);
        const Figures engineEditedF = figures(engineEditedMs);
        print("Check Spelling after a blank typed at the end", editedF);
        print("  of which reading the editor's Text() after an edit", figures(textMs));
        print("the engine alone, in turn with those", engineEditedF);
        std::printf("  command after an edit / engine alone: min %.2f, median %.2f\n",
                    editedF.min / engineEditedF.min, editedF.median / engineEditedF.median);
        const Figures pastedF = figures(pastedMs), enginePastedF = figures(enginePastedMs);
        print("Check Spelling after lines pasted in the middle", pastedF);
        print("the engine alone, in turn with those", enginePastedF);
        std::printf("  command after a paste / engine alone: min %.2f, median %.2f\n",
                    pastedF.min / enginePastedF.min, pastedF.median / enginePastedF.median);
        std::printf("  memory: %.0f MiB after start-up and open, +%.0f MiB after the first check, "
                    "+%.0f MiB after all (VmHWM %.0f MiB; before %.0f)\n",
                    rssOpened, rssFirstCheck - rssOpened, rssChecked - rssOpened,
                    statusMiB("VmHWM:"), rssBefore);
        benchReplace(editor, runs, false);
        benchReplace(editor, runs, true);
    }

    // The largest list, built as the tool builds a dictionary.
    const QString largeFolder = dir.filePath(QStringLiteral("large"));
    QDir().mkpath(largeFolder);
    const int built = QProcess::execute(tool, {QStringLiteral("dict"), QStringLiteral("build"),
                                               QStringLiteral("--lowercase"),
                                               QStringLiteral("/usr/share/dict/american-english-insane"),
                                               largeFolder + QStringLiteral("/Dictionary.db")});
    if (built != 0) {
        std::printf("no dictionary of the largest list (is wamerican-insane installed?)\n");
        return 0;
    }
    for (const auto &t : texts) {
        const QString file = dir.filePath(QStringLiteral("text-%1.txt").arg(t.bytes.size()));
        Editor editor(largeFolder, file);
        editor.check();
        std::printf("largest list (%d words), %s text\n", editor.window->dictionary().lastIndex + 1,
                    t.name);
        benchSelect(editor, runs * 4);
    }
    return 0;
}
