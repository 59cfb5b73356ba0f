// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// Where "Dictionary.db" lives. A development build keeps it beside the
// program; an installed program usually sits in a folder its user cannot
// write, so Add could never last there: the dictionary then lives in the
// user's data folder, seeded on first use from the installed copy.
struct DictionaryPlaces
{
    QString programFolder; // folder of the running program
    QString installedFile; // dictionary installed with the program (may be absent)
    QString userFolder;    // the user's own data folder for Penwick
};

// The places of the running program: its folder, the installed dictionary
// in <prefix>/share/penwick beside <prefix>/bin, and the user's data folder.
DictionaryPlaces runningDictionaryPlaces(const QString &programFolder);

// True when a file can be created in folder or, when file exists, written.
bool canWriteDictionary(const QString &folder, const QString &file);

// The folder whose "Dictionary.db" the program uses (the one its messages
// call the program's folder). May copy the seed into the user folder.
// canWrite is asked about the program folder (given the folder and its
// dictionary file); tests answer it, since root may write everywhere.
QString dictionaryFolder(const DictionaryPlaces &places,
                         const std::function<bool(const QString &, const QString &)> &canWrite
                         = canWriteDictionary);

// dictionaryFolder() of the running program.
QString dictionaryFolder(const QString &programFolder);

constexpr char dictionaryFileName[] = "Dictionary.db";
