// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/CommandLine.h"
#include "cli/DictionaryFile.h"
#include "cli/fileKind.h"
#include "cli/streamingCheck.h"
#include "cli/standardOutput.h"

#include "app/DocumentCodec.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/CodePage.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFile.h"
#include "platform/Windows1252.h"
#include "spell/CheckEntries.h"
#include "spell/DocumentCheck.h"
#include "spell/NearSuggestions.h"
#include "spell/SpellingEntries.h"
#include "spell/Suggestions.h"
#include "spell/WordClassifier.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <limits>
#include <optional>

namespace {

// Runs the check, suggest and dict commands. Each entry point at the end hands its arguments to a
// parser, does the work with the helpers here and returns 0, 1 when wrong words were found, or 2
// for an error. check loads the dictionary on a second thread while it opens the first document,
// and suggest builds the word index on one while it searches; both collect that result before they
// classify words. Errors end up as one line on standard error through the fail overloads.
int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", toAnsi(message).constData());
    return 2;
}

// Puts the error in the SOURCE: DESCRIPTION form and returns 2, so a catch block can return the
// call directly.
int fail(const RuntimeError &error)
{
    return fail(error.Source + QStringLiteral(": ") + error.Description);
}

int usageError(const char *command)
{
    std::fprintf(stderr, "penwick-spell: wrong arguments for %s (see penwick-spell --help)\n",
                 command);
    return 2;
}

// The options of check, each in one place: a new one is a field here and
// an option in parseCheckOptions.
struct CheckOptions
{
    QString dictionary; // empty: the default file
    bool json = false;
    bool report = false; // the report on standard output, after the entries
    bool prose = false;  // the words the marks as you type would mark
    QStringList files;   // "-" for standard input
};

// Fills options only when it returns true. At least one file is required; "-" is a positional
// argument to the parser, so it satisfies that rule and arrives in files like a path.
bool parseCheckOptions(const QStringList &args, CheckOptions &options)
{
    QCommandLineParser parser;
    const QCommandLineOption dictionary(QStringLiteral("dictionary"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption report(QStringLiteral("report"));
    const QCommandLineOption prose(QStringLiteral("prose"));
    parser.addOptions({dictionary, json, report, prose});
    if (!parseCommandArguments(parser, args) || parser.positionalArguments().isEmpty())
        return false;
    options.dictionary = parser.value(dictionary);
    options.json = parser.isSet(json);
    options.report = parser.isSet(report);
    options.prose = parser.isSet(prose);
    options.files = parser.positionalArguments();
    return true;
}

struct SuggestOptions
{
    // Stays empty when the option is not given, which loadDictionary takes as the default file.
    QString dictionary;
    bool json = false;
    bool near = false;   // the right-click menu's list instead of the plain one
    bool dialog = false; // the Spelling dialog's list
    QStringList words;
};

// Like parseCheckOptions, but --near and --dialog exclude each other, so suggestCommand can test
// them in either order.
bool parseSuggestOptions(const QStringList &args, SuggestOptions &options)
{
    QCommandLineParser parser;
    const QCommandLineOption dictionary(QStringLiteral("dictionary"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption near(QStringLiteral("near"));
    const QCommandLineOption dialog(QStringLiteral("dialog"));
    parser.addOptions({dictionary, json, near, dialog});
    if (!parseCommandArguments(parser, args) || parser.positionalArguments().isEmpty()
        || (parser.isSet(near) && parser.isSet(dialog)))
        return false;
    options.dictionary = parser.value(dictionary);
    options.json = parser.isSet(json);
    options.near = parser.isSet(near);
    options.dialog = parser.isSet(dialog);
    options.words = parser.positionalArguments();
    return true;
}

// A JSON string literal of text.
QByteArray jsonString(const QString &text)
{
    // QJsonDocument writes arrays and objects, not a bare string, so the text goes into an array
    // of one and the brackets are cut off: ["a\"b"] becomes "a\"b", quotes and escapes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Rewrites the word list with CR LF after each word, encodes it and replaces OUT. That replacement
// is the last step, so a failure in reading, lower-casing or encoding returns before OUT is
// touched.
int buildDictionary(const QStringList &paths, bool lowercase)
{
    if (paths.size() != 2)
        return usageError("dict build");

    QByteArray list;
    QString reason;
    if (!readWholeFile(paths[0], list, reason))
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(paths[0], reason));

    // A list made on Windows is lower-cased as Windows-1252 and stays so.
    const DictionaryEncoding encoding = dictionaryEncodingOf(list);
    QByteArray text;
    // Each LF grows to CR LF. The extra eighth covers words of seven letters or more: 800 bytes of
    // seven-letter lines hold 100 words and come to 900. Shorter words merely make the buffer
    // grow.
    text.reserve(list.size() + list.size() / 8);
    QSet<QByteArray> seen;
    qsizetype from = 0;
    while (from < list.size()) {
        qsizetype end = from;
        while (end < list.size() && list[end] != '\n' && list[end] != '\r')
            ++end;
        QByteArray word = list.mid(from, end - from);
        // CR LF counts as one break, a lone CR or LF as one too. In "cat\r\ndog" the first word
        // ends at 3 and the next starts at 5. A last line without a break puts from one past the
        // size, which ends the loop.
        from = end + ((end + 1 < list.size() && list[end] == '\r' && list[end + 1] == '\n') ? 2 : 1);
        if (word.isEmpty())
            continue;
        // Lower-casing can turn two entries into one, as with Apple and apple, so this branch
        // drops repeats and keeps the first one's place. Without the option words go through byte
        // for byte, repeats included.
        if (lowercase) {
            // The bytes are decoded first so that toLower also reaches letters outside ASCII, then
            // written back in the encoding they were read in.
            const QString read = encoding == DictionaryEncoding::System ? fromAnsi(word)
                                                                         : decodeWindows1252(word);
            try {
                word = wordInDictionaryEncoding(read.toLower(), encoding, paths[0]);
            } catch (const RuntimeError &error) {
                return fail(error);
            }
            if (seen.contains(word))
                continue;
            seen.insert(word);
        }
        text += word;
        text += "\r\n";
    }

    // EncodeByte takes its length as a qint32. Without this test the cast below would turn
    // 2147483648 into a negative length.
    if (text.size() > std::numeric_limits<qint32>::max())
        return fail(QStringLiteral("penwick-spell: %1: the word list comes to %2 bytes, more than "
                                   "the 2147483647 a dictionary can hold")
                        .arg(paths[0])
                        .arg(text.size()));
    try {
        clsHuffman codec;
        codec.EncodeByte(text, static_cast<qint32>(text.size()));
    } catch (const RuntimeError &error) {
        return fail(error);
    }
    if (!replaceWholeFile(paths[1], text, reason))
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(paths[1], reason));
    return 0;
}

// Prints the dictionary's text without splitting it into words, so dict gets just a codec and the
// compressed flag.
int dumpDictionary(const QStringList &args)
{
    if (args.size() != 1)
        return usageError("dict dump");
    try {
        Dictionary dict;
        dict.codec = std::make_unique<clsHuffman>();
        dict.compressed = true;
        if (!FileExists(args[0]))
            throw RuntimeError(RuntimeErrors::fileNotFound, QStringLiteral("penwick-spell"),
                               withFileKind(QStringLiteral("Dictionary file does not exist: %1")
                                                .arg(args[0]),
                                            args[0]));
        writeOut(dictionaryTextInCodePage(ReadDictionaryText(dict, args[0])));
    } catch (const RuntimeError &error) {
        return fail(error);
    }
    return 0;
}

// The word as the command line gave it, or the error that names its first
// byte that is not text in the code page: decoding would put U+FFFD in its
// place, and that is what would be stored.
QString wordArgument(const QByteArray &raw)
{
    // The cast to uchar keeps bytes above 7F positive: E9 gives "E9", where a signed char would
    // give a negative number. The padding makes 0A two digits.
    const auto hex = [](char byte) {
        return QString::number(uchar(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    // Stateless makes an incomplete sequence an error instead of something held back for the next
    // call, which the search by length below relies on.
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    QString word;
    QString shown; // the word with each byte that is not text as \xNN
    qsizetype firstBad = -1;
    for (qsizetype at = 0; at < raw.size();) {
        // The shortest run from here that decodes, of one to four bytes.
        qsizetype length = 1;
        QString piece;
        // In UTF-8, C3 A9 fails at length 1 and decodes at length 2. The reset clears the error
        // left by the shorter attempt, which would otherwise count against the longer one.
        for (; length <= 4 && at + length <= raw.size(); ++length) {
            decoder.resetState();
            piece = decoder.decode(raw.mid(at, length));
            if (!decoder.hasError())
                break;
        }
        // True only when the loop ran out without a break. Just one byte is then marked bad and
        // the search restarts at the next: E9 74 in UTF-8 shows as \xE9 followed by a normally
        // decoded t.
        if (length > 4 || at + length > raw.size()) {
            if (firstBad < 0)
                firstBad = at;
            shown += QStringLiteral("\\x") + hex(raw[at]);
            ++at;
            continue;
        }
        word += piece;
        shown += piece;
        at += length;
    }
    // The whole word has been walked by now, so the message shows each bad byte in place although
    // it names just the first.
    if (firstBad >= 0)
        throw RuntimeError(RuntimeErrors::invalidCall, QStringLiteral("penwick-spell"),
                           QStringLiteral("The word \"%1\" cannot be added: its byte 0x%2 is not %3")
                               .arg(shown, hex(raw[firstBad]),
                                    codePageIsUtf8()
                                        ? QStringLiteral("valid UTF-8")
                                        : QStringLiteral("text in the system code page")));
    return word;
}

// Takes the word from raw because args was already decoded, and a byte that is no text may have
// become U+FFFD there. wordArgument needs the original byte to reject it.
int addToDictionary(const QStringList &args, const QList<QByteArray> &raw)
{
    if (args.size() != 2)
        return usageError("dict add");
    try {
        // The word's own bytes: the last argument that reads as it.
        QByteArray bytes = toAnsi(args[1]);
        // Compared by decoded text, not by position, since the parser drops a "--" that raw still
        // holds. If FILE and WORD read the same, the later one, WORD, wins.
        for (const QByteArray &given : raw)
            if (QString::fromLocal8Bit(given) == args[1])
                bytes = given;
        const QString word = wordArgument(bytes);
        clsHuffman codec;
        appendDictionaryWord(codec, args[0], true, word);
    } catch (const RuntimeError &error) {
        return fail(withFileKind(error.Source + QStringLiteral(": ") + error.Description, args[0]));
    }
    return 0;
}

} // namespace

// Goes on to the next file after one that cannot be opened or read, but gives up when the
// dictionary fails, as no file can be checked without it.
int checkCommand(const QStringList &args)
{
    CheckOptions options;
    if (!parseCheckOptions(args, options))
        return usageError("check");
    setSpellLocale(QLocale::system());

    // The dictionary loads on a second thread while the first document is
    // opened; a document that cannot be read is still the error told.
    const QString dictionaryPath = options.dictionary.isEmpty() ? defaultDictionary() : options.dictionary;
    // The deferred flag lets the load run inside get() if no thread is started. The path is
    // captured by value and the dictionary returned, so the two threads share no variable; an
    // exception is kept and thrown again by get().
    std::future<Dictionary> loading =
        std::async(std::launch::async | std::launch::deferred, [dictionaryPath] {
            Dictionary loaded;
            loadDictionary(loaded, dictionaryPath);
            return loaded;
        });
    // Empty until the first document has opened. A future gives its result only once, so the
    // dictionary is kept here for the files that follow.
    std::optional<Dictionary> dict;

    const CheckFormat format = options.prose ? (options.json ? CheckFormat::ProseJson : CheckFormat::Prose)
                                             : (options.json ? CheckFormat::Json : CheckFormat::Lines);
    // With several files each line says which file it is about.
    const bool named = options.files.size() > 1;
    int status = 0;
    for (const QString &file : std::as_const(options.files)) {
        QFile device;
        QString reason;
        const bool opened = file == QLatin1String("-")
                                ? device.open(stdin, QIODevice::ReadOnly)
                                : openRegularFile(device, file, reason);
        if (!opened) {
            // With no reason from openRegularFile, as for standard input, the device's own error
            // text is used.
            status = fail(QStringLiteral("penwick-spell: %1: %2")
                              .arg(file, reason.isEmpty() ? device.errorString() : reason));
            continue;
        }
        if (!dict) {
            try {
                dict = loading.get();
            } catch (const RuntimeError &error) {
                return fail(error);
            }
        }
        const QByteArray prefix = named ? toAnsi(file + QLatin1Char(':')) : QByteArray();
        CheckOutput output;
        output.write = [](const QByteArray &bytes) { writeOut(bytes); };
        // The report goes to standard error, or after the entries with
        // --report; with several files a line naming the file comes first.
        output.writeReport = [&](const QByteArray &report) {
            // With several files a report follows a line such as "notes.txt:"; with one file it
            // stands alone.
            const QByteArray bytes = (named ? prefix + '\n' : QByteArray()) + report;
            if (options.report)
                writeOut(bytes);
            else
                std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
        };
        output.linePrefix = prefix;
        // Ends in a comma and a space because further fields follow it in the same object, as in
        // "file": "a.txt", and so on.
        if (named)
            output.jsonFields = "\"file\": " + jsonString(file) + ", ";
        const StreamedCheck out = streamCheck(device, *dict, format, output);
        if (!out.readError.isEmpty()) {
            status = fail(QStringLiteral("penwick-spell: %1: %2").arg(file, out.readError));
            continue;
        }
        // Wrong words raise the status only from 0, while an error overwrites whatever is there:
        // wrong words, an unreadable file, then wrong words again give 1, 2, 2.
        if (out.entries && status == 0)
            status = 1;
    }
    return status;
}

// Loads the words without the index, then searches suggestions while the index is built.
// Everything that reads dict.index has to come after indexing.get().
int suggestCommand(const QStringList &args)
{
    SuggestOptions options;
    if (!parseSuggestOptions(args, options))
        return usageError("suggest");
    setSpellLocale(QLocale::system());

    // Has to be declared before the future that refers to it. Locals are destroyed in reverse
    // order and a future from std::async waits for its thread, so dict outlives the build even if
    // a search throws.
    Dictionary dict;
    try {
        loadDictionary(dict, options.dictionary, false);
    } catch (const RuntimeError &error) {
        return fail(error);
    }
    // The index, which only the words' classes need, is built on a second
    // thread while the suggestions are searched.
    std::future<void> indexing =
        std::async(std::launch::async | std::launch::deferred, [&dict] { BuildWordIndex(dict.words, dict.index); });
    std::vector<QStringList> found;
    found.reserve(std::size_t(options.words.size()));
    for (const QString &word : std::as_const(options.words)) {
        if (options.near) {
            found.push_back(nearSuggestions(word, dict));
        } else if (options.dialog) {
            found.push_back(spellingSuggestions(word, dict));
        } else {
            found.push_back(SuggestWords(word, dict));
            // Just the plain list is sorted here; the other two keep the order their functions
            // return.
            sortSuggestions(found.back());
        }
    }
    try {
        // Waits for the index, and rethrows here whatever the build threw on its thread.
        indexing.get();
    } catch (const RuntimeError &error) {
        return fail(error);
    } catch (const std::bad_alloc &) {
        return fail(outOfMemoryError());
    }

    bool anyWrong = false;
    // JSON written by hand: the words keep their order, repeats included.
    QByteArray json = "{";
    QString out;
    for (qsizetype i = 0; i < options.words.size(); ++i) {
        const QString &word = options.words[i];
        QString classified = word;
        // ClassifyWord gets a copy, so the word printed below is the one given. After the first
        // wrong word the rest are not classified, since only the exit status depends on it.
        anyWrong = anyWrong || ClassifyWord(classified, dict) == WordClasses::invalidWord;
        const QStringList &suggestions = found[std::size_t(i)];
        if (options.json) {
            // A size above 1 means that a member already follows the opening brace, so a comma is
            // due.
            json += (json.size() > 1 ? ", " : "") + jsonString(word) + ": "
                    + QJsonDocument(QJsonArray::fromStringList(suggestions)).toJson(QJsonDocument::Compact);
        } else {
            // One word a line, its line breaks escaped as check writes them.
            appendEscaped(out, word);
            out += QLatin1String(": ");
            // A word without suggestions still gets its line, ending after the colon and space.
            for (qsizetype s = 0; s < suggestions.size(); ++s) {
                if (s > 0)
                    out += QLatin1String(", ");
                appendEscaped(out, suggestions[s]);
            }
            out += QLatin1Char('\n');
        }
    }
    if (options.json)
        writeOut(json + "}\n");
    else
        writeOut(toAnsi(out));
    return anyWrong ? 1 : 0;
}

// Picks the subcommand from the first argument; with none, value(0) yields an empty string that
// matches no name and ends in the usage error.
int dictCommand(const QStringList &args, const QList<QByteArray> &raw)
{
    const QString sub = args.value(0);
    QCommandLineParser parser;
    const QCommandLineOption lowercase(QStringLiteral("lowercase"));
    // Registered for build alone, so --lowercase after dump or add is an unknown option and fails
    // the parse.
    if (sub == QLatin1String("build"))
        parser.addOption(lowercase);
    const bool parsed = parseCommandArguments(parser, args.mid(1));
    const QStringList rest = parser.positionalArguments();
    if (sub == QLatin1String("build"))
        return parsed ? buildDictionary(rest, parser.isSet(lowercase)) : usageError("dict build");
    if (sub == QLatin1String("dump"))
        return parsed ? dumpDictionary(rest) : usageError("dict dump");
    if (sub == QLatin1String("add"))
        return parsed ? addToDictionary(rest, raw) : usageError("dict add");
    return usageError("dict");
}
