// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Utf16Text.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {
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

// Makes each surrogate without its partner U+FFFD and returns where the
// first one was, or -1. A shared text is copied only when one is found.
qsizetype replaceUnpaired(QString &text)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            if (first < 0)
                first = i;
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return first;
}

} // namespace

Utf16Decoded decodeUtf16(QByteArrayView bytes, Utf16Order order)
{
    Utf16Decoded result;
    const QByteArrayView body = bytes.sliced(2);
    const qsizetype units = body.size() / 2;
    result.text = QString(units, Qt::Uninitialized);
    if (order == Utf16Order::LittleEndian)
        qFromLittleEndian<quint16>(body.data(), units, result.text.data());
    else
        qFromBigEndian<quint16>(body.data(), units, result.text.data());

    if (const qsizetype broken = replaceUnpaired(result.text); broken >= 0) {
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
