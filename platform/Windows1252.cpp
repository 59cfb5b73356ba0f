// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Windows1252.h"

#include "platform/Stretches.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString decodeWindows1252(QByteArrayView bytes, int count)
{
    if (count == 0)
        count = stretches::countFor(bytes.size());
    // As Latin-1 by Qt's vectorised code, then the few bytes 0x80 to 0x9F
    // put right, found eight at a time.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *const out = text.data();
    stretches::forEach(count, [&](int k) {
        const qsizetype from = stretches::startOf(k, count, bytes.size());
        const qsizetype to = stretches::startOf(k + 1, count, bytes.size());
        QStringDecoder latin1(QStringConverter::Latin1);
        latin1.appendToBuffer(out + from, bytes.sliced(from, to - from));
        constexpr std::uint64_t highBits = 0x8080808080808080u;
        for (qsizetype at = from; at < to;) {
            if (to - at >= 8) {
                std::uint64_t w;
                std::memcpy(&w, bytes.data() + at, 8);
                // Top bit set, the two below it clear: 0x80 to 0x9F.
                if ((w & ~(w << 1) & ~(w << 2) & highBits) == 0) {
                    at += 8;
                    continue;
                }
            }
            for (const qsizetype end = std::min(to, at + 8); at < end; ++at) {
                const auto u = static_cast<unsigned char>(bytes[at]);
                if (u >= 0x80 && u < 0xA0)
                    out[at] = QChar(highControls[u - 0x80]);
            }
        }
    });
    return text;
}

int windows1252ByteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == u)
            return int(0x80 + i);
    }
    return -1;
}
