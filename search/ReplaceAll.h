// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <limits>

// What Replace All makes of a CR LF text, worked out on the text alone in
// one pass. The result is that of the dialog's loop run on the editor: find
// the next occurrence from the caret (TextMatch's rules), wrapping to the
// start once the end is reached; when the found text equals the search text
// exactly, letter case included, put the replacement in its place and go on
// after it, otherwise go on after the occurrence.
//
// The loop stops once it has come round to where it began: after the wrap
// it takes only occurrences that start before the starting point. So it
// ends also when occurrences stay (another letter case with match case
// off) and when a replacement forms new ones (a replacement that equals or
// holds the search text): each occurrence that was in the text is met once,
// and one formed by a replacement is left as it is.
struct ReplaceAllOutcome
{
    QString text;              // the text afterwards
    qsizetype found = 0;       // occurrences met, replaced or not
    qsizetype replaced = 0;
    // The selection the last occurrence left: the caret after its
    // replacement, or the occurrence itself when it stayed. Meaningless
    // when nothing was found: the selection then stays as it was.
    qsizetype selStart = 0;
    qsizetype selLength = 0;
    // The text would grow past maxLength: nothing is replaced, text is the
    // text as it was.
    bool tooLarge = false;
};

// start: where the search begins, the end of the selection. A line break in
// the replacement becomes CR LF, as the editor keeps it.
ReplaceAllOutcome replaceAll(const QString &text, qsizetype start, const QString &findText,
                             const QString &replaceText, int options,
                             qsizetype maxLength = std::numeric_limits<qint32>::max());

// The one stretch in which two texts differ: before[start, start + removed)
// became after[start, start + inserted). Its ends never split a CR LF pair
// or a surrogate pair.
struct ChangedSpan
{
    qsizetype start = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};
ChangedSpan changedSpan(QStringView before, QStringView after);
