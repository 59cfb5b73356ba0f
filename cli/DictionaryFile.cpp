// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DictionaryFile.h"

#include "cli/fileKind.h"

#include "dictionary/DictionaryLocation.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFile.h"
#include "spell/ProgramData.h"

// Finds the default dictionary and loads a dictionary as compressed CR LF text, with or without
// its word index.
QString defaultDictionary()
{
    return defaultDictionaryPath(dictionaryFolder(programFolder()));
}

void loadDictionary(Dictionary &dict, const QString &path, bool indexed)
{
    // Both loaders receive nothing but dict, so codec, format, separator and path have to be set
    // before either runs.
    dict.codec = std::make_unique<clsHuffman>();
    dict.compressed = true;
    dict.separator = QByteArrayLiteral("\r\n");
    dict.path = path.isEmpty() ? defaultDictionary() : path;
    if (!FileExists(dict.path))
        throw RuntimeError(RuntimeErrors::fileNotFound, QStringLiteral("penwick-spell"),
                           withFileKind(QStringLiteral("Dictionary file does not exist: %1")
                                            .arg(dict.path),
                                        dict.path));
    // Callers passing false must fill dict.index before any lookup that uses it.
    if (indexed)
        loadDictionaryWords(dict);
    else
        loadDictionaryWordsUnindexed(dict);
}

