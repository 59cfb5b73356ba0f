// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/Dictionary.h"

#include <QString>

// The editor's Dictionary.db, by the same folder rule as the editor's; no
// question is asked here.
QString defaultDictionary();

// Loads the dictionary at path (empty: the default one) the way the
// editor's start does, without its questions: a missing or damaged file is
// an error. Throws RuntimeError. Without indexed, dict.index is left for
// the caller to build.
void loadDictionary(Dictionary &dict, const QString &path, bool indexed = true);
