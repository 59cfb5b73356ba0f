// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryText.h"

#include "platform/CodePage.h"
#include "platform/RuntimeError.h"
#include "platform/Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

#include <limits>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(DictionaryText) };   // tr() for this file's texts
} // namespace

DictionaryEncoding dictionaryEncodingOf(const QByteArray &text)
{
    // Checking UTF-8 costs a fraction of what decoding it costs: the check
    // runs at every start of the dictionary.
    if (codePageIsUtf8())
        return QByteArrayView(text).isValidUtf8() ? DictionaryEncoding::System
                                                  : DictionaryEncoding::Windows1252;
    // Stateless, as for documents: a sequence cut off at the end is invalid.
    // The decoder runs when its result is taken.
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(text);
    return decoder.hasError() ? DictionaryEncoding::Windows1252 : DictionaryEncoding::System;
}

QByteArray dictionaryTextInCodePage(QByteArray text)
{
    if (dictionaryEncodingOf(text) == DictionaryEncoding::System)
        return text;
    QByteArray converted = toAnsi(decodeWindows1252(text));
    if (converted.size() > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeErrors::overflow, QStringLiteral("LoadDictionary"),
                           Texts::tr("Overflow: the dictionary's Windows-1252 text comes to %1 "
                                     "bytes in the system code page, more than %2")
                               .arg(converted.size())
                               .arg(std::numeric_limits<qint32>::max()));
    return converted;
}

QByteArray wordInDictionaryEncoding(const QString &word, DictionaryEncoding encoding,
                                    const QString &path)
{
    if (encoding == DictionaryEncoding::System)
        return toAnsi(word);
    QByteArray bytes(word.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < word.size(); ++i) {
        const int b = windows1252ByteOf(word[i]);
        if (b < 0) {
            // A character beyond the BMP is named whole, not by half a pair.
            const qsizetype length = word[i].isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
            throw RuntimeError(RuntimeErrors::invalidCall, QStringLiteral("AddWord"),
                               Texts::tr("The word \"%1\" cannot be added: the dictionary %2 "
                                         "is written in Windows-1252, which has no \"%3\"")
                                   .arg(word, QDir::toNativeSeparators(path), word.mid(i, length)));
        }
        bytes[i] = char(b);
    }
    return bytes;
}
