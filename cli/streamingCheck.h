// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DocumentStream.h"
#include "spell/StreamingCheck.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
struct Dictionary;

// Appends text for a line of output: its own line breaks (and the
// backslash that marks them) are escaped, so that one entry stays one line.
void appendEscaped(QString &out, QStringView text);

// How `check` writes what it finds.
enum class CheckFormat {
    Lines,     // one entry a line, its line breaks escaped, then the report
    Json,      // one object: the entries, then the counts
    Prose,     // the words the marks as you type would mark, then the report
    ProseJson, // the same as one object of the Json shape
};

struct StreamedCheck
{
    bool entries = false; // anything was listed: the command exits with 1
    QString readError;    // empty unless reading the document failed part way
};

// Where and how the output goes. write takes the entries (and the whole
// JSON object); writeReport the report of the line formats (unset: write).
// linePrefix comes before each entry line, jsonFields inside the JSON
// object's brace before its entries (the file's name when several files
// are checked).
struct CheckOutput
{
    std::function<void(const QByteArray &)> write;
    std::function<void(const QByteArray &)> writeReport;
    QByteArray linePrefix;
    QByteArray jsonFields;
};

// Reads the document from device piece by piece (DocumentStream), checks
// it (StreamingCheck, or the prose words of ProseWords.h) and hands the
// output on as it is found: the bytes in the end are those of the whole
// document checked at once. pieceBytes and split are for tests.
StreamedCheck streamCheck(QIODevice &device, Dictionary &dictionary, CheckFormat format,
                          const CheckOutput &output, qsizetype pieceBytes = qsizetype(1) << 18,
                          const StreamSplit &split = defaultStreamSplit());

// The same with every byte handed to write.
StreamedCheck streamCheck(QIODevice &device, Dictionary &dictionary, CheckFormat format,
                          const std::function<void(const QByteArray &)> &write,
                          qsizetype pieceBytes = qsizetype(1) << 18,
                          const StreamSplit &split = defaultStreamSplit());
