// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The prose words (ProseWords.h) of a text that arrives in pieces, with
// the wrong ones going out as they are found: the outcome is that of
// proseWrongWords and proseWordCount on the whole text, on as many
// threads as StreamingCheck takes.

#include "spell/StreamingCheck.h"

#include <QLocale>

#include <memory>

class Abbreviations;

struct ProseCounts
{
    qint64 words = 0; // proseWordCount of the whole text
    qint64 wrong = 0; // the wrong words written
};

class StreamingProseCheck
{
public:
    using MakeEntries = StreamingCheck::MakeEntries;
    using Write = StreamingCheck::Write;

    // Each wrong word goes to an entry sink as entry(word), and the sinks'
    // bytes to write in the text's order.
    StreamingProseCheck(Dictionary &dictionary, const Abbreviations &abbreviations, const QLocale &locale,
                        MakeEntries makeEntries, Write write, const StreamSplit &split = defaultStreamSplit());
    ~StreamingProseCheck();

    StreamingProseCheck(const StreamingProseCheck &) = delete;
    StreamingProseCheck &operator=(const StreamingProseCheck &) = delete;

    // The text goes on with piece. The words before its last white space
    // are checked (now or on a worker), and written now or later.
    void add(QStringView piece);

    // The text has ended: the rest is checked and every entry written.
    ProseCounts finish();

private:
    class Workers;

    void cut(qsizetype end);

    Dictionary &m_dictionary;
    const Abbreviations &m_abbreviations;
    QLocale m_locale;
    MakeEntries m_makeEntries;
    Write m_write;
    StreamSplit m_split;
    QString m_text;          // the text not yet handed on
    qsizetype m_retryAt = 0; // without white space: look again at this size
    std::unique_ptr<Workers> m_workers;
};
