// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ReplaceAll.h"

#include <algorithm>

// Finds the first match, then goes one of three ways by the two lengths: equal lengths are left to
// Qt's replace, a shorter after is written over the text's own buffer, a longer one goes into a
// second string. A text without a match comes back as it was.
QString replacedAll(QString text, QStringView before, QStringView after)
{
    Q_ASSERT(!before.isEmpty());
    qsizetype at = QStringView(text).indexOf(before);
    if (at < 0)
        return text;
    if (after.size() == before.size())
        return text.replace(before.data(), before.size(), after.data(), after.size());
    if (after.size() < before.size()) {
        // In place: what is written never reaches what is still to be read.
        QChar *const chars = text.data();
        // The text before the first match already stands where it belongs.
        qsizetype from = at;
        qsizetype to = at;
        while (at >= 0) {
            // With CR LF to LF in "a\r\nb", to is 2 and from 3 when the tail "b" moves down.
            to = std::copy(chars + from, chars + at, chars + to) - chars;
            to = std::copy(after.begin(), after.end(), chars + to) - chars;
            from = at + before.size();
            at = QStringView(text).indexOf(before, from);
        }
        to = std::copy(chars + from, chars + text.size(), chars + to) - chars;
        text.truncate(to);
        return text;
    }
    // Counted as they are replaced, never overlapping (count() would).
    const QStringView all(text);
    qsizetype matches = 0;
    for (qsizetype next = at; next >= 0; next = all.indexOf(before, next + before.size()))
        ++matches;
    QString out(text.size() + matches * (after.size() - before.size()), Qt::Uninitialized);
    QChar *to = out.data();
    qsizetype from = 0;
    while (at >= 0) {
        to = std::copy(all.begin() + from, all.begin() + at, to);
        to = std::copy(after.begin(), after.end(), to);
        from = at + before.size();
        at = all.indexOf(before, from);
    }
    std::copy(all.begin() + from, all.end(), to);
    return out;
}
