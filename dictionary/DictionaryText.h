// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The text of a dictionary file is in the system code page, which the
// lookups use. A word list made on a Windows system holds its words in
// Windows-1252 instead, where a letter outside ASCII is one byte, and such
// a text is not valid in the system code page (UTF-8 on a usual Linux
// desktop): it is read as Windows-1252, as a document of that kind is.
enum class DictionaryEncoding { System, Windows1252 };

// System when text is valid in the system code page, else Windows1252.
DictionaryEncoding dictionaryEncodingOf(const QByteArray &text);

// The words of text in the system code page: text itself, or its
// Windows-1252 read converted. Throws RuntimeError when the converted text
// would be longer than a dictionary can be.
QByteArray dictionaryTextInCodePage(QByteArray text);

// The bytes of word in a dictionary of that encoding, which the file at
// path has. Throws RuntimeError (source "AddWord") when Windows-1252 has
// no byte for one of its characters.
QByteArray wordInDictionaryEncoding(const QString &word, DictionaryEncoding encoding,
                                    const QString &path);
