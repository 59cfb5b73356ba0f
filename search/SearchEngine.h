// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <limits>

class RichTextBox;

// CallFind and CallReplace of the main window: each call works on the
// editor that is visible at that moment, txtWrap examined first. Nothing is
// kept between calls but the editor's selection, and nothing is shown: the
// callers report the outcome.
class SearchEngine
{
public:
    // maxLength: the longest text Replace All may leave, in characters of
    // Text; the editor counts its positions in 32 bits.
    SearchEngine(RichTextBox &txtWrap, RichTextBox &txtNoWrap,
                 qint32 maxLength = std::numeric_limits<qint32>::max());

    // Searches from the end of the selection to the end of the text, then
    // once more from its start. True when an occurrence was found: exactly
    // it is selected. False leaves the selection as it was. The empty text
    // is never found.
    bool CallFind(const QString &FindText, const qint16 &FindOptions);

    // All false: replaces the selection when it equals FindText exactly
    // (letter case included, whatever the options), then returns CallFind's
    // result for the next occurrence.
    // All true: replaces every occurrence that equals FindText exactly, from
    // the selection's end to the end and then from the start up to there,
    // each once (see replaceAll); one Undo takes all of it back. Returns
    // true, or false when the text would grow past maxLength: the document
    // is then left as it was.
    bool CallReplace(const QString &FindText, const QString &ReplaceText,
                     const qint16 &FindOptions, const bool &All);
    // How many occurrences the last CallReplace replaced.
    qsizetype lastReplaced() const { return m_lastReplaced; }

private:
    RichTextBox &visibleEditor() const;
    bool replaceAllIn(RichTextBox &editor, const QString &findText, const QString &replaceText,
                      int options);

    RichTextBox &m_wrap;
    RichTextBox &m_noWrap;
    qint32 m_maxLength;
    qsizetype m_lastReplaced = 0;
};
