// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LineEnds.h"

LineEnd lineEndOf(QStringView decodedText)
{
    const bool onlyLf = decodedText.contains(QLatin1Char('\n'))
                        && !decodedText.contains(QLatin1Char('\r'))
                        && !decodedText.contains(QChar::ParagraphSeparator);
    return onlyLf ? LineEnd::Lf : LineEnd::CrLf;
}

QString textToSave(QString editorText, LineEnd lineEnd)
{
    if (editorText.isEmpty())
        return editorText;
    if (!editorText.endsWith(QLatin1String("\r\n")))
        editorText += QLatin1String("\r\n");
    if (lineEnd == LineEnd::Lf)
        editorText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return editorText;
}
