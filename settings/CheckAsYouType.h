// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The eleventh stored value, lfCheckAsYouType: whether wrong words are
// marked as the user types. It is not one of the ten whose absence resets
// the store: missing or empty it means on, so a store written before it
// existed keeps its ten values and marks wrong words.

inline constexpr const char *checkAsYouTypeName = "lfCheckAsYouType";

// On unless the value reads as a number other than 1 ("0" is off).
bool readCheckAsYouType();
// Writes "1" or "0"; false when the store could not be written.
bool writeCheckAsYouType(bool on);
