// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NotTextNotice.h"

#include "platform/Stretches.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Builds the warning for a file that holds NUL and does the scan for it; the two are separate, so
// the notice goes by the flag it is given.
struct Texts { Q_DECLARE_TR_FUNCTIONS(NotTextNotice) };   // tr() for this file's texts
} // namespace

std::optional<Question> notTextNotice(const QString &path, bool holdsNul)
{
    if (!holdsNul)
        return std::nullopt;
    // OK is the one button: the notice informs and leaves nothing to choose.
    return Question{Texts::tr("The file \"%1\" holds NUL bytes and does not look like a text "
                              "file. Saving it from here can change its bytes.")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("Penwick"), Buttons::OK, Icon::Exclamation};
}

bool holdsNul(QStringView text)
{
    return stretches::contains(text, QChar(QChar::Null));
}
