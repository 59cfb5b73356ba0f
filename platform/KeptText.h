// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QTextDocument;

// The whole CR LF text of a document, kept between reads and mended after
// an edit from the stretch the edit changed, so that reading it again after
// a typed character costs a copy, not a walk over the whole document.
//
// Between reads it only notes how far the edits reach: the first position
// changed and how many characters at the end are untouched. A read then
// takes the kept text before and after that stretch and the document's own
// characters inside it. Edits at both ends of the text make the stretch the
// whole text: then nothing is kept and the next read is a whole one.
//
// Only for a document whose every block separator reads back as one CR LF
// and which holds no other line breaks (not one shown in pieces).
class KeptText
{
public:
    // text is the document's whole CR LF text as it is now.
    void keep(QString text, const QTextDocument &doc);
    void drop();

    // From QTextDocument::contentsChange, with the document as it is after
    // the change. A range larger than what changed is still exact.
    void changed(const QTextDocument &doc, int position, int removed, int added);

    // The document's whole CR LF text; nothing when none is kept, or when
    // the kept text no longer fits the document (then it is dropped).
    std::optional<QString> read(const QTextDocument &doc);

    // The kept text only when it was read or written whole and no edit
    // came since: never one mended.
    std::optional<QString> readWhole() const;

    // The document's CR LF text between two positions, read from its blocks.
    static QString crlfText(const QTextDocument &doc, int from, int to);

private:
    std::optional<QString> m_text;
    // The document's length (characterCount() - 1) after the last change.
    int m_length = 0;
    // The first position an edit changed since the text was kept, and how
    // many characters at the end no edit has touched.
    int m_from = 0;
    int m_tail = 0;
    bool m_edited = false;
    // Whether the kept text was mended since it was last kept whole.
    bool m_mended = false;
};
