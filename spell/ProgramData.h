// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Where the program's data files beside the dictionary (Abbreviations.txt,
// WordFrequency.txt) are looked for, in this order: the folder of the
// dictionary at dictionaryPath (none when it is empty), the running
// program's folder, and <prefix>/share/penwick beside it. The program's
// folder is known without an application object too, as penwick-spell runs
// without one on Linux: the editor and the tool then read the same files.
QStringList programDataFolders(const QString &dictionaryPath);

// The running program's folder, also without an application object; empty
// when neither the system nor Qt can tell it.
QString programFolder();
