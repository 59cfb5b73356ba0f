// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/Dictionary.h"

#include <QByteArray>
#include <QString>

#include <vector>

class Prompter;
class UrlOpener;

// The characters a separator of OpenDictionary may be made of.
extern const QByteArray validSeparators;

// Address offered for downloading a word list (a build setting, path
// /dictionary.zip).
QString wordListUrl();

// What the start of the dictionary needs from its surroundings.
struct DictionaryHost
{
    Prompter &prompter;
    UrlOpener &urlOpener;
    // The folder of the default "Dictionary.db" (dictionaryFolder()); the
    // messages call it the program's folder.
    QString folder;
};

// The default dictionary file of a folder.
QString defaultDictionaryPath(const QString &folder);

// Starts the dictionary: finds the file (or, on a first run, offers the
// download or a new dictionary) and loads it. False when the start stopped.
bool OpenDictionary(Dictionary &dict, QString dictPath, bool isCompressed, const QByteArray &sep,
                    const DictionaryHost &host);

// Reads, splits and indexes dict.path; reports its own failures through
// prompter, keeping what the finished steps gave the fields. A text that
// is not valid in the system code page is read as Windows-1252: the words
// are kept in the system code page (DictionaryText.h).
void LoadDictionary(Dictionary &dict, Prompter &prompter);

// The steps of LoadDictionary without the message: throws RuntimeError.
void loadDictionaryWords(Dictionary &dict);

// The same without the index, which the caller builds (BuildWordIndex)
// before any lookup, e.g. on a second thread while it reads the words.
void loadDictionaryWordsUnindexed(Dictionary &dict);

// The bytes of filePath, decoded when dict.compressed. Throws RuntimeError.
QByteArray ReadDictionaryText(const Dictionary &dict, const QString &filePath);

// Splits text at every occurrence of sep, keeping empty pieces; an empty
// text has no pieces and an empty sep gives the whole text as one piece.
// The pieces are spans of the text, which the list keeps.
WordList splitDictionaryText(QByteArray text, const QByteArray &sep);

// True when the length of the named file can be read.
bool FileExists(const QString &filePath);

void OpenUrl(UrlOpener &opener, const QString &url);

// Writes newWord, lower-cased, at the end of the dictionary file, in the
// file's encoding, and restarts the dictionary. Throws RuntimeError (file
// untouched) for an empty word, a word holding a line break, a word that a
// Windows-1252 file cannot hold, a missing or damaged file, or a failed
// write.
void AddWord(Dictionary &dict, QString newWord, const DictionaryHost &host);

// The file half of AddWord: the file at path gets newWord lower-cased and
// CR LF appended to its decoded text and is replaced, re-encoded when
// compressed, in one rename. Throws RuntimeError and then leaves it as it
// was.
void appendDictionaryWord(clsHuffman &codec, const QString &path, bool compressed,
                          const QString &newWord);
