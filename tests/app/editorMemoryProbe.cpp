// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one command of the editor under a memory limit and prints each
// message the user would be shown, then "still running" and whether the
// document stayed as it was. The document and the dictionary are prepared
// first; the limit is then set a given number of MiB above what the
// process has mapped, so that the command's own allocations run out. The
// tests run it as a child, which a memory limit can safely be set on.
//
//   editorMemoryProbe MIB open FILE          Open FILE over a small document
//   editorMemoryProbe MIB save FILE OUT      Save As OUT, FILE's text open
//   editorMemoryProbe MIB check FOLDER       the first Check Spelling
//   editorMemoryProbe MIB add FOLDER         AddWord after a first check
//   editorMemoryProbe MIB wrap FILE          Word Wrap, FILE's text open

#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"
#include "spell/WrongWordList.h"
#include "spell/frmSpelling.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

namespace {

// The process's mapped size in bytes, from /proc/self/status.
rlim_t mappedBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').first().toULongLong()) * 1024;
    }
    return 0;
}

// The hard limit stays open, so that the soft one can be lifted again.
bool limitMemory(rlim_t bytes)
{
    const rlimit limit{bytes, RLIM_INFINITY};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

ScriptedCommonDialog::Outcome chosen(const QString &path)
{
    ScriptedCommonDialog::Outcome outcome;
    outcome.accepted = true;
    outcome.FileName = path;
    return outcome;
}

void print(const char *text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const rlim_t headroomMiB = args[1].toULongLong();
    const QString command = args[2];

    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    {
        // Marks off: the engine then starts at the first Check Spelling,
        // the path under test, not with the window.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Penwick"),
                        QStringLiteral("Penwick"));
        store.setValue(QStringLiteral("lfCheckAsYouType"), QStringLiteral("0"));
    }
    ScriptedPrompter prompter{Answer::No};
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    frmMain window(Platform{prompter, dialog, urls, printer});
    // Before Load, so that nothing reaches the dictionary beside the test
    // program.
    window.setDictionaryFolder(args[3]);
    if (!window.Load(QString()))
        return 2;
    RichTextBox &editor = window.visibleEditor();

    frmSpelling *spelling = nullptr;
    if (command == QLatin1String("open")) {
        editor.setText(QStringLiteral("The document before."));
        dialog.outcomes.append(chosen(args[3]));
    } else if (command == QLatin1String("save") && args.size() == 5) {
        if (!window.OpenFile(args[3]))
            return 2;
        dialog.outcomes.append(chosen(args[4]));
    } else if (command == QLatin1String("wrap")) {
        if (!window.OpenFile(args[3]))
            return 2;
    } else if (command == QLatin1String("check")) {
        editor.setText(QStringLiteral("A wrng word."));
    } else if (command == QLatin1String("add")) {
        editor.setText(QStringLiteral("A wrng word."));
        window.mnuSpellCheck_Check->trigger();
        spelling = qobject_cast<frmSpelling *>(window.frmSpelling.data());
        if (!spelling || spelling->lstWrong->count() == 0)
            return 2;
        spelling->lstWrong->setCurrentRow(0);
    } else {
        return 2;
    }
    prompter.asked.clear();
    const QString before = editor.Text();

    const rlim_t mapped = mappedBytes();
    if (mapped == 0 || !limitMemory(mapped + (headroomMiB << 20)))
        return 2;
    std::fprintf(stderr, "address space limited to %llu MiB\n",
                 static_cast<unsigned long long>((mapped >> 20) + headroomMiB));
    if (command == QLatin1String("open"))
        window.mnuFileOpt(20)->trigger();
    else if (command == QLatin1String("save"))
        window.mnuFileOpt(30)->trigger();
    else if (command == QLatin1String("check"))
        window.mnuSpellCheck_Check->trigger();
    else if (command == QLatin1String("wrap"))
        window.mnuFormatWrap->trigger();
    else
        spelling->cmdAdd->click();

    if (!limitMemory(RLIM_INFINITY))
        return 2;
    for (const Question &question : std::as_const(prompter.asked))
        print((question.title + QStringLiteral(": ") + question.text).toUtf8().constData());
    print("still running");
    print(window.visibleEditor().Text() == before ? "document unchanged" : "document changed");
    if (command == QLatin1String("wrap"))
        print(&window.visibleEditor() == &editor ? "wrap unchanged" : "wrap switched");
    // With the memory back, the first entry's suggestions are what they
    // would have been without the limit.
    spelling = qobject_cast<frmSpelling *>(window.frmSpelling.data());
    if (spelling && spelling->lstWrong->count() > 0) {
        spelling->lstWrong->setCurrentRow(0);
        spelling->lstWrong_Click();
        QStringList suggestions;
        for (int row = 0; row < spelling->lstSug->count(); ++row)
            suggestions << spelling->lstSug->item(row)->text();
        print(("suggestions for " + spelling->lstWrong->text(0) + ": "
               + suggestions.join(QStringLiteral(" "))).toUtf8().constData());
    }
    return 0;
}
