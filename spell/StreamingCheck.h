// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document check of a text that arrives in pieces, with its entries
// going out as they are found: memory stays the same for any length of
// text. The outcome is checkTextInto's on the whole text.

#include "spell/CheckEntries.h"

#include <QByteArray>

#include <functional>
#include <memory>

// The entries of one stretch of text as the bytes of the output, filled
// on a thread of its own.
class EntryBytes : public CheckEntrySink
{
public:
    // The bytes of the entries given so far; the sink starts empty again.
    virtual QByteArray take() = 0;
};

// How the text is cut: stretches of about windowChars characters. The
// calling thread checks the first and then reads and writes while
// workers - 1 threads check the others side by side; with one, the calling
// thread checks them all. Two stretches a worker are held at a time: with
// eight workers, stretches of 256K characters had a prose check of a
// gigabyte peak at 66 MB, of 128K at 60 MB, in the same time.
struct StreamSplit
{
    int workers = 1;
    qsizetype windowChars = qsizetype(1) << 17;
};

// As many workers as defaultCheckSplit has spans.
StreamSplit defaultStreamSplit();

class StreamingCheck
{
public:
    using MakeEntries = std::function<std::unique_ptr<EntryBytes>()>;
    // Takes the output bytes in the text's order.
    using Write = std::function<void(const QByteArray &)>;

    StreamingCheck(Dictionary &dictionary, const QLocale &locale, MakeEntries makeEntries, Write write,
                   const StreamSplit &split = defaultStreamSplit());
    ~StreamingCheck();

    StreamingCheck(const StreamingCheck &) = delete;
    StreamingCheck &operator=(const StreamingCheck &) = delete;

    // The text goes on with piece. The tokens that are whole, with the
    // token after them, are checked (now or on a worker) and their entries
    // written (now or at a later call); what the rules need of the text
    // before the next piece is kept.
    void add(QStringView piece);

    // The text has ended: the rest is checked and every entry written. The
    // result has the counts and the report of checkTextInto, no entries.
    CheckResult finish();

private:
    class Workers;

    void cut(bool atEnd);

    Dictionary &m_dictionary;
    QLocale m_locale;
    MakeEntries m_makeEntries;
    Write m_write;
    StreamSplit m_split;
    QString m_text;          // the token before m_from, and the text after it
    qsizetype m_from = 0;    // where the first token not yet checked starts
    qint64 m_seen = 0;       // characters of the whole text so far
    qsizetype m_retryAt = 0; // with fewer than two whole tokens: look again at this size
    bool m_prepared = false; // the lookups' shortcuts are settled
    std::unique_ptr<Workers> m_workers;
};
