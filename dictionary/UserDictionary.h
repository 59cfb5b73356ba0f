// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// An installed Penwick keeps its user's dictionary in the user's folder, a
// copy of the installed one with the words the user added appended (Add
// writes there). Beside it lies a copy of the installed dictionary it was
// made from, "Dictionary.db.seed", so that a newer installed dictionary
// from an upgrade can be told apart, and the words the user added can be
// told from the old list's.

// The copy of the installed dictionary kept beside userFile.
QString seedCopyPath(const QString &userFile);

// Makes userFile from seedFile on first use (with the seed's copy beside it).
// Returns false when the copy failed; no user file is then left.
bool seedUserDictionary(const QString &seedFile, const QString &userFile);

enum class UserDictionaryUpdate {
    UpToDate,   // the installed dictionary is the one the copy was made from
    Remade,     // made again from the installed dictionary and the added words
    LeftAlone,  // something could not be read or written: the copy stays as it was
};

// When seedFile differs from the one userFile was made from (or, with no
// copy of that one kept, when userFile does not begin with seedFile's
// words), makes userFile again: the words of seedFile, then every word the
// user added (a word of userFile beyond those of the old seed, or, when no
// copy of the old seed is kept, any word of userFile that seedFile lacks),
// each once. Nothing the user added is ever dropped: on any failure
// userFile stays as it was (why goes to reason) and the next start tries
// again. Holds the dictionary's lock while it works, as Add does.
UserDictionaryUpdate updateUserDictionary(const QString &seedFile, const QString &userFile,
                                          QString *reason = nullptr);
