#include "spell/DocumentCheck.h"

#include <QCoreApplication>

#include <cmath>

qint64 entriesPercent(qint32 entries, qint32 tokens)
{
    const double value = double(entries) / double(tokens) * 100.0;
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    return qint64(rounded);
}

QString checkReport(qint32 tokens, qint32 entries, qint64 percent, qint32 dictionaryWords)
{
    return QCoreApplication::translate("CheckReport", "%n words checked: ", nullptr, tokens)
            + QStringLiteral("\r\n\r\n")
            + QCoreApplication::translate("CheckReport", "%n wrong words found! (%1%)", nullptr, entries)
                      .arg(percent)
            + QStringLiteral("\r\n") + QString(34, u'-') + QStringLiteral("\r\n")
            + QCoreApplication::translate("CheckReport", "searched in %n words", nullptr, dictionaryWords);
}
