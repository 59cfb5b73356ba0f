// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/streamingCheck.h"

#include "dictionary/Dictionary.h"
#include "platform/CodePage.h"
#include "spell/Abbreviations.h"
#include "spell/DocumentCheck.h"
#include "spell/ProseWords.h"
#include "spell/StreamingProseCheck.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>
#include <limits>
#include <utility>
#include <memory>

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

namespace {

// Entries gathered as text, each stretch's through the system code page's
// encoder.
class AnsiEntryText : public EntryBytes
{
public:
    QByteArray take() override
    {
        QByteArray bytes = toAnsi(m_text);
        m_text.clear();
        return bytes;
    }

protected:
    explicit AnsiEntryText(const QString &prefix) : m_prefix(prefix) {}

    QString m_prefix;
    QString m_text;
};

// One entry a line, escaped. The general way, for any system code page.
class EntryLines : public AnsiEntryText
{
public:
    explicit EntryLines(const QString &prefix) : AnsiEntryText(prefix) {}

    void entry(QStringView first) override
    {
        m_text += m_prefix;
        appendEscaped(m_text, first);
        m_text += QLatin1Char('\n');
    }

    void entry(QStringView first, QStringView second) override
    {
        m_text += m_prefix;
        appendEscaped(m_text, first);
        m_text += QLatin1Char(' ');
        appendEscaped(m_text, second);
        m_text += QLatin1Char('\n');
    }
};

// The same lines where the system code page is UTF-8, written straight as
// its bytes. A lone surrogate becomes U+FFFD, as the code page's encoder
// writes it.
class Utf8EntryLines : public EntryBytes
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

    QByteArray take() override
    {
        QByteArray bytes = m_bytes.first(m_size);
        m_size = 0;
        return bytes;
    }

private:
    // Room for n more bytes; the buffer at least doubles, so that the many
    // small entries cost no copy each.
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

// The entries of the JSON object, each a string of the array as Qt's
// compact writer writes it: plain printable ASCII as it stands, anything
// else through the writer itself.
class JsonEntries : public EntryBytes
{
public:
    explicit JsonEntries(bool first) : m_first(first) {}

    void entry(QStringView first) override { add(first, QStringView(), false); }
    void entry(QStringView first, QStringView second) override { add(first, second, true); }

    QByteArray take() override { return std::exchange(m_bytes, QByteArray()); }

private:
    void add(QStringView first, QStringView second, bool twoParts)
    {
        const qsizetype was = m_bytes.size();
        try {
            if (!m_first)
                m_bytes += ',';
            m_bytes += '"';
            bool plain = appendPlain(first);
            if (plain && twoParts) {
                m_bytes += ' ';
                plain = appendPlain(second);
            }
            if (plain) {
                m_bytes += '"';
            } else {
                m_bytes.truncate(was + (m_first ? 0 : 1));
                QString whole = first.toString();
                if (twoParts)
                    whole.append(u' ').append(second);
                const QByteArray array = QJsonDocument(QJsonArray{whole}).toJson(QJsonDocument::Compact);
                m_bytes += QByteArrayView(array).sliced(1, array.size() - 2);
            }
        } catch (...) {
            m_bytes.truncate(was); // the entry is not written, and not counted
            throw;
        }
        m_first = false;
    }

    // Appends text when it is all printable ASCII but " and \; false (with
    // part of it appended) when not.
    bool appendPlain(QStringView text)
    {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u > 0x7E || u == u'"' || u == u'\\')
                return false;
            m_bytes += char(u);
        }
        return true;
    }

    QByteArray m_bytes;
    bool m_first;
};

QByteArray jsonTail(qint32 tokens, qint32 count, const QByteArray &percent, qint32 dictionaryWords)
{
    return "], \"tokens\": " + QByteArray::number(tokens) + ", \"entries_count\": " + QByteArray::number(count)
            + ", \"percent\": " + percent + ", \"dictionary_words\": " + QByteArray::number(dictionaryWords)
            + "}\n";
}

QByteArray reportLines(const QString &report)
{
    return toAnsi(QString(report).replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n'));
}

// The document check of the Spelling dialog.
// Writes the JSON entries of stretches joined by commas. Each entry comes
// with a comma before it, which the first entry of the whole text goes
// without; the stretches are checked side by side, so which entry is the
// first is settled as they are written, in order.
std::function<void(const QByteArray &)> jsonJoiner(const std::function<void(const QByteArray &)> &write)
{
    return [&write, any = false](const QByteArray &bytes) mutable {
        if (bytes.isEmpty())
            return;
        write(any ? bytes : bytes.sliced(1));
        any = true;
    };
}

// Gives the check every piece of the stream; false, with the stream's
// error in outcome, when the stream failed part way.
template <typename Check>
bool feedAll(DocumentStream &stream, Check &check, StreamedCheck &outcome)
{
    QString piece;
    while (stream.next(piece))
        check.add(piece);
    outcome.readError = stream.errorString();
    return outcome.readError.isEmpty();
}

StreamedCheck streamDocumentCheck(DocumentStream &stream, Dictionary &dictionary, bool json,
                                  const CheckOutput &output, const StreamSplit &split)
{
    const std::function<void(const QByteArray &)> &write = output.write;
    StreamedCheck outcome;
    const std::function<void(const QByteArray &)> writeJson = jsonJoiner(write);
    StreamingCheck::MakeEntries makeEntries;
    if (json)
        makeEntries = [] { return std::make_unique<JsonEntries>(false); };
    else if (codePageIsUtf8())
        makeEntries = [prefix = output.linePrefix] { return std::make_unique<Utf8EntryLines>(prefix); };
    else
        makeEntries = [prefix = fromAnsi(output.linePrefix)] { return std::make_unique<EntryLines>(prefix); };
    if (json)
        write("{" + output.jsonFields + "\"entries\": [");
    StreamingCheck check(dictionary, spellLocale(), makeEntries,
                         json ? StreamingCheck::Write(writeJson) : StreamingCheck::Write(write), split);
    if (!feedAll(stream, check, outcome))
        return outcome;
    const CheckResult result = check.finish();
    outcome.entries = result.entriesCount != 0;
    if (json) {
        const QByteArray percent = result.percent ? QByteArray::number(*result.percent, 'f', 0) : QByteArray("null");
        write(jsonTail(result.tokens, result.entriesCount, percent, result.dictionaryWords));
    } else if (!result.report.isEmpty()) {
        (output.writeReport ? output.writeReport : write)(reportLines(result.report));
    }
    return outcome;
}

// The wrong words of the prose rules, one a line as they stand (they hold
// no white space), through the system code page's encoder.
class ProseLines : public AnsiEntryText
{
public:
    explicit ProseLines(const QString &prefix) : AnsiEntryText(prefix) {}

    void entry(QStringView word) override { m_text.append(m_prefix).append(word).append(u'\n'); }
    void entry(QStringView first, QStringView) override { entry(first); }
};

// The words the marks as you type would mark (StreamingProseCheck).
StreamedCheck streamProseCheck(DocumentStream &stream, Dictionary &dictionary, bool json,
                               const CheckOutput &output, const StreamSplit &split)
{
    const std::function<void(const QByteArray &)> &write = output.write;
    StreamedCheck outcome;
    const std::function<void(const QByteArray &)> writeJson = jsonJoiner(write);
    const auto writeLines = [&](const QByteArray &bytes) {
        if (!bytes.isEmpty())
            write(bytes);
    };
    StreamingProseCheck::MakeEntries makeEntries;
    if (json)
        makeEntries = [] { return std::make_unique<JsonEntries>(false); };
    else
        makeEntries = [prefix = fromAnsi(output.linePrefix)] { return std::make_unique<ProseLines>(prefix); };
    if (json)
        write("{" + output.jsonFields + "\"entries\": [");
    StreamingProseCheck check(dictionary, Abbreviations::forDictionary(dictionary.path), spellLocale(),
                              makeEntries,
                              json ? StreamingProseCheck::Write(writeJson) : StreamingProseCheck::Write(writeLines),
                              split);
    if (!feedAll(stream, check, outcome))
        return outcome;
    const ProseCounts counts = check.finish();
    const auto tokens = qint32(qMin<qint64>(counts.words, std::numeric_limits<qint32>::max()));
    const auto entries = qint32(qMin<qint64>(counts.wrong, std::numeric_limits<qint32>::max()));
    const qint32 dictionaryWords = dictionary.words ? dictionary.lastIndex + 1 : 0;
    outcome.entries = counts.wrong > 0;
    if (json) {
        const QByteArray percent = tokens ? QByteArray::number(entriesPercent(entries, tokens)) : QByteArray("null");
        write(jsonTail(tokens, entries, percent, dictionaryWords));
    } else if (tokens) {
        (output.writeReport ? output.writeReport : write)(
            reportLines(checkReport(tokens, entries, entriesPercent(entries, tokens), dictionaryWords)));
    }
    return outcome;
}

} // namespace

StreamedCheck streamCheck(QIODevice &device, Dictionary &dictionary, CheckFormat format,
                          const CheckOutput &output, qsizetype pieceBytes, const StreamSplit &split)
{
    DocumentStream stream(device, pieceBytes);
    switch (format) {
    case CheckFormat::Lines:
        return streamDocumentCheck(stream, dictionary, false, output, split);
    case CheckFormat::Json:
        return streamDocumentCheck(stream, dictionary, true, output, split);
    case CheckFormat::Prose:
        return streamProseCheck(stream, dictionary, false, output, split);
    case CheckFormat::ProseJson:
        return streamProseCheck(stream, dictionary, true, output, split);
    }
    return {};
}

StreamedCheck streamCheck(QIODevice &device, Dictionary &dictionary, CheckFormat format,
                          const std::function<void(const QByteArray &)> &write, qsizetype pieceBytes,
                          const StreamSplit &split)
{
    return streamCheck(device, dictionary, format, CheckOutput{write, {}, {}, {}}, pieceBytes, split);
}
