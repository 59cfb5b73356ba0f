// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentCodec.h"

#include "app/PlainAscii.h"
#include "app/Utf16Text.h"
#include "app/ValidUtf8.h"
#include "platform/CodePage.h"
#include "platform/ReplaceAll.h"
#include "platform/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// A byte order mark is not skipped by the decoder: the one at the start of
// a file is taken off by decodeDocument itself, which records it so that
// saving writes it again, and any other is text. Stateless, so that a sequence
// cut off at the end of the file counts as invalid instead of being held
// back for more input and silently lost.
constexpr auto exactFlags =
    QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

constexpr char utf8Mark[] = "\xEF\xBB\xBF";
constexpr qsizetype utf8MarkSize = 3;

bool startsWithUtf8Mark(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(utf8Mark, utf8MarkSize));
}

bool encodeWith(QStringConverter::Encoding encoding, const QString &text, QByteArray &bytes)
{
    QStringEncoder encoder(encoding, exactFlags);
    bytes = encoder.encode(text);
    return !encoder.hasError();
}

// The general way: the breaks are made CR LF in the bytes, which is sound
// as CR and LF are the same single bytes in the system code page and in
// Windows-1252, then the bytes are decoded as decodeDocument does.
QString decodeWithCrLfInGeneral(QByteArrayView bytes)
{
    QByteArray unified;
    unified.reserve(bytes.size() + bytes.size() / 16);
    const char *const end = bytes.data() + bytes.size();
    const char *from = bytes.data();
    for (const char *at = from; at < end; ++at) {
        if (*at != '\r' && *at != '\n')
            continue;
        unified.append(from, at - from);
        unified.append("\r\n", 2);
        if (*at == '\r' && at + 1 < end && at[1] == '\n')
            ++at;
        from = at + 1;
    }
    unified.append(from, end - from);
    QString text = decodeDocument(unified).text;
    return replacedAll(std::move(text), u"\u2029", u"\r\n");
}

// A text of many megabytes is written page by page, and each first write
// of a page is a fault that the kernel serves on its own. Where the system
// hands out large pages on request, the whole-page stretches of the buffer
// ask for them: one fault then serves two megabytes.
void adviseLargePages(void *data, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t large = std::uintptr_t(1) << 21;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + large - 1) & ~(large - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(large - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// UTF-8 to characters and line breaks to CR LF in one pass, written straight
// into text, which is sized once for the worst case (a byte per LF gives two
// characters) and left uninitialised: only the pages written are ever
// touched. Accepts exactly what the strict, stateless UTF-8 decoder accepts
// (no overlong forms, no encoded surrogates, nothing above U+10FFFF,
// noncharacters and a leading byte order mark kept); false at the first
// sequence it does not, and the caller takes the general way.
bool decodeUtf8WithCrLf(QByteArrayView bytes, QString &text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = p + bytes.size();
    text = QString(2 * bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    adviseLargePages(begin, std::size_t(text.size()) * sizeof(char16_t));
    char16_t *out = begin;
    while (p < end) {
        // Eight ASCII bytes without CR or LF at a time, the bulk of a text.
        if (end - p >= 8 && copyPlainAsciiEight(p, out)) {
            out += 8;
            p += 8;
            continue;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            if (b == '\r' || b == '\n') {
                *out++ = u'\r';
                *out++ = u'\n';
                p += (b == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
            } else {
                *out++ = b;
                ++p;
            }
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            if (end - p < 2 || !isUtf8Continuation(p[1]))
                return false;
            *out++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (end - p < 3 || !isUtf8Continuation(p[1]) || !isUtf8Continuation(p[2]))
                return false;
            const char32_t c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            if (c == QChar::ParagraphSeparator) {
                *out++ = u'\r';
                *out++ = u'\n';
            } else {
                *out++ = char16_t(c);
            }
            p += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (end - p < 4 || !isUtf8Continuation(p[1]) || !isUtf8Continuation(p[2]) || !isUtf8Continuation(p[3]))
                return false;
            const char32_t c = ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6)
                    | (p[3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
            p += 4;
        } else {
            return false;
        }
    }
    text.truncate(out - begin);
    return true;
}

} // namespace

QString decodeDocumentWithCrLf(QByteArrayView bytes)
{
    // In UTF-16 a CR or LF is two bytes, so the breaks are found among the
    // characters: each made one LF first, then every LF CR LF.
    if (const Utf16Order order = utf16OrderOf(bytes); order != Utf16Order::None) {
        QString text = decodeUtf16(bytes, order).text;
        text = replacedAll(std::move(text), u"\r\n", u"\n");
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return replacedAll(std::move(text), u"\n", u"\r\n");
    }
    // What follows the UTF-8 mark is UTF-8 whatever the system page is; a
    // file that is not goes the general way, which keeps its bytes.
    if (startsWithUtf8Mark(bytes)) {
        QString text;
        if (decodeUtf8WithCrLf(bytes.sliced(utf8MarkSize), text))
            return text;
    } else if (codePageIsUtf8()) {
        QString text;
        if (decodeUtf8WithCrLf(bytes, text))
            return text;
    }
    return decodeWithCrLfInGeneral(bytes);
}

QString fromWindows1252(const QByteArray &bytes)
{
    return decodeWindows1252(bytes);
}

bool toWindows1252(const QString &text, QByteArray &bytes)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *p = out.data();
    for (const QChar c : text) {
        const int b = windows1252ByteOf(c);
        if (b < 0)
            return false;
        *p++ = char(b);
    }
    bytes = std::move(out);
    return true;
}

DecodedDocument decodeDocument(const QByteArray &bytes)
{
    if (const Utf16Order order = utf16OrderOf(bytes); order != Utf16Order::None) {
        Utf16Decoded utf16 = decodeUtf16(bytes, order);
        return {std::move(utf16.text),
                order == Utf16Order::LittleEndian ? DocumentEncoding::Utf16LE : DocumentEncoding::Utf16BE,
                std::move(utf16.problem)};
    }
    // Valid UTF-8 is checked first and then converted, both by vectorised
    // code: 100 MB of English in well under half the time the converter
    // takes checking as it goes, and exactly the bytes it takes.
    if (startsWithUtf8Mark(bytes)) {
        // Only the first mark is the file's: a second one is text.
        if (std::optional<QString> text = decodeValidUtf8(QByteArrayView(bytes).sliced(utf8MarkSize)))
            return {std::move(*text), DocumentEncoding::Utf8Bom};
    } else if (codePageIsUtf8()) {
        if (std::optional<QString> text = decodeValidUtf8(bytes))
            return {std::move(*text), DocumentEncoding::System};
        // The strict decoder refuses the same bytes: only the fallback is left.
        return {fromWindows1252(bytes), DocumentEncoding::Windows1252};
    }
    QStringDecoder decoder(QStringConverter::System, exactFlags);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return {std::move(text), DocumentEncoding::System};
    return {fromWindows1252(bytes), DocumentEncoding::Windows1252};
}

EncodedDocument encodeDocument(const QString &text, DocumentEncoding encoding)
{
    QByteArray bytes;
    switch (encoding) {
    case DocumentEncoding::System:
        if (encodeWith(QStringConverter::System, text, bytes))
            return {bytes, DocumentEncoding::System};
        break;
    case DocumentEncoding::Windows1252:
        if (toWindows1252(text, bytes))
            return {bytes, DocumentEncoding::Windows1252};
        break;
    case DocumentEncoding::Utf8:
        break;
    case DocumentEncoding::Utf8Bom:
        // Lone surrogates are written as the encoder's replacement, as below.
        encodeWith(QStringConverter::Utf8, text, bytes);
        return {QByteArray(utf8Mark, utf8MarkSize) + bytes, encoding};
    case DocumentEncoding::Utf16LE:
        return {encodeUtf16(text, Utf16Order::LittleEndian), encoding};
    case DocumentEncoding::Utf16BE:
        return {encodeUtf16(text, Utf16Order::BigEndian), encoding};
    }
    // Lone surrogates have no UTF-8 form either; the encoder writes its
    // replacement for them, the only characters that cannot be kept.
    encodeWith(QStringConverter::Utf8, text, bytes);
    // Where the system page is UTF-8 the file now reads back as a system
    // page document.
    return {bytes, codePageIsUtf8() ? DocumentEncoding::System : DocumentEncoding::Utf8};
}
