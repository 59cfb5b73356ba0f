// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/CommandLine.h"
#include "cli/fileKind.h"
#include "cli/standardOutput.h"
#include "huffman/clsHuffman.h"
#include "platform/RuntimeError.h"

#include <cstdio>

namespace {

// Converts one file to or from an HE3 container. he3Command checks the arguments, prints the usage
// text or runs the codec, and turns a thrown RuntimeError into one line on standard error and
// status 2.
const char he3Usage[] =
    "Usage: penwick-spell he3 encode IN OUT\n"
    "       penwick-spell he3 decode IN OUT\n"
    "\n"
    "encode  writes the HE3 container of file IN to OUT: compressed (HE3), or\n"
    "        stored (HE0) when the data has fewer than two distinct bytes.\n"
    "decode  writes the data of the HE3 or HE0 container IN to OUT; a damaged\n"
    "        container or a wrong checksum is an error and writes nothing.\n"
    "\n"
    "IN and OUT may be the same path: the file is then converted in place.\n"
    "OUT is replaced whole through a temporary file beside it, so a failure\n"
    "leaves it as it was. Success prints nothing and exits with 0; a failure\n"
    "prints SOURCE: DESCRIPTION on standard error and exits with 2.\n";

} // namespace

int he3Command(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    const bool parsed = parseCommandArguments(parser, args);
    const QStringList paths = parser.positionalArguments();
    // Help counts only when it stands alone: "he3 --help" prints to standard output and returns 0,
    // while "he3 --help encode" falls through to the usage error below.
    if (parsed && parser.isSet(help) && paths.isEmpty()) {
        writeOut(he3Usage);
        return 0;
    }
    const bool encode = !paths.isEmpty() && paths[0] == QLatin1String("encode");
    const bool decode = !paths.isEmpty() && paths[0] == QLatin1String("decode");
    // Three positional arguments are needed: the word encode or decode, then IN and OUT as
    // paths[1] and paths[2].
    if (!parsed || parser.isSet(help) || paths.size() != 3 || !(encode || decode)) {
        std::fputs(he3Usage, stderr);
        return 2;
    }
    clsHuffman codec;
    try {
        if (encode)
            codec.EncodeFile(paths[1], paths[2]);
        else
            codec.DecodeFile(paths[1], paths[2]);
    } catch (const RuntimeError &error) {
        const QString message = error.Source + QStringLiteral(": ") + error.Description;
        // The codec's message gains a note when IN is a folder or some other non-regular file.
        std::fprintf(stderr, "%s\n", qPrintable(withFileKind(message, paths[1])));
        return 2;
    }
    return 0;
}
