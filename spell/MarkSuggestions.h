// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct Dictionary;

// The replacements the editor's menu offers for a marked wrong word, the
// likeliest first, at most eight.
QStringList markSuggestions(const QString &word, Dictionary &dictionary);
