// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spell/WordClassifier.h"

#include <QStringList>

#include <optional>

struct Dictionary;

// What one check of a document found: the entries of the wrong-word list in
// their order, and the figures of the report.
struct CheckResult
{
    // Three kinds, told apart by their text: a wrong word as the classifier
    // left it; "token next" for a missing capital after a full stop; and
    // "article word" for a/an before a word that does not suit it.
    QStringList entries;
    qint32 tokens = 0;           // N: every blank-separated piece, empty ones included
    qint32 entriesCount = 0;     // M: entries.size()
    std::optional<double> percent; // P: M / N * 100 rounded, halves to even; none for no tokens
    qint32 dictionaryWords = 0;  // D: words of the loaded dictionary, 0 when none was loaded
    QString report;              // the report text; empty when there were no tokens
};

// Checks a document text (lines separated by CR LF) against the dictionary.
// Tokens are split at blanks only; each is tested in this order: skipped
// when it is an e-mail or web address, capital after a full stop (with the
// next token), classification, a/an before it (with the previous token).
// Nothing is shown: the Spelling dialog lists the entries and shows the
// report, and shows no report when percent is empty. Never fails: a step
// that fails is skipped. The count is not limited to 16 bits: every entry
// is kept and counted.
CheckResult checkText(const QString &text, Dictionary &dictionary,
                      const QLocale &locale = spellLocale());

// The report: "N words checked: ", two CR LF, "M wrong words found! (P%)",
// CR LF, 34 hyphens, CR LF, "searched in D words".
QString checkReport(qint32 tokens, qint32 entries, qint64 percent, qint32 dictionaryWords);

// P: entries / tokens * 100 in double precision, rounded halves to even.
qint64 entriesPercent(qint32 entries, qint32 tokens);
