// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The prose rules (ProseWords.h) as they read, written plainly and slowly:
// what proseWrongWords is tested against. Both must give the same pieces,
// in the same places, for every text.

#include "spell/ProseWords.h"

QList<ProseWord> plainProseWrongWords(const QString &text, Dictionary &dictionary,
                                      const Abbreviations &abbreviations, const WordFrequencies &frequencies,
                                      const QLocale &locale);
