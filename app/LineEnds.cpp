// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LineEnds.h"

#include "platform/ReplaceAll.h"
#include "platform/Stretches.h"

// Chooses a document's line break from its text and applies it on saving; one CR or U+2029 is
// enough to make it CrLf.
LineEnd lineEndOf(QStringView decodedText)
{
    const bool onlyLf = stretches::contains(decodedText, QLatin1Char('\n'))
                        && !stretches::contains(decodedText, QLatin1Char('\r'))
                        && !stretches::contains(decodedText, QChar::ParagraphSeparator);
    return onlyLf ? LineEnd::Lf : LineEnd::CrLf;
}

QString textToSave(QString editorText, LineEnd lineEnd)
{
    if (editorText.isEmpty())
        return editorText;
    // Comes before the LF replacement, so the added break is converted too: "a" becomes "a\r\n",
    // then "a\n".
    if (!editorText.endsWith(QLatin1String("\r\n")))
        editorText += QLatin1String("\r\n");
    if (lineEnd == LineEnd::Lf)
        return replacedAll(std::move(editorText), u"\r\n", u"\n");
    return editorText;
}
