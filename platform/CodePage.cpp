// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Converts text to and from the system's encoding, with a new converter for each call so that no
// state carries over.
QByteArray toAnsi(const QString &text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

QString fromAnsi(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(bytes);
}

bool codePageIsUtf8()
{
    // Worked out once, from a two-byte and a four-byte character.
    static const bool utf8 = toAnsi(QStringLiteral("\u00e9\U0001F600"))
            == QByteArray("\xc3\xa9\xf0\x9f\x98\x80");
    return utf8;
}
