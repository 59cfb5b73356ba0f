#include "dictionary/IndexableText.h"

#include "dictionary/mdArrayfunctions.h"

#include <QByteArray>

void refuseUnindexableText(QByteArrayView text, QByteArrayView sep)
{
    if (text.isEmpty() || sep.isEmpty())
        return; // no word ended by a separator: the load tells that itself
    // A word is empty only where a separator opens the text or follows the
    // one before it, which one search over the text rules out.
    const bool emptyWordPossible =
        text.startsWith(sep) || text.indexOf(QByteArray(sep.toByteArray() + sep.toByteArray())) >= 0;
    const std::size_t mostWords = std::size_t(text.size() / (sep.size() + 1));
    if (!emptyWordPossible && mostWords <= maxIndexedWords)
        return;
    // The separators as the split finds them, from the left without overlap.
    std::size_t words = 0;
    for (qsizetype from = 0, at = text.indexOf(sep); at >= 0; at = text.indexOf(sep, from)) {
        if (at == from)
            throwEmptyWordError(words);
        ++words;
        from = at + sep.size();
    }
    if (words > maxIndexedWords)
        throwTooManyWordsError(words);
}
