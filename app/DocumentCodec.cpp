#include "app/DocumentCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

// A byte order mark at the start is text like any other: skipping it would
// drop bytes from the file on the next save. Stateless, so that a sequence
// cut off at the end of the file counts as invalid instead of being held
// back for more input and silently lost.
constexpr auto exactFlags =
    QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

bool systemIsUtf8()
{
    static const bool utf8 = [] {
        QStringEncoder encoder(QStringConverter::System);
        return encoder.encode(QStringView(u"\u00e9")) == QByteArray("\xc3\xa9");
    }();
    return utf8;
}

bool encodeWith(QStringConverter::Encoding encoding, const QString &text, QByteArray &bytes)
{
    QStringEncoder encoder(encoding, exactFlags);
    bytes = encoder.encode(text);
    return !encoder.hasError();
}

} // namespace

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? highControls[u - 0x80] : char16_t(u));
    }
    return text;
}

bool toWindows1252(const QString &text, QByteArray &bytes)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *p = out.data();
    for (const QChar c : text) {
        const int b = windows1252Byte(c.unicode());
        if (b < 0)
            return false;
        *p++ = char(b);
    }
    bytes = std::move(out);
    return true;
}

DecodedDocument decodeDocument(const QByteArray &bytes)
{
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
    }
    // Lone surrogates have no UTF-8 form either; the encoder writes its
    // replacement for them, the only characters that cannot be kept.
    encodeWith(QStringConverter::Utf8, text, bytes);
    // Where the system page is UTF-8 the file now reads back as a system
    // page document.
    return {bytes, systemIsUtf8() ? DocumentEncoding::System : DocumentEncoding::Utf8};
}
