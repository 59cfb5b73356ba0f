// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentStream.h"

#include "app/DocumentCodec.h"
#include "app/PlainAscii.h"
#include "app/Utf16Text.h"
#include "app/ValidUtf8.h"
#include "platform/CodePage.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QIODevice>
#include <QTemporaryFile>

#include <array>
#include <cstring>

namespace {

constexpr qsizetype readAheadBytes = qsizetype(1) << 20;

// The UTF-8 sequence at p, of which n bytes are there: its length when it
// is one the strict decoder accepts (no overlong forms, no encoded
// surrogates, nothing above U+10FFFF), 0 when it may be one but runs past
// the n bytes, -1 when it is none. c is its character.
int sequenceAt(const unsigned char *p, qsizetype n, char32_t &c)
{
    const unsigned char b = p[0];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    int length = 0;
    if (b >= 0xC2 && b <= 0xDF)
        length = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        length = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        length = 4;
    else
        return -1;
    if (n < length)
        return 0;
    for (int i = 1; i < length; ++i)
        if (!isUtf8Continuation(p[i]))
            return -1;
    if (length == 2) {
        c = char32_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
    } else if (length == 3) {
        c = char32_t(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return -1;
    } else {
        c = char32_t(((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F));
        if (c < 0x10000 || c > 0x10FFFF)
            return -1;
    }
    return length;
}

// Whether bytes given in any number of chunks are valid UTF-8 as a whole;
// a sequence cut by a chunk's end waits for the next.
class Utf8Check
{
public:
    void add(QByteArrayView chunk)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(chunk.data());
        const unsigned char *const end = p + chunk.size();
        while (!m_bad && m_heldSize > 0 && p < end) {
            m_held[m_heldSize++] = *p++;
            char32_t c;
            const int length = sequenceAt(m_held.data(), m_heldSize, c);
            if (length < 0)
                m_bad = true;
            else if (length > 0)
                m_heldSize = 0;
        }
        while (!m_bad && p < end) {
            if (end - p >= 8) {
                quint64 eight;
                std::memcpy(&eight, p, sizeof eight);
                if ((eight & 0x8080808080808080ull) == 0) {
                    p += 8;
                    continue;
                }
            }
            char32_t c;
            const int length = sequenceAt(p, end - p, c);
            if (length < 0) {
                m_bad = true;
            } else if (length == 0) {
                m_heldSize = int(end - p);
                std::memcpy(m_held.data(), p, std::size_t(m_heldSize));
                p = end;
            } else {
                p += length;
            }
        }
    }

    // Valid, nothing cut off at the end.
    bool valid() const { return !m_bad && m_heldSize == 0; }
    // Valid so far, with a sequence cut off that more bytes may end.
    bool waiting() const { return !m_bad && m_heldSize > 0; }

private:
    std::array<unsigned char, 4> m_held{};
    int m_heldSize = 0;
    bool m_bad = false;
};

const std::array<char16_t, 256> &windows1252Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> made{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            made[std::size_t(b)] = decodeWindows1252(QByteArrayView(&byte, 1)).at(0).unicode();
        }
        return made;
    }();
    return table;
}

} // namespace

DocumentStream::DocumentStream(QIODevice &device, qsizetype pieceBytes)
    : m_device(device), m_pieceBytes(qMax(pieceBytes, qsizetype(1)))
{
}

DocumentStream::~DocumentStream() = default;

// Reads until wanted bytes wait from m_at on, or the device ends.
bool DocumentStream::readMore(qsizetype wanted)
{
    if (m_at > 0) {
        m_bytes.remove(0, m_at);
        m_at = 0;
    }
    while (!m_atEnd && m_bytes.size() < wanted) {
        const qsizetype have = m_bytes.size();
        m_bytes.resize(wanted);
        QIODevice &source = m_spool ? *m_spool : m_device;
        const qint64 got = source.read(m_bytes.data() + have, wanted - have);
        if (got < 0) {
            m_bytes.resize(have);
            m_error = source.errorString();
            return false;
        }
        m_bytes.resize(have + qsizetype(got));
        if (got == 0 && m_spool) {
            // All read again: the device goes on, unless it had ended.
            m_spool.reset();
            m_atEnd = m_deviceEnded;
        } else if (got == 0 && !(m_device.isSequential() && m_device.waitForReadyRead(-1))) {
            m_atEnd = true;
        }
    }
    return true;
}

void DocumentStream::decide()
{
    if (!readMore(3))
        return;
    if (const Utf16Order order = utf16OrderOf(m_bytes); order != Utf16Order::None) {
        m_mode = order == Utf16Order::LittleEndian ? Mode::Utf16LE : Mode::Utf16BE;
        m_at = 2;
    } else if (!codePageIsUtf8()) {
        // Such a page has no piecewise decoder here: the text is read whole.
        m_mode = Mode::Whole;
    } else {
        m_mode = Mode::Ascii;
    }
}

// From the first byte above 0x7F on: the rest of the bytes, read ahead to
// the device's end and given back where it can seek.
bool DocumentStream::restIsUtf8()
{
    Utf8Check check;
    check.add(QByteArrayView(m_bytes).sliced(m_at));
    if (m_device.isSequential())
        return spoolUntilSettled(check);
    const qint64 back = m_device.pos();
    QByteArray chunk(readAheadBytes, Qt::Uninitialized);
    // The first invalid sequence settles it: the rest is not read.
    while (check.valid() || check.waiting()) {
        const qint64 got = m_device.read(chunk.data(), chunk.size());
        if (got < 0) {
            m_error = m_device.errorString();
            return false;
        }
        if (got == 0)
            break;
        check.add(QByteArrayView(chunk.constData(), qsizetype(got)));
    }
    if (!m_device.seek(back))
        m_error = m_device.errorString();
    return check.valid();
}

// A device that cannot seek back: what is read ahead goes to a temporary
// file, not to memory, and is read again from there before the rest of
// the device.
template <typename Check>
bool DocumentStream::spoolUntilSettled(Check &check)
{
    // Settled by what is read already: nothing to keep.
    if (m_atEnd || !(check.valid() || check.waiting()))
        return check.valid();
    const auto spoolFailed = [this](const QFileDevice &spool) {
        m_error = QStringLiteral("the text read ahead cannot be kept in a temporary file in %1: %2")
                          .arg(QDir::toNativeSeparators(QDir::tempPath()), spool.errorString());
        return false;
    };
    auto spool = std::make_unique<QTemporaryFile>();
    if (!spool->open())
        return spoolFailed(*spool);
    QByteArray chunk(readAheadBytes, Qt::Uninitialized);
    while (check.valid() || check.waiting()) {
        const qint64 got = m_device.read(chunk.data(), chunk.size());
        if (got < 0) {
            m_error = m_device.errorString();
            return false;
        }
        if (got == 0) {
            if (m_device.waitForReadyRead(-1))
                continue;
            m_deviceEnded = true;
            break;
        }
        check.add(QByteArrayView(chunk.constData(), qsizetype(got)));
        if (spool->write(chunk.constData(), got) != got)
            return spoolFailed(*spool);
    }
    // A write within the file's buffer fails only here.
    if (!spool->flush() || !spool->seek(0))
        return spoolFailed(*spool);
    m_spool = std::move(spool);
    return check.valid();
}

void DocumentStream::decodeAscii(QString &piece)
{
    decodeUtf8(piece, true);
    if (m_at == m_bytes.size() || static_cast<unsigned char>(m_bytes[m_at]) < 0x80)
        return;
    // The mark, when the file begins with it, is the first such byte.
    const bool marked = !m_pastStart && QByteArrayView(m_bytes).sliced(m_at).startsWith("\xEF\xBB\xBF");
    const bool utf8 = restIsUtf8();
    if (!m_error.isEmpty())
        return;
    m_mode = utf8 ? Mode::Utf8 : Mode::Windows1252;
    if (utf8 && marked)
        m_at += 3;
}

void DocumentStream::decodeUtf8(QString &piece, bool asciiOnly)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    const unsigned char *p = begin + m_at;
    // At least a whole sequence, or a sequence cut by the limit would never end.
    const unsigned char *const end = begin + qMin(m_bytes.size(), m_at + qMax(m_pieceBytes, qsizetype(4)));
    const bool last = m_atEnd && end == begin + m_bytes.size();
    const qsizetype was = piece.size();
    piece.resize(was + 2 * (end - p));
    char16_t *const outBegin = reinterpret_cast<char16_t *>(piece.data());
    char16_t *out = outBegin + was;
    const auto lineBreak = [&out] {
        *out++ = u'\r';
        *out++ = u'\n';
    };
    while (p < end) {
        // Eight ASCII bytes without CR or LF at a time, the bulk of a text.
        if (end - p >= 8 && copyPlainAsciiEight(p, out)) {
            out += 8;
            p += 8;
            m_afterCr = false;
            continue;
        }
        if (asciiOnly && *p >= 0x80)
            break;
        char32_t c = 0;
        int length = sequenceAt(p, end - p, c);
        if (length == 0) {
            if (!last)
                break; // the rest of the sequence comes with the next read
            length = -1;
        }
        if (length < 0) {
            // Only a file changed since it was read ahead gets here.
            c = QChar::ReplacementCharacter;
            length = 1;
        }
        p += length;
        if (c == u'\r' || c == u'\n') {
            if (!(c == u'\n' && m_afterCr))
                lineBreak();
            m_afterCr = c == u'\r';
            continue;
        }
        m_afterCr = false;
        if (c == QChar::ParagraphSeparator) {
            lineBreak();
        } else if (c >= 0x10000) {
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
        } else {
            *out++ = char16_t(c);
        }
    }
    piece.truncate(out - outBegin);
    if (p - begin > m_at)
        m_pastStart = true;
    m_at = p - begin;
}

void DocumentStream::decodeWindows1252(QString &piece)
{
    const std::array<char16_t, 256> &table = windows1252Table();
    const auto *const bytes = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    const qsizetype size = qMin(m_bytes.size(), m_at + m_pieceBytes);
    const qsizetype was = piece.size();
    piece.resize(was + 2 * (size - m_at));
    char16_t *const begin = reinterpret_cast<char16_t *>(piece.data());
    char16_t *out = begin + was;
    // The page's first half is ASCII: eight such bytes without a line
    // break are copied at a time.
    static const bool asciiAsItIs = [&table] {
        for (int b = 0; b < 0x80; ++b)
            if (table[std::size_t(b)] != char16_t(b))
                return false;
        return true;
    }();
    for (; m_at < size; ++m_at) {
        while (asciiAsItIs && size - m_at >= 8 && copyPlainAsciiEight(bytes + m_at, out)) {
            out += 8;
            m_at += 8;
            m_afterCr = false;
        }
        if (m_at == size)
            break;
        const unsigned char b = bytes[m_at];
        if (b == '\r' || b == '\n') {
            if (!(b == '\n' && m_afterCr)) {
                *out++ = u'\r';
                *out++ = u'\n';
            }
            m_afterCr = b == '\r';
        } else {
            *out++ = table[b];
            m_afterCr = false;
        }
    }
    piece.truncate(out - begin);
}

void DocumentStream::decodeUtf16(QString &piece)
{
    const bool little = m_mode == Mode::Utf16LE;
    const auto *const bytes = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    const qsizetype units = (qMin(m_bytes.size(), m_at + m_pieceBytes + 1) - m_at) / 2;
    piece.reserve(piece.size() + 2 * units + 2);
    const auto put = [&](char16_t u) {
        if (u == u'\r' || u == u'\n') {
            if (!(u == u'\n' && m_afterCr))
                appendBreak(piece);
            m_afterCr = u == u'\r';
            return;
        }
        m_afterCr = false;
        if (u == QChar::ParagraphSeparator)
            appendBreak(piece);
        else
            piece.append(QChar(u));
    };
    for (qsizetype i = 0; i < units; ++i, m_at += 2) {
        const unsigned char lo = bytes[m_at + (little ? 0 : 1)];
        const unsigned char hi = bytes[m_at + (little ? 1 : 0)];
        const auto u = char16_t((hi << 8) | lo);
        if (m_heldHigh) {
            m_heldHigh = false;
            if (QChar::isLowSurrogate(u)) {
                piece.append(QChar(m_high)).append(QChar(u));
                m_afterCr = false;
                continue;
            }
            put(QChar::ReplacementCharacter);
        }
        if (QChar::isHighSurrogate(u)) {
            m_heldHigh = true;
            m_high = u;
        } else {
            put(QChar::isSurrogate(u) ? char16_t(QChar::ReplacementCharacter) : u);
        }
    }
}

bool DocumentStream::next(QString &piece)
{
    piece.clear();
    if (m_mode == Mode::Done)
        return false;
    if (m_mode == Mode::Start)
        decide();
    if (m_mode == Mode::Whole) {
        while (!m_atEnd && m_error.isEmpty())
            readMore(m_bytes.size() + readAheadBytes);
        m_mode = Mode::Done;
        if (!m_error.isEmpty())
            return false;
        piece = decodeDocumentWithCrLf(m_bytes);
        m_bytes = QByteArray();
        return true;
    }
    if (m_error.isEmpty() && m_at == m_bytes.size())
        readMore(m_pieceBytes);
    else if (m_error.isEmpty() && !m_atEnd)
        readMore(m_bytes.size() - m_at + m_pieceBytes);
    if (!m_error.isEmpty()) {
        m_mode = Mode::Done;
        return false;
    }
    if (m_at == m_bytes.size() && m_atEnd) {
        // What UTF-16 leaves at the end: a high surrogate without its
        // partner, then an odd byte.
        if (m_heldHigh)
            piece.append(QChar::ReplacementCharacter);
        if ((m_mode == Mode::Utf16LE || m_mode == Mode::Utf16BE) && m_oddByte)
            piece.append(QChar::ReplacementCharacter);
        m_mode = Mode::Done;
        return !piece.isEmpty();
    }
    if (m_mode == Mode::Ascii)
        decodeAscii(piece);
    if (!m_error.isEmpty()) {
        m_mode = Mode::Done;
        return false;
    }
    switch (m_mode) {
    case Mode::Utf8:
        decodeUtf8(piece);
        break;
    case Mode::Windows1252:
        decodeWindows1252(piece);
        break;
    case Mode::Utf16LE:
    case Mode::Utf16BE:
        decodeUtf16(piece);
        if (m_atEnd && m_bytes.size() - m_at == 1) {
            m_oddByte = true;
            ++m_at;
        }
        break;
    default:
        break;
    }
    return true;
}
