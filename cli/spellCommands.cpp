#include "cli/commands.h"

#include "cli/CommandLine.h"
#include "cli/DictionaryFile.h"
#include "cli/fileKind.h"
#include "cli/proseCheck.h"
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
    QString dictionary;
    bool json = false;
    bool near = false;   // the right-click menu's list instead of the plain one
    bool dialog = false; // the Spelling dialog's list
    QStringList words;
};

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

// The bytes of a file, or of standard input for "-".
bool readText(const QString &name, QByteArray &bytes, QString &reason)
{
    if (name != QLatin1String("-"))
        return readWholeFile(name, bytes, reason);
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, stdin);
        bytes.append(buffer, qsizetype(n));
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(stdin)) {
        reason = qt_error_string(errno);
        return false;
    }
    return true;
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

// One entry a line, after prefix: its own line breaks (and the backslash
// that marks them) are escaped. The general way, for any system code page.
class EntryLines : public CheckEntrySink
{
public:
    explicit EntryLines(const QString &prefix) : m_prefix(prefix) {}

    void entry(QStringView first) override
    {
        m_text += m_prefix;
        append(first);
        m_text += QLatin1Char('\n');
    }

    void entry(QStringView first, QStringView second) override
    {
        m_text += m_prefix;
        append(first);
        m_text += QLatin1Char(' ');
        append(second);
        m_text += QLatin1Char('\n');
    }

    QByteArray bytes() const { return toAnsi(m_text); }

private:
    void append(QStringView entry) { appendEscaped(m_text, entry); }

    QString m_prefix;
    QString m_text;
};

// The same lines where the system code page is UTF-8, written straight as
// its bytes: no string of the whole list is built and converted after.
// A lone surrogate becomes U+FFFD, as the code page's encoder writes it.
class Utf8EntryLines : public CheckEntrySink
{
public:
    explicit Utf8EntryLines(const QByteArray &prefix) : m_prefix(prefix) {}

    void entry(QStringView first) override
    {
        pushPrefix();
        append(first);
        push('\n');
    }

    void entry(QStringView first, QStringView second) override
    {
        pushPrefix();
        append(first);
        push(' ');
        append(second);
        push('\n');
    }

    QByteArray take()
    {
        m_bytes.truncate(m_size);
        return std::move(m_bytes);
    }

private:
    // Room for n more bytes; the buffer at least doubles, so that the
    // many small entries cost no copy each.
    char *room(qsizetype n)
    {
        if (m_bytes.size() - m_size < n)
            m_bytes.resize(qMax(m_size + n, 2 * m_bytes.size() + 4096));
        return m_bytes.data() + m_size;
    }

    void push(char c) { *room(1) = c, ++m_size; }

    void pushPrefix()
    {
        if (m_prefix.isEmpty())
            return;
        std::memcpy(room(m_prefix.size()), m_prefix.constData(), std::size_t(m_prefix.size()));
        m_size += m_prefix.size();
    }

    void append(QStringView entry)
    {
        // Three bytes a code unit at most: "\\" takes two, a BMP character
        // three, a surrogate pair four for two units.
        char *const begin = room(3 * entry.size());
        char *out = begin;
        const char16_t *p = entry.utf16();
        const char16_t *const end = p + entry.size();
        for (; p < end; ++p) {
            const char16_t u = *p;
            if (u == u'\r' || u == u'\n' || u == u'\\') {
                *out++ = '\\';
                *out++ = u == u'\r' ? 'r' : u == u'\n' ? 'n' : '\\';
            } else if (QChar::isHighSurrogate(u) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
                out = writeUtf8(QChar::surrogateToUcs4(u, p[1]), out);
                ++p;
            } else {
                out = writeUtf8(QChar::isSurrogate(u) ? char32_t(QChar::ReplacementCharacter) : u, out);
            }
        }
        m_size += out - begin;
    }

    QByteArray m_prefix;
    QByteArray m_bytes;
    qsizetype m_size = 0;
};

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
        // The word's own bytes: the last argument that reads as it.
        QByteArray bytes = toAnsi(args[1]);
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

int checkCommand(const QStringList &args)
{
    CheckOptions options;
    if (!parseCheckOptions(args, options))
        return usageError("check");
    setSpellLocale(QLocale::system());

    // The dictionary loads on a second thread while the first document is
    // read and decoded; a document that cannot be read is still the error
    // told.
    const QString dictionaryPath = options.dictionary.isEmpty() ? defaultDictionary() : options.dictionary;
    std::future<Dictionary> loading =
        std::async(std::launch::async | std::launch::deferred, [dictionaryPath] {
            Dictionary loaded;
            loadDictionary(loaded, dictionaryPath);
            return loaded;
        });
    std::optional<Dictionary> dict;

    // With several files each line says which file it is about.
    const bool named = options.files.size() > 1;
    int status = 0;
    for (const QString &file : std::as_const(options.files)) {
        QString text;
        {
            // The bytes go as soon as they are decoded.
            QByteArray bytes;
            QString reason;
            if (!readText(file, bytes, reason)) {
                status = fail(QStringLiteral("penwick-spell: %1: %2").arg(file, reason));
                continue;
            }
            text = decodeDocumentWithCrLf(bytes);
        }
        if (!dict) {
            try {
                dict = loading.get();
            } catch (const RuntimeError &error) {
                return fail(error);
            }
        }
        bool found = false;
        if (options.prose) {
            const QString prefix = named ? file + QLatin1Char(':') : QString();
            const ProseCheckOutput out = proseCheckOutput(
                text, *dict, options.json, prefix,
                named ? "\"file\": " + jsonString(file) + ", " : QByteArray());
            QByteArray bytes = out.entries;
            if (!out.report.isEmpty()) {
                const QByteArray report = (named ? toAnsi(prefix) + '\n' : QByteArray()) + out.report;
                if (options.report)
                    bytes += report;
                else
                    std::fwrite(report.constData(), 1, std::size_t(report.size()), stderr);
            }
            writeOut(bytes);
            found = out.wrongWords;
        } else if (options.json) {
            const CheckResult result = checkText(text, *dict);
            // Written by hand to keep the fields in this order.
            const QByteArray entries =
                QJsonDocument(QJsonArray::fromStringList(result.entries)).toJson(QJsonDocument::Compact);
            const QByteArray percent =
                result.percent ? QByteArray::number(*result.percent, 'f', 0) : QByteArray("null");
            writeOut("{" + (named ? "\"file\": " + jsonString(file) + ", " : QByteArray()) + "\"entries\": "
                     + entries + ", \"tokens\": " + QByteArray::number(result.tokens)
                     + ", \"entries_count\": " + QByteArray::number(result.entriesCount)
                     + ", \"percent\": " + percent + ", \"dictionary_words\": "
                     + QByteArray::number(result.dictionaryWords) + "}\n");
            found = !result.entries.isEmpty();
        } else {
            const QString prefix = named ? file + QLatin1Char(':') : QString();
            std::optional<Utf8EntryLines> utf8;
            std::optional<EntryLines> general;
            if (codePageIsUtf8())
                utf8.emplace(prefix.toUtf8());
            else
                general.emplace(prefix);
            CheckEntrySink &lines = utf8 ? static_cast<CheckEntrySink &>(*utf8) : *general;
            const CheckResult result = checkTextInto(text, *dict, spellLocale(), lines);
            text.clear();
            QByteArray out = utf8 ? utf8->take() : general->bytes();
            if (!result.report.isEmpty()) {
                const QByteArray report =
                    toAnsi((named ? prefix + QLatin1Char('\n') : QString())
                           + QString(result.report).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                           + QLatin1Char('\n'));
                if (options.report)
                    out += report;
                else
                    std::fwrite(report.constData(), 1, std::size_t(report.size()), stderr);
            }
            writeOut(out);
            found = result.entriesCount != 0;
        }
        if (found && status == 0)
            status = 1;
    }
    return status;
}

int suggestCommand(const QStringList &args)
{
    SuggestOptions options;
    if (!parseSuggestOptions(args, options))
        return usageError("suggest");
    setSpellLocale(QLocale::system());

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
            sortSuggestions(found.back());
        }
    }
    try {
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
        anyWrong = anyWrong || ClassifyWord(classified, dict) == WordClasses::invalidWord;
        const QStringList &suggestions = found[std::size_t(i)];
        if (options.json) {
            json += (json.size() > 1 ? ", " : "") + jsonString(word) + ": "
                    + QJsonDocument(QJsonArray::fromStringList(suggestions)).toJson(QJsonDocument::Compact);
        } else {
            // One word a line, its line breaks escaped as check writes them.
            appendEscaped(out, word);
            out += QLatin1String(": ");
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

int dictCommand(const QStringList &args, const QList<QByteArray> &raw)
{
    const QString sub = args.value(0);
    QCommandLineParser parser;
    const QCommandLineOption lowercase(QStringLiteral("lowercase"));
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
