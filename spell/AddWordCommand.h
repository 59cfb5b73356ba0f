// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/mdSpellcheck.h"

#include <QString>

class Prompter;

// Add as the Spelling dialog and the editor's "Add to Dictionary" do it:
// AddWord, then the suggestions prepared for the reloaded word list. When
// AddWord refuses, the user is told why ("WORD could not be added to the
// dictionary!" and the error message) and false is returned; nothing was
// added.
bool addWordCommand(Dictionary &dictionary, const QString &word, const DictionaryHost &host,
                    Prompter &prompter);
