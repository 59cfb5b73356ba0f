// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/CommandLine.h"
#include "cli/DictionaryFile.h"
#include "cli/standardOutput.h"

#include "app/DocumentCodec.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/CodePage.h"
#include "platform/RuntimeError.h"
#include "spell/IspellPipe.h"
#include "spell/NearSuggestions.h"
#include "spell/PlainRules.h"
#include "spell/Abbreviations.h"
#include "spell/ProseWords.h"

#include <cstdio>

namespace {

// Which words the pipe calls wrong: those the marks as you type mark, as
// check --prose lists them, token by token (the capital and article
// entries need neighbours a client does not send). Every answer of the
// pipe goes through here. A token joined of pieces (dpkg-deb) gives its
// first wrong piece.
QString pipeWrongWord(const QString &token, Dictionary &dict)
{
    const QList<ProseWord> wrong =
        proseWrongWords(token, dict, Abbreviations::forDictionary(dict.path));
    return wrong.isEmpty() ? QString() : wrong.first().word;
}

// How a right token was accepted, for the pipe's "*", "+ ROOT" and "-":
// the dictionary's own word, through its stem, or as two joined words.
QString acceptedAs(const QString &token, Dictionary &dict)
{
    QString word = token;
    if (IsEmailOrWebpage(QString(word).remove(QStringLiteral("\r\n")))
        || ClassifyWord(word, dict) != WordClasses::validWord || word.size() < 2
        || word.compare(QLatin1String("o'clock"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("*");
    const auto found = [&](const QString &part) {
        return part.isEmpty() || FindWord(dict.words, dict.index, plainLookupBytes(part)) != -1;
    };
    if (found(word))
        return QStringLiteral("*");
    for (const QLatin1String ending : {QLatin1String("s"), QLatin1String("ally"), QLatin1String("ed")}) {
        if (word.endsWith(ending)) {
            const QString stem = word.chopped(ending.size());
            if (found(stem))
                return QStringLiteral("+ ") + stem;
            break;
        }
    }
    return QStringLiteral("-");
}

// Reads one line of standard input, without its line feed; false at the
// end of the input.
bool readLine(QByteArray &line)
{
    line.clear();
    int c;
    while ((c = std::getc(stdin)) != EOF) {
        if (c == '\n')
            return true;
        line.append(char(c));
    }
    return !line.isEmpty();
}

struct PipeSetUp
{
    Dictionary dict;
    int status = 0; // not 0: the exit status of a failed start
};

PipeSetUp startPipe(const QStringList &args, const char *command)
{
    QCommandLineParser parser;
    const QCommandLineOption dictionary({QStringLiteral("d"), QStringLiteral("dictionary")}, QString(),
                                        QStringLiteral("FILE"));
    // What clients of ispell pass and that means nothing here: -m (affix
    // information), -B and -C (joined words are judged by the check's own
    // rule).
    const QCommandLineOption ignored(QStringList{QStringLiteral("m"), QStringLiteral("B"), QStringLiteral("C")});
    parser.addOptions({dictionary, ignored});
    PipeSetUp setUp;
    if (!parseCommandArguments(parser, args) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "penwick-spell: wrong arguments for %s (see penwick-spell --help)\n", command);
        setUp.status = 2;
        return setUp;
    }
    setSpellLocale(QLocale::system());
    try {
        loadDictionary(setUp.dict, parser.value(dictionary));
    } catch (const RuntimeError &error) {
        std::fprintf(stderr, "%s\n", toAnsi(error.Source + QStringLiteral(": ") + error.Description).constData());
        setUp.status = 2;
    }
    return setUp;
}

IspellPipe makePipe(Dictionary &dict)
{
    IspellPipe::Services services;
    services.wrongWord = [&dict](const QString &token) { return pipeWrongWord(token, dict); };
    services.suggestions = [&dict](const QString &word) { return nearSuggestions(word, dict); };
    services.rightAs = [&dict](const QString &token) { return acceptedAs(token, dict); };
    services.save = [&dict](const QStringList &words) {
        try {
            for (const QString &word : words)
                appendDictionaryWord(*dict.codec, dict.path, dict.compressed, word);
        } catch (const RuntimeError &error) {
            std::fprintf(stderr, "%s\n", toAnsi(error.Source + QStringLiteral(": ") + error.Description).constData());
            return false;
        }
        return true;
    };
    return IspellPipe(services);
}

} // namespace

int pipeCommand(const QStringList &args)
{
    PipeSetUp setUp = startPipe(args, "-a");
    if (setUp.status != 0)
        return setUp.status;
    IspellPipe pipe = makePipe(setUp.dict);
    writeOut(toAnsi(IspellPipe::banner(QStringLiteral(PENWICK_VERSION))));
    std::fflush(stdout);
    QByteArray line;
    while (readLine(line)) {
        // A line that is not text in the system's code page is read as
        // Windows-1252 (as check reads a file) and answered in it, so the
        // words sent back are the bytes the client sent.
        const DecodedDocument decoded = decodeDocument(line);
        const QString answer = pipe.answer(decoded.text);
        if (!answer.isEmpty()) {
            if (!writeOut(encodeDocument(answer, decoded.encoding).bytes))
                break;
            // The client waits for each answer before it sends more.
            std::fflush(stdout);
        }
    }
    return 0;
}

int listCommand(const QStringList &args)
{
    PipeSetUp setUp = startPipe(args, "-l");
    if (setUp.status != 0)
        return setUp.status;
    IspellPipe pipe = makePipe(setUp.dict);
    QByteArray line;
    while (readLine(line)) {
        const DecodedDocument decoded = decodeDocument(line);
        if (!writeOut(encodeDocument(pipe.wrongWords(decoded.text), decoded.encoding).bytes))
            break;
    }
    return 0;
}
