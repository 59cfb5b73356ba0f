#include "cli/commands.h"
#include "cli/standardOutput.h"

#include "platform/RuntimeError.h"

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
    "  check [--prose] [--dictionary FILE] [--json] FILE\n"
    "                         check the spelling of a text file (--prose: the\n"
    "                         words the marks as you type would mark)\n"
    "  suggest [--near|--dialog] [--dictionary FILE] [--json] WORD...\n"
    "                         list suggestions for each word (--near: the words\n"
    "                         a few edits away, likeliest first, at most eight;\n"
    "                         --dialog: those, then the others of the Spelling\n"
    "                         dialog)\n"
    "  dict build [--lowercase] WORDLIST OUT\n"
    "                         make an HE3 dictionary from a plain word list\n"
    "  dict dump FILE         print the word list of a dictionary\n"
    "  dict add FILE WORD     add a word to a dictionary\n"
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
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        if (args.isEmpty()) {
            std::fputs(usage, stderr);
            return 2;
        }
        writeOut(usage);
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
    } catch (const std::bad_alloc &) {
        const RuntimeError error = outOfMemoryError();
        std::fprintf(stderr, "%s: %s\n", qPrintable(error.Source), qPrintable(error.Description));
        return 2;
    }
    std::fprintf(stderr, "penwick-spell: unknown command '%s'\n%s", qPrintable(command), usage);
    return 2;
}
