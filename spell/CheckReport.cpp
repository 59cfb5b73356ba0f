// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/DocumentCheck.h"

#include <QCoreApplication>

#include <cmath>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(CheckReport) };   // tr() for this file's texts
} // namespace

qint64 entriesPercent(qint32 entries, qint32 tokens)
{
    // tokens must not be 0: the quotient would be NaN or infinite, which the final cast cannot
    // hold.
    const double value = double(entries) / double(tokens) * 100.0;
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    // An exact half goes up only from an odd number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5
    // and gives 38.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    return qint64(rounded);
}

QString checkReport(qint32 tokens, qint32 entries, qint64 percent, qint32 dictionaryWords)
{
    // tr fills in %n; arg then replaces only %1, so the percent sign after it stays.
    return Texts::tr("%n words checked: ", nullptr, tokens)
            + QStringLiteral("\r\n\r\n")
            + Texts::tr("%n wrong words found! (%1%)", nullptr, entries)
                      .arg(percent)
            + QStringLiteral("\r\n") + QString(34, u'-') + QStringLiteral("\r\n")
            + Texts::tr("searched in %n words", nullptr, dictionaryWords);
}
