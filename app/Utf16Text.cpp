#include "app/Utf16Text.h"

#include <QtEndian>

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

Utf16Decoded decodeUtf16(QByteArrayView bytes, Utf16Order order)
{
    Utf16Decoded result;
    const QByteArrayView body = bytes.sliced(2);
    const qsizetype units = body.size() / 2;
    result.text = QString(units, Qt::Uninitialized);
    char16_t *const out = reinterpret_cast<char16_t *>(result.text.data());
    if (order == Utf16Order::LittleEndian)
        qFromLittleEndian<quint16>(body.data(), units, out);
    else
        qFromBigEndian<quint16>(body.data(), units, out);

    qsizetype broken = -1;   // the first unit without its partner
    for (qsizetype i = 0; i < units; ++i) {
        if (QChar::isHighSurrogate(out[i]) && i + 1 < units && QChar::isLowSurrogate(out[i + 1])) {
            ++i;
        } else if (QChar::isSurrogate(out[i])) {
            if (broken < 0)
                broken = i;
            out[i] = QChar::ReplacementCharacter;
        }
    }
    if (broken >= 0) {
        result.problem = QStringLiteral("It is marked as UTF-16 but holds a surrogate without "
                                        "its pair at byte %1.")
                                 .arg(2 + 2 * broken);
    } else if (body.size() % 2 != 0) {
        result.problem = QStringLiteral("It is marked as UTF-16 but its length is an odd "
                                        "number of bytes.");
    }
    if (body.size() % 2 != 0)
        result.text.append(QChar::ReplacementCharacter);
    return result;
}

QByteArray encodeUtf16(const QString &text, Utf16Order order)
{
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
