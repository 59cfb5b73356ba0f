// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dates and times IsNumberWord accepts in a locale, as formats of
// QLocale::toDate and QLocale::toTime: the rule itself, which the word
// rule and its plain form (PlainRules.cpp) share.

#include <QLocale>
#include <QStringList>

struct DateTimeForms
{
    QStringList dates;
    QStringList times;
};

// Derived once per locale and thread.
const DateTimeForms &dateTimeFormsFor(const QLocale &locale);
