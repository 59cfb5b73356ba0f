// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Utf16Text.h"

#include "platform/Stretches.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {
// Recognises, decodes and encodes UTF-16 text that starts with a byte order mark. Decoding
// converts the bytes in stretches, then runs a second pass over the finished units to replace lone
// surrogates; encoding runs that same repair on its copy before it writes the mark and the units.
// The caller finds the order first and passes it in, as decoding skips the two mark bytes without
// looking at them.
struct Texts { Q_DECLARE_TR_FUNCTIONS(Utf16Text) };   // tr() for this file's texts
} // namespace

Utf16Order utf16OrderOf(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return Utf16Order::None;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xFF && second == 0xFE)
        return Utf16Order::LittleEndian;
    if (first == 0xFE && second == 0xFF)
        return Utf16Order::BigEndian;
    return Utf16Order::None;
}

namespace {

// Where the first surrogate of units [from, to) without its partner there
// is, or -1; with out given, each such one is made U+FFFD in it.
qsizetype unpairedIn(const char16_t *units, qsizetype from, qsizetype to, char16_t *out = nullptr)
{
    qsizetype first = -1;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = units[i];
        if (!QChar::isSurrogate(c))
            continue;
        // A high surrogate in the last place before to counts as unpaired, so callers must not let
        // a range end inside a pair.
        if (QChar::isHighSurrogate(c) && i + 1 < to && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            continue;
        }
        if (!out)
            return i;
        if (first < 0)
            first = i;
        out[i] = QChar::ReplacementCharacter;
    }
    return first;
}

// Makes each surrogate without its partner U+FFFD and returns where the
// first one was, or -1; a large text in count stretches side by side,
// which never part a pair. A shared text is copied only when one is found.
qsizetype replaceUnpaired(QString &text, int count = 1)
{
    const qsizetype size = text.size();
    const auto *units = reinterpret_cast<const char16_t *>(text.constData());
    // The extra last entry stays at size, so stretch k always ends at starts[k + 1].
    std::vector<qsizetype> starts(count + 1, size);
    for (int k = 0; k < count; ++k) {
        qsizetype at = stretches::startOf(k, count, size);
        // A pair lying across a border goes whole to the earlier stretch: with its high half at 99
        // and its low half at 100, a start of 100 becomes 101.
        if (at > 0 && at < size && QChar::isHighSurrogate(units[at - 1])
            && QChar::isLowSurrogate(units[at]))
            ++at;
        starts[k] = at;
    }
    std::vector<qsizetype> firsts(count, -1);
    stretches::forEach(count, [&](int k) { firsts[k] = unpairedIn(units, starts[k], starts[k + 1]); });
    const auto broken = std::find_if(firsts.begin(), firsts.end(), [](qsizetype at) { return at >= 0; });
    if (broken == firsts.end())
        return -1;
    // data() detaches a shared text, so it is called once here, before the stretches write, and
    // out may be another buffer than units.
    char16_t *const out = reinterpret_cast<char16_t *>(text.data());
    stretches::forEach(count, [&](int k) {
        if (firsts[k] >= 0)
            unpairedIn(out, firsts[k], starts[k + 1], out);
    });
    // The stretches are in text order, so the first one with a hit holds the lowest position.
    return *broken;
}

} // namespace

Utf16Decoded decodeUtf16(QByteArrayView bytes, Utf16Order order, int count)
{
    Utf16Decoded result;
    // Needs at least the two bytes of the mark.
    const QByteArrayView body = bytes.sliced(2);
    // Rounds down: a body of 5 bytes gives 2 units, and the byte left over becomes one U+FFFD at
    // the end.
    const qsizetype units = body.size() / 2;
    result.text = QString(units, Qt::Uninitialized);
    QChar *const out = result.text.data();
    if (count == 0)
        count = stretches::countFor(body.size());
    stretches::forEach(count, [&](int k) {
        const qsizetype from = stretches::startOf(k, count, units);
        const qsizetype length = stretches::startOf(k + 1, count, units) - from;
        if (order == Utf16Order::LittleEndian)
            qFromLittleEndian<quint16>(body.data() + 2 * from, length, out + from);
        else
            qFromBigEndian<quint16>(body.data() + 2 * from, length, out + from);
    });

    // Runs after all stretches are decoded, since a pair may lie across two of them. A lone
    // surrogate is reported ahead of an odd length.
    if (const qsizetype broken = replaceUnpaired(result.text, count); broken >= 0) {
        // The offset counts from the file's start, mark included: unit 3 is at byte 8.
        result.problem = Texts::tr("It is marked as UTF-16 but holds a surrogate without "
                                   "its pair at byte %1.")
                                 .arg(2 + 2 * broken);
    } else if (body.size() % 2 != 0) {
        result.problem = Texts::tr("It is marked as UTF-16 but its length is an odd "
                                   "number of bytes.");
    }
    if (body.size() % 2 != 0)
        result.text.append(QChar::ReplacementCharacter);
    return result;
}

QByteArray encodeUtf16(const QString &given, Utf16Order order)
{
    // Shares given's data until a surrogate has to be replaced, so given itself stays unchanged.
    QString text = given;
    replaceUnpaired(text);
    QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
    if (order == Utf16Order::LittleEndian) {
        bytes[0] = char(0xFF);
        bytes[1] = char(0xFE);
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data() + 2);
    } else {
        bytes[0] = char(0xFE);
        bytes[1] = char(0xFF);
        qToBigEndian<quint16>(text.utf16(), text.size(), bytes.data() + 2);
    }
    return bytes;
}
