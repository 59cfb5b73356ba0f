// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AppSettings.h"

#include <QString>
#include <QStringList>

class Prompter;

// The key that holds the ten values, and the value names in the order in
// which the defaults are written.
inline const QString settingsKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Penwick");
const QStringList &settingNames();

// The full value path of one setting, e.g. settingPath("lfFontFace").
QString settingPath(const QString &name);

// The value at a full value path; "" when it is missing or unreadable.
QString ReadSetting(const QString &fullPath);

// Stores the value as text, creating the key on the way. False when the
// store could not be written.
bool WriteSetting(const QString &fullPath, const QString &value);

// True only when none of the ten values reads as "". Reads all ten.
bool SettingsExist();

// Writes the ten defaults in order. At the first failed write it stops,
// tells the user through the prompter and returns false.
bool CreateDefaultSettings(Prompter &prompter);

// Writes pgHeight, pgWidth, xPos and yPos of the record; failures are
// ignored.
void SaveWindowSettings(const AppSettings &settings = appSettings());

// Fills the record from the store, or creates the defaults when any value
// is missing. False when the defaults could not be written; the record then
// holds the defaults.
bool LoadSettingsInto(AppSettings &settings, Prompter &prompter);

// The stored values as a record. A value that is not a decimal integer or
// does not fit its field leaves that field at its default.
AppSettings readStoredSettings();
