#pragma once

#include "platform/Prompter.h"

#include <QString>

#include <exception>

// The message shown when AddWord refused word: the Spelling dialog's and
// the editor menu's "Add to Dictionary" alike.
Question addWordFailure(const QString &word, const std::exception &failure);
