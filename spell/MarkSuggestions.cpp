#include "spell/MarkSuggestions.h"

#include "spell/SpellingEntries.h"

QStringList markSuggestions(const QString &word, Dictionary &dictionary)
{
    return entrySuggestions(word, dictionary).mid(0, 8);
}
