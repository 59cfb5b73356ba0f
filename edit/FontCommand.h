// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class CommonDialog;
class RichTextBox;
struct AppSettings;

// A point size as a whole number, an exact half going to the even
// neighbour (10.5 -> 10, 11.5 -> 12); 0 for a size that is not
// a usable 16-bit point size (not finite, below 1 after rounding, or above
// 32767).
qint16 wholePoints(double size);

// Stores one setting; the settings store's WriteSetting in the program.
using SettingWriter = std::function<bool(const QString &fullPath, const QString &value)>;

// Set Font: the font dialog opened on the four stored values; whatever it
// holds when it closes (the choice, or the same values after Cancel) goes
// into the settings record, onto the visible editor, whose text is then
// written again so all of it is laid out in the font, and into the store:
// face, size, bold, italic, in that order. The hidden editor is left alone.
void setFontCommand(CommonDialog &dialog, AppSettings &settings, RichTextBox &txtWrap,
                    RichTextBox &txtNoWrap, const SettingWriter &write);
