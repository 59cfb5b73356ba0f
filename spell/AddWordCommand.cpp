#include "spell/AddWordCommand.h"

#include "platform/Prompter.h"
#include "platform/RuntimeError.h"
#include "spell/SpellingEntries.h"

bool addWordCommand(Dictionary &dictionary, const QString &word, const DictionaryHost &host,
                    Prompter &prompter)
{
    try {
        AddWord(dictionary, word, host);
        prepareSuggestions(dictionary); // the word list was loaded again
    } catch (const std::exception &failure) {
        const QString description = failureDescription(failure);
        prompter.ask({QStringLiteral("%1 could not be added to the dictionary!").arg(word)
                          + QStringLiteral("\r\n\r\nThe error message was: ") + description,
                      QStringLiteral("Error"), Buttons::OK, Icon::Critical});
        return false;
    }
    return true;
}
