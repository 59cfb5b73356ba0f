#include "cli/commands.h"

#include "app/DocumentCodec.h"
#include "dictionary/DictionaryLocation.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/CodePage.h"
#include "platform/RuntimeError.h"
#include "spell/DocumentCheck.h"
#include "spell/Suggestions.h"
#include "spell/WordClassifier.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile> // the new dictionary replaces OUT in one rename
#include <QSet>

#include <cstdio>

namespace {

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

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

// The same folder rule as the editor's; no question is asked here.
QString defaultDictionary()
{
    return defaultDictionaryPath(dictionaryFolder(QCoreApplication::applicationDirPath()));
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
                           QStringLiteral("Dictionary file does not exist: %1").arg(dict.path));
    loadDictionaryWords(dict);
}

// What the editor's Text holds after opening a file with these bytes: the
// document's characters with every line break (CR LF, a lone CR or LF, and
// the paragraph separator the editor itself uses) as CR LF. The breaks are
// made CR LF in the bytes, before they are decoded: CR and LF are the same
// single bytes in the system code page and in Windows-1252, and the text is
// then held once as characters, not twice.
QString editorText(QByteArray bytes)
{
    const char *const begin = bytes.constData();
    const char *const end = begin + bytes.size();
    const char *at = begin;
    for (; at < end; ++at) {
        if (*at == '\n' || (*at == '\r' && (at + 1 == end || at[1] != '\n')))
            break;
        if (*at == '\r')
            ++at;
    }
    if (at != end) {
        QByteArray out;
        out.reserve(bytes.size() + bytes.size() / 16);
        // Whole runs between breaks are appended at once.
        const char *from = begin;
        for (at = begin; at < end; ++at) {
            if (*at != '\r' && *at != '\n')
                continue;
            out.append(from, at - from);
            out.append("\r\n", 2);
            if (*at == '\r' && at + 1 < end && at[1] == '\n')
                ++at;
            from = at + 1;
        }
        out.append(from, end - from);
        bytes = std::move(out);
    }
    QString text = decodeDocument(bytes).text;
    if (text.contains(QChar::ParagraphSeparator))
        text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

// A JSON string literal of text.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// One entry a line: its own line breaks (and the backslash that marks
// them) are escaped.
QString escapedEntry(const QString &entry)
{
    QString out;
    out.reserve(entry.size());
    for (const QChar c : entry) {
        if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else
            out += c;
    }
    return out;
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

    QFile in(paths[0]);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(paths[0], in.errorString()));
    const QByteArray list = in.readAll();
    in.close();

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
            word = toAnsi(fromAnsi(word).toLower());
            if (seen.contains(word))
                continue;
            seen.insert(word);
        }
        text += word;
        text += "\r\n";
    }

    try {
        clsHuffman codec;
        codec.EncodeByte(text, static_cast<qint32>(text.size()));
    } catch (const RuntimeError &error) {
        return fail(error);
    }
    QSaveFile out(paths[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(paths[1], out.errorString()));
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
                               QStringLiteral("Dictionary file does not exist: %1").arg(args[0]));
        writeOut(ReadDictionaryText(dict, args[0]));
    } catch (const RuntimeError &error) {
        return fail(error);
    }
    return 0;
}

int addToDictionary(const QStringList &args)
{
    if (args.size() != 2)
        return usageError("dict add");
    try {
        clsHuffman codec;
        appendDictionaryWord(codec, args[0], true, args[1]);
    } catch (const RuntimeError &error) {
        return fail(error);
    }
    return 0;
}

} // namespace

int checkCommand(const QStringList &args)
{
    DictionaryOptions options;
    if (!parseOptions(args, options) || options.rest.size() != 1)
        return usageError("check");
    setSpellLocale(QLocale::system());

    QFile file(options.rest[0]);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(options.rest[0], file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("penwick-spell: %1: %2").arg(options.rest[0], file.errorString()));
    file.close();
    const QString text = editorText(std::move(bytes));

    Dictionary dict;
    try {
        loadDictionary(dict, options.dictionary);
    } catch (const RuntimeError &error) {
        return fail(error);
    }
    const CheckResult result = checkText(text, dict);

    if (options.json) {
        // Written by hand to keep the fields in this order.
        const QByteArray entries =
            QJsonDocument(QJsonArray::fromStringList(result.entries)).toJson(QJsonDocument::Compact);
        const QByteArray percent =
            result.percent ? QByteArray::number(*result.percent, 'f', 0) : QByteArray("null");
        writeOut("{\"entries\": " + entries + ", \"tokens\": " + QByteArray::number(result.tokens)
                 + ", \"entries_count\": " + QByteArray::number(result.entriesCount)
                 + ", \"percent\": " + percent + ", \"dictionary_words\": "
                 + QByteArray::number(result.dictionaryWords) + "}\n");
    } else {
        QString out;
        for (const QString &entry : result.entries)
            out += escapedEntry(entry) + QLatin1Char('\n');
        if (!result.report.isEmpty())
            out += QString(result.report).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                   + QLatin1Char('\n');
        writeOut(toAnsi(out));
    }
    return result.entries.isEmpty() ? 0 : 1;
}

int suggestCommand(const QStringList &args)
{
    DictionaryOptions options;
    if (!parseOptions(args, options) || options.rest.isEmpty())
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
        QStringList suggestions = SuggestWords(word, dict);
        sortSuggestions(suggestions);
        if (options.json)
            json += (json.size() > 1 ? ", " : "") + jsonString(word) + ": "
                    + QJsonDocument(QJsonArray::fromStringList(suggestions)).toJson(QJsonDocument::Compact);
        else
            out += word + QLatin1String(": ") + suggestions.join(QLatin1String(", ")) + QLatin1Char('\n');
    }
    if (options.json)
        writeOut(json + "}\n");
    else
        writeOut(toAnsi(out));
    return anyWrong ? 1 : 0;
}

int dictCommand(const QStringList &args)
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
        return addToDictionary(rest);
    return usageError("dict");
}
