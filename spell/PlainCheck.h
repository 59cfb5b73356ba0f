// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document check as its rule states it, token by token, with the plain
// word rules (PlainRules.h): what checkText is tested against.

#include "spell/DocumentCheck.h"

CheckResult plainCheck(const QString &text, Dictionary &dictionary, const QLocale &locale);
