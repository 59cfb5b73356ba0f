// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// How a document's bytes are read and written. The system code page is the
// locale's. A file that is not valid in it is taken as Windows-1252, where
// every byte stands for one character, so its bytes survive an open and a
// save unchanged. A file that begins with a UTF-16 byte order mark is
// UTF-16 of that order, and one that begins with the UTF-8 mark (EF BB BF)
// and is valid UTF-8 after it is UTF-8 with the mark (Utf8Bom): the mark
// is not part of the text and is written again on saving.
enum class DocumentEncoding { System, Windows1252, Utf8, Utf16LE, Utf16BE, Utf8Bom };

struct DecodedDocument
{
    QString text;
    DocumentEncoding encoding = DocumentEncoding::System;
    // Empty when the bytes are a document; otherwise why they cannot be
    // opened as one (a UTF-16 file that is not valid UTF-16, which saving
    // would damage), and text is only good for reading.
    QString problem = {};
};

struct EncodedDocument
{
    QByteArray bytes;
    DocumentEncoding encoding = DocumentEncoding::System;   // the one used
};

DecodedDocument decodeDocument(const QByteArray &bytes);

// What the editor holds after opening a file with these bytes: the
// decodeDocument characters with every line break (CR LF, a lone CR or LF,
// and the paragraph separator U+2029) as CR LF.
QString decodeDocumentWithCrLf(QByteArrayView bytes);

// In the document's own encoding when every character fits it; otherwise
// the whole text as UTF-8, so that nothing typed is dropped.
EncodedDocument encodeDocument(const QString &text, DocumentEncoding encoding);

// Windows-1252 both ways. Its five unassigned bytes stand for the C1
// controls of the same value.
QString fromWindows1252(const QByteArray &bytes);
// False when a character has no byte in Windows-1252.
bool toWindows1252(const QString &text, QByteArray &bytes);
