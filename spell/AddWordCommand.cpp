// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/AddWordCommand.h"

#include "platform/OutOfMemory.h"
#include "platform/Prompter.h"
#include "platform/RuntimeError.h"
#include "spell/SpellingEntries.h"

#include <QCoreApplication>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(AddWordCommand) };   // tr() for this file's texts
} // namespace

bool addWordCommand(Dictionary &dictionary, const QString &word, const DictionaryHost &host,
                    Prompter &prompter)
{
    try {
        AddWord(dictionary, word, host);
    } catch (const std::exception &failure) {
        const QString description = failureDescription(failure);
        prompter.ask({Texts::tr("%1 could not be added to the dictionary!").arg(word)
                          + QStringLiteral("\r\n\r\n")
                          + Texts::tr("The error message was: ") + description,
                      Texts::tr("Error"), Buttons::OK, Icon::Critical});
        return false;
    }
    // The word is in the file and the list: when memory runs out here, the
    // suggestions are prepared at their first use instead.
    withinMemory(prompter, [&] { prepareSuggestions(dictionary); });
    return true;
}
