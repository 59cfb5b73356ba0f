/*
 * Builds the error question for a refused word from the exception's text; showing it is left to
 * the caller.
 */
#include "spell/AddWordFailure.h"

#include "platform/RuntimeError.h"

Question addWordFailure(const QString &word, const std::exception &failure)
{
    const auto *error = dynamic_cast<const RuntimeError *>(&failure);
    const QString description = error ? error->Description : QString::fromLocal8Bit(failure.what());
    // The word is filled in before description is appended, so a "%1" there stays as it is.
    return {QStringLiteral("%1 could not be added to the dictionary!").arg(word)
                + QStringLiteral("\r\n\r\nThe error message was: ") + description,
            QStringLiteral("Error"), Buttons::OK, Icon::Critical};
}
