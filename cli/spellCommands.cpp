#include "cli/commands.h"

#include "cli/fileKind.h"
#include "cli/standardOutput.h"

#include "app/DocumentCodec.h"
#include "dictionary/DictionaryLocation.h"
#include "dictionary/DictionaryText.h"
#include "cli/streamingCheck.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/CodePage.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFile.h"
#include "platform/Windows1252.h"
#include "spell/CheckEntries.h"
#include "spell/DocumentCheck.h"
#include "spell/NearSuggestions.h"
#include "spell/Suggestions.h"
#include "spell/WordClassifier.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringDecoder>

#include <cstdio>
#include <future>
#include <limits>
#include <optional>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", toAnsi(message).constData());
    return 2;
}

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

struct DictionaryOptions
{
    QString dictionary; // empty: the default file
    bool json = false;
    QStringList rest;
};

bool parseOptions(const QStringList &args, DictionaryOptions &options)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--json")) {
            options.json = true;
        } else if (arg == QLatin1String("--dictionary")) {
            if (++i == args.size())
                return false;
            options.dictionary = args[i];
        } else if (arg == QLatin1String("--")) {
            options.rest += args.mid(i + 1);
            break;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            options.rest += arg;
        }
    }
    return true;
}

// The running program's folder.
QString programFolder()
{
#ifdef Q_OS_LINUX
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!program.isEmpty())
        return QFileInfo(program).path();
#endif
    return QCoreApplication::applicationDirPath();
}

// The same folder rule as the editor's; no question is asked here.
QString defaultDictionary()
{
    return defaultDictionaryPath(dictionaryFolder(programFolder()));
}

// Loads the dictionary the way the editor's start does, without its
// questions: a missing or damaged file is an error. Throws RuntimeError.
void loadDictionary(Dictionary &dict, const QString &path)
{
    dict.codec = std::make_unique<clsHuffman>();
    dict.compressed = true;
    dict.separator = QByteArrayLiteral("\r\n");
    dict.path = path.isEmpty() ? defaultDictionary() : path;
    if (!FileExists(dict.path))
        throw RuntimeError(RuntimeErrors::fileNotFound, QStringLiteral("penwick-spell"),
                           withFileKind(QStringLiteral("Dictionary file does not exist: %1")
                                            .arg(dict.path),
                                        dict.path));
    loadDictionaryWords(dict);
}

// A JSON string literal of text.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Text for a line of output: its own line breaks (and the backslash that
// marks them) are escaped, so that one entry stays one line.
void appendEscaped(QString &out, QStringView text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else
            out += c;
    }
}

int buildDictionary(const QStringList &args)
{
    bool lowercase = false;
    QStringList paths;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--lowercase"))
            lowercase = true;
        else
            paths += arg;
    }
    if (paths.size() != 2)
        return usageError("dict build");

    QByteArray list;
    QString reason;
    if (!readWholeFile(paths[0], list, reason))
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(paths[0], reason));

    // A list made on Windows is lower-cased as Windows-1252 and stays so.
    const DictionaryEncoding encoding = dictionaryEncodingOf(list);
    QByteArray text;
    text.reserve(list.size() + list.size() / 8);
    QSet<QByteArray> seen;
    qsizetype from = 0;
    while (from < list.size()) {
        qsizetype end = from;
        while (end < list.size() && list[end] != '\n' && list[end] != '\r')
            ++end;
        QByteArray word = list.mid(from, end - from);
        from = end + ((end + 1 < list.size() && list[end] == '\r' && list[end + 1] == '\n') ? 2 : 1);
        if (word.isEmpty())
            continue;
        if (lowercase) {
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
    const auto hex = [](char byte) {
        return QString::number(uchar(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    QString word;
    QString shown; // the word with each byte that is not text as \xNN
    qsizetype firstBad = -1;
    for (qsizetype at = 0; at < raw.size();) {
        // The shortest run from here that decodes, of one to four bytes.
        qsizetype length = 1;
        QString piece;
        for (; length <= 4 && at + length <= raw.size(); ++length) {
            decoder.resetState();
            piece = decoder.decode(raw.mid(at, length));
            if (!decoder.hasError())
                break;
        }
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
    if (firstBad >= 0)
        throw RuntimeError(RuntimeErrors::invalidCall, QStringLiteral("penwick-spell"),
                           QStringLiteral("The word \"%1\" cannot be added: its byte 0x%2 is not %3")
                               .arg(shown, hex(raw[firstBad]),
                                    codePageIsUtf8()
                                        ? QStringLiteral("valid UTF-8")
                                        : QStringLiteral("text in the system code page")));
    return word;
}

int addToDictionary(const QStringList &args, const QList<QByteArray> &raw)
{
    if (args.size() != 2)
        return usageError("dict add");
    try {
        const QString word = wordArgument(raw.value(1, toAnsi(args[1])));
        clsHuffman codec;
        appendDictionaryWord(codec, args[0], true, word);
    } catch (const RuntimeError &error) {
        return fail(withFileKind(error.Source + QStringLiteral(": ") + error.Description, args[0]));
    }
    return 0;
}

} // namespace

int checkCommand(const QStringList &args)
{
    // --prose (before any --) lists what the marks as you type would mark.
    QStringList rest = args;
    const qsizetype optionsEnd = rest.indexOf(QLatin1String("--"));
    const qsizetype proseAt = rest.indexOf(QLatin1String("--prose"));
    const bool prose = proseAt >= 0 && (optionsEnd < 0 || proseAt < optionsEnd);
    if (prose)
        rest.removeAt(proseAt);
    DictionaryOptions options;
    if (!parseOptions(rest, options) || options.rest.size() != 1)
        return usageError("check");
    setSpellLocale(QLocale::system());

    // The dictionary loads on a second thread while the document is read
    // and decoded; a document that cannot be read is still the error told.
    const QString dictionaryPath = options.dictionary.isEmpty() ? defaultDictionary() : options.dictionary;
    std::future<Dictionary> loading =
        std::async(std::launch::async | std::launch::deferred, [dictionaryPath] {
            Dictionary loaded;
            loadDictionary(loaded, dictionaryPath);
            return loaded;
        });

    // Opened first: a document that cannot be read is the error told.
    QFile file;
    QString reason;
    if (!openRegularFile(file, options.rest[0], reason))
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(options.rest[0], reason));

    Dictionary dict;
    try {
        dict = loading.get();
    } catch (const RuntimeError &error) {
        return fail(error);
    }

    const CheckFormat format = prose ? (options.json ? CheckFormat::ProseJson : CheckFormat::Prose)
                                     : (options.json ? CheckFormat::Json : CheckFormat::Lines);
    const StreamedCheck out = streamCheck(file, dict, format, [](const QByteArray &bytes) { writeOut(bytes); });
    if (!out.readError.isEmpty())
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(options.rest[0], out.readError));
    return out.entries ? 1 : 0;
}

int suggestCommand(const QStringList &args)
{
    // --near (before any --) asks for the right-click menu's list instead.
    QStringList rest = args;
    const qsizetype optionsEnd = rest.indexOf(QLatin1String("--"));
    const qsizetype nearAt = rest.indexOf(QLatin1String("--near"));
    const bool near = nearAt >= 0 && (optionsEnd < 0 || nearAt < optionsEnd);
    if (near)
        rest.removeAt(nearAt);
    DictionaryOptions options;
    if (!parseOptions(rest, options) || options.rest.isEmpty())
        return usageError("suggest");
    setSpellLocale(QLocale::system());

    Dictionary dict;
    try {
        loadDictionary(dict, options.dictionary);
    } catch (const RuntimeError &error) {
        return fail(error);
    }

    bool anyWrong = false;
    // JSON written by hand: the words keep their order, repeats included.
    QByteArray json = "{";
    QString out;
    for (const QString &word : std::as_const(options.rest)) {
        QString classified = word;
        anyWrong = anyWrong || ClassifyWord(classified, dict) == WordClasses::invalidWord;
        QStringList suggestions;
        if (near) {
            suggestions = nearSuggestions(word, dict);
        } else {
            suggestions = SuggestWords(word, dict);
            sortSuggestions(suggestions);
        }
        if (options.json) {
            json += (json.size() > 1 ? ", " : "") + jsonString(word) + ": "
                    + QJsonDocument(QJsonArray::fromStringList(suggestions)).toJson(QJsonDocument::Compact);
        } else {
            // One word a line, its line breaks escaped as check writes them.
            appendEscaped(out, word);
            out += QLatin1String(": ");
            for (qsizetype i = 0; i < suggestions.size(); ++i) {
                if (i > 0)
                    out += QLatin1String(", ");
                appendEscaped(out, suggestions[i]);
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

int dictCommand(const QStringList &args, const QList<QByteArray> &raw)
{
    if (args.isEmpty())
        return usageError("dict");
    const QString sub = args[0];
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("build"))
        return buildDictionary(rest);
    if (sub == QLatin1String("dump"))
        return dumpDictionary(rest);
    if (sub == QLatin1String("add"))
        return addToDictionary(rest, raw.mid(1));
    return usageError("dict");
}
