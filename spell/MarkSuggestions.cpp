// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/MarkSuggestions.h"

#include "spell/NearSuggestions.h"

// Passes the word to nearSuggestions() with a limit of eight results.
QStringList markSuggestions(const QString &word, Dictionary &dictionary)
{
    return nearSuggestions(word, dictionary, 8);
}
