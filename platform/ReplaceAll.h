// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// text with every before (not empty) replaced by after, from the front, in
// one pass over it. Qt's own replace moves the rest of the text again for
// each thousand matches when the two differ in length: 800,000 line breaks
// took 1.5 s, four times as long for twice as many, and the line breaks of
// a gigabyte would take minutes.
QString replacedAll(QString text, QStringView before, QStringView after);
