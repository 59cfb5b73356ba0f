// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Window geometry is kept in twips, 1/1440 inch.
constexpr int twipsPerInch = 1440;

// Pixels of the primary screen for a twip count, and back, rounded to the
// nearest whole unit.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
