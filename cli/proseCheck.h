#pragma once

#include <QByteArray>
#include <QString>

struct Dictionary;

// What `check --prose` writes for text: the words the marks as you type
// would mark (ProseWords.h), in text order, one a line after prefix, and
// the report of Check Spelling's shape apart; or, with json, the object
// `check --json` writes (jsonFields first inside its brace), with these
// words as its entries and the words of the text as its tokens.
struct ProseCheckOutput
{
    QByteArray entries;
    QByteArray report;
    bool wrongWords = false;
};
ProseCheckOutput proseCheckOutput(const QString &text, Dictionary &dictionary, bool json,
                                  const QString &prefix = QString(),
                                  const QByteArray &jsonFields = QByteArray());
