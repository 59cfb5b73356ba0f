// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontDatabase>
#include <QStringList>

// Some window tests are about how Qt treats particular installed faces:
// DejaVu names its regular style "Book", Liberation "Regular", and
// "Courier" is drawn through fontconfig's substitute from URW's fonts. A
// face written into a test folder cannot show that, so these tests use
// the system's fonts, which scripts/install-deps.sh installs
// (fonts-dejavu, fonts-liberation, fonts-urw-base35). Called from
// initTestCase, this says which are missing instead of letting every
// comparison of a face fail on its own.
inline QString missingFonts()
{
    QStringList missing;
    for (const QString &family : {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
                                  QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Mono"),
                                  QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Mono PS")}) {
        if (!QFontDatabase::hasFamily(family))
            missing << family;
    }
    return missing.isEmpty() ? QString()
                             : QStringLiteral("fonts missing (scripts/install-deps.sh installs them): ")
            + missing.join(QStringLiteral(", "));
}
