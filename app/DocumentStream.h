// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
class QTemporaryFile;

// A document read from a device piece by piece: the pieces put together
// are exactly decodeDocumentWithCrLf of all its bytes, while only about
// pieceBytes of them are held at a time.
//
// The encoding is that function's choice. A UTF-16 mark decides at once.
// Otherwise the text is UTF-8 only when every byte of it is valid UTF-8,
// and Windows-1252 if any is not: up to the first byte above 0x7F the two
// read alike, so the pieces before it go out at once, and at that byte the
// rest of the device is read ahead to its end to settle the question, then
// read again from there. A device that cannot seek back (a pipe) has what
// is read ahead kept in a temporary file instead, read again from its
// start; a system code page that is not UTF-8 has the text decoded whole,
// in memory.
class DocumentStream
{
public:
    static constexpr qsizetype defaultPieceBytes = qsizetype(1) << 20;

    explicit DocumentStream(QIODevice &device, qsizetype pieceBytes = defaultPieceBytes);
    ~DocumentStream();

    // The next piece into piece (which may be empty while the text goes
    // on); false at the end of the text or when the device failed.
    bool next(QString &piece);

    // Why reading failed; empty while it has not.
    QString errorString() const { return m_error; }

private:
    enum class Mode { Start, Ascii, Utf8, Windows1252, Utf16LE, Utf16BE, Whole, Done };

    bool readMore(qsizetype atLeast);
    void decide();
    bool restIsUtf8();
    template <typename Check>
    bool spoolUntilSettled(Check &check);
    void decodeAscii(QString &piece);
    void decodeUtf8(QString &piece, bool asciiOnly = false);
    void decodeWindows1252(QString &piece);
    void decodeUtf16(QString &piece);
    void appendBreak(QString &piece) { piece.append(u'\r').append(u'\n'); }

    QIODevice &m_device;
    qsizetype m_pieceBytes;
    QByteArray m_bytes;        // read and not yet decoded, from m_at on
    qsizetype m_at = 0;
    bool m_atEnd = false;      // the device has nothing more
    bool m_afterCr = false;    // the last character read was a CR: an LF now is its pair
    bool m_pastStart = false;  // a character has been read
    bool m_oddByte = false;    // UTF-16: the file ended in half a unit
    bool m_heldHigh = false;   // UTF-16: a high surrogate waits for the next unit
    char16_t m_high = 0;
    Mode m_mode = Mode::Start;
    std::unique_ptr<QTemporaryFile> m_spool; // read ahead from a pipe, read again before it
    bool m_deviceEnded = false; // the device ended while read ahead
    QString m_error;
};
