// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document check with its entries handed over one at a time instead of
// gathered in a list: a caller that only writes them out (the command-line
// check) spares a string for each of them.

#include "spell/DocumentCheck.h"

#include <QStringView>

class CheckEntrySink
{
public:
    virtual ~CheckEntrySink() = default;
    // One entry: first alone, or first, a blank and second. The views are
    // valid only during the call. An entry whose call throws is not counted.
    virtual void entry(QStringView first) = 0;
    virtual void entry(QStringView first, QStringView second) = 0;
};

// checkText with every entry given to sink, in order; the result holds the
// counts and the report, and no entries.
CheckResult checkTextInto(const QString &text, Dictionary &dictionary, const QLocale &locale,
                          CheckEntrySink &sink);

// How a long text is checked: in up to spans pieces side by side, each at
// least minChars long. One span checks it in one go. The outcome is the
// same however the text is split.
struct CheckSplit
{
    int spans = 1;
    qsizetype minChars = 0;
};

// As many spans as the processors this process may use, up to eight, of
// at least half a million characters.
CheckSplit defaultCheckSplit();

CheckResult checkTextInto(const QString &text, Dictionary &dictionary, const QLocale &locale,
                          CheckEntrySink &sink, const CheckSplit &split);
