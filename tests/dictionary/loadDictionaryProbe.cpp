// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the dictionary named on its command line as the editor's start does
// and prints each message the user would be shown, then "still running".
// The tests run it under a memory limit, which the test process itself
// could not safely live under.

#include "dictionary/mdSpellcheck.h"
#include "platform/Prompter.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    Dictionary dict;
    dict.codec = std::make_unique<clsHuffman>();
    dict.compressed = true;
    dict.separator = QByteArrayLiteral("\r\n");
    dict.path = QString::fromLocal8Bit(argv[1]);
    ScriptedPrompter prompter;
    LoadDictionary(dict, prompter);
    for (const Question &question : std::as_const(prompter.asked))
        std::printf("%s\n", question.text.toUtf8().constData());
    std::printf("still running\n");
    return 0;
}
