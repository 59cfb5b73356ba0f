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
