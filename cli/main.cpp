// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"
#include "cli/commands.h"
#include "cli/standardOutput.h"

#include "platform/RuntimeError.h"
#include "spell/IspellPipe.h"

#include <QCoreApplication>
#include <QStringList>

#include <new>
#include <optional>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

const char usage[] =
    "Usage: penwick-spell COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  he3 encode IN OUT      encode file IN into the HE3 container OUT\n"
    "  he3 decode IN OUT      decode the HE3 container IN into OUT\n"
    "                         (IN and OUT may be the same path)\n"
    "  check [--prose] [--dictionary FILE] [--json] [--report] FILE...\n"
    "                         check the spelling of text files (- for standard\n"
    "                         input): the entries go to standard output, the\n"
    "                         report to standard error (--report: to standard\n"
    "                         output, after the entries; --prose: the words the\n"
    "                         marks as you type would mark)\n"
    "  suggest [--near|--dialog] [--dictionary FILE] [--json] WORD...\n"
    "                         list suggestions for each word (--near: the words\n"
    "                         a few edits away, likeliest first, at most eight;\n"
    "                         --dialog: those, then the others of the Spelling\n"
    "                         dialog)\n"
    "  dict build [--lowercase] WORDLIST OUT\n"
    "                         make an HE3 dictionary from a plain word list\n"
    "  dict dump FILE         print the word list of a dictionary\n"
    "  dict add FILE WORD     add a word to a dictionary\n"
    "  -a [--dictionary FILE], pipe [--dictionary FILE]\n"
    "                         answer lines of text on standard input as ispell's\n"
    "                         pipe mode does, for editors that run ispell\n"
    "  -l [--dictionary FILE] list the wrong words of standard input, one a line\n"
    "  --version              print the program's version\n"
    "\n"
    "Exit status: 0 on success, 1 when check or suggest found wrong words,\n"
    "2 on an error (the message goes to standard error).\n";

} // namespace

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // A short run whose memory is new to it pays for every page it touches
    // first, a few microseconds each here. Large blocks from the heap
    // instead of mappings of their own, kept when freed, let the dictionary
    // reuse the pages of the file it was decoded from and of the decoder's
    // scratch space: a fifth fewer page faults at start.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
    // On Linux no application object: the tool needs none of its services
    // (the program's folder comes from /proc), and making one costs about
    // two milliseconds, a third of a short run.
    std::optional<QCoreApplication> app;
#ifndef Q_OS_LINUX
    app.emplace(argc, argv);
#endif
    QStringList args;
    QList<QByteArray> raw;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
        raw << QByteArray(argv[i]);
    }
    if (args.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    // The program's own options, when no command word comes first.
    const QStringList commands{QStringLiteral("he3"), QStringLiteral("check"), QStringLiteral("suggest"),
                               QStringLiteral("dict"), QStringLiteral("pipe"), QStringLiteral("-a"),
                               QStringLiteral("-l")};
    if (!commands.contains(args[0])) {
        QCommandLineParser parser;
        const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
        const QCommandLineOption version(QStringLiteral("version"));
        // What clients of ispell's pipe run to learn its version.
        const QCommandLineOption ispellVersion(QStringList{QStringLiteral("v"), QStringLiteral("vv")});
        parser.addOptions({help, version, ispellVersion});
        if (!parseCommandArguments(parser, args) || parser.optionNames().size() != 1
            || !parser.positionalArguments().isEmpty()) {
            std::fprintf(stderr, "penwick-spell: unknown command '%s'\n%s", qPrintable(args[0]), usage);
            return 2;
        }
        if (parser.isSet(help))
            writeOut(usage);
        else if (parser.isSet(version))
            writeOut("penwick-spell " PENWICK_VERSION "\n");
        else
            writeOut(IspellPipe::banner(QStringLiteral(PENWICK_VERSION)).toUtf8());
        return finishOutput(0);
    }
    const QString command = args.takeFirst();
    // A failure to allocate, on this thread or passed on from the
    // dictionary's loader, is an error like any other, not an abort.
    try {
        if (command == QLatin1String("he3"))
            return finishOutput(he3Command(args));
        if (command == QLatin1String("check"))
            return finishOutput(checkCommand(args));
        if (command == QLatin1String("suggest"))
            return finishOutput(suggestCommand(args));
        if (command == QLatin1String("dict"))
            return finishOutput(dictCommand(args, raw.mid(1)));
        if (command == QLatin1String("pipe") || command == QLatin1String("-a"))
            return finishOutput(pipeCommand(args));
        if (command == QLatin1String("-l"))
            return finishOutput(listCommand(args));
    } catch (const std::bad_alloc &) {
        const RuntimeError error = outOfMemoryError();
        std::fprintf(stderr, "%s: %s\n", qPrintable(error.Source), qPrintable(error.Description));
        return 2;
    }
    std::fprintf(stderr, "penwick-spell: unknown command '%s'\n%s", qPrintable(command), usage);
    return 2;
}
