// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The line break a document is written with. The editor holds every break
// as CR LF; a file whose breaks were all LF is written back with LF, so
// that opening and saving it leaves its bytes alone. Everything else (a new
// document, CR LF, lone CR or mixed breaks) is written with CR LF.
enum class LineEnd { CrLf, Lf };

// The line end for a file whose decoded text is this (before the editor
// makes its breaks CR LF): Lf when it has at least one LF and no CR and no
// paragraph separator, otherwise CrLf. A file without a break has nothing
// to keep and counts as CrLf.
LineEnd lineEndOf(QStringView decodedText);

// What is written for the editor's text, whose breaks are CR LF: the text
// as it is, its breaks made LF for Lf, and one break added when it does not
// end with one. An empty text stays empty: it has no line to end.
QString textToSave(QString editorText, LineEnd lineEnd);
