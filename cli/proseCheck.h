#pragma once

#include <QByteArray>
#include <QString>

struct Dictionary;

// What `check --prose` writes for text: the words the marks as you type
// would mark (ProseWords.h), in text order, one a line followed by the
// report of Check Spelling's shape; or, with json, the object `check
// --json` writes, with these words as its entries and the words of the
// text as its tokens.
struct ProseCheckOutput
{
    QByteArray bytes;
    bool wrongWords = false;
};
ProseCheckOutput proseCheckOutput(const QString &text, Dictionary &dictionary, bool json);
