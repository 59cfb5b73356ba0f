// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/Abbreviations.h"

#include "spell/ProgramData.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>
#include <mutex>

bool Abbreviations::load(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened fails before any insert, so forDictionary can go on to the next
    // folder with the same object.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        // readLine keeps the line end; trimming it first makes a blank line size 0, which the test
        // below drops.
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.size() >= 2)
            m_entries.insert(line);
    }
    return true;
}

const Abbreviations &Abbreviations::forDictionary(const QString &dictionaryPath)
{
    static std::mutex mutex;
    // By the first folder looked in: the lists stay for the whole run.
    static QHash<QString, std::shared_ptr<const Abbreviations>> lists;
    const QStringList folders = programDataFolders(dictionaryPath);
    const QString key = folders.value(0);
    const std::lock_guard lock(mutex);
    auto &list = lists[key];
    if (!list) {
        auto loaded = std::make_shared<Abbreviations>();
        for (const QString &folder : std::as_const(folders)) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(abbreviationsFileName);
            if (QFileInfo::exists(path) && loaded->load(path))
                break;
        }
        // Stored even when no folder had a list, so the search is not repeated.
        list = std::move(loaded);
    }
    // Valid after the unlock: entries are never replaced, and a rehash moves only the pointers.
    return *list;
}
