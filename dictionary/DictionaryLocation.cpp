// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryLocation.h"

#include "dictionary/UserDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

DictionaryPlaces runningDictionaryPlaces(const QString &programFolder)
{
    DictionaryPlaces places;
    places.programFolder = programFolder;
    // cmake --install puts the programs in <prefix>/bin and the dictionary
    // in <prefix>/share/penwick.
    places.installedFile = QDir::cleanPath(programFolder + QStringLiteral("/../share/penwick/")
                                           + QLatin1String(dictionaryFileName));
    // GenericDataLocation is ~/.local/share (XDG_DATA_HOME honoured); the
    // application's own name is not set in the command-line tool, so the
    // folder is named here for both programs alike.
    places.userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                        + QStringLiteral("/Penwick");
    return places;
}

bool canWriteDictionary(const QString &folder, const QString &file)
{
    const QFileInfo fileInfo(file);
    if (fileInfo.exists())
        return fileInfo.isWritable() && QFileInfo(folder).isWritable();
    return QFileInfo(folder).isDir() && QFileInfo(folder).isWritable();
}

QString dictionaryFolder(const DictionaryPlaces &places,
                         const std::function<bool(const QString &, const QString &)> &canWrite)
{
    const QString name = QLatin1String(dictionaryFileName);
    const QString besideProgram = places.programFolder + QLatin1Char('/') + name;
    const bool programHasDictionary = QFileInfo::exists(besideProgram);
    const bool programWritable = canWrite(places.programFolder, besideProgram);

    // A development build, or a program copied by hand with its dictionary.
    if (programHasDictionary && programWritable)
        return places.programFolder;
    // A bare program in a folder of its own, nothing installed: the first
    // run offers to create the dictionary beside it.
    if (!programHasDictionary && programWritable && !QFileInfo::exists(places.installedFile))
        return places.programFolder;

    const QString userFile = places.userFolder + QLatin1Char('/') + name;
    const QString seed = programHasDictionary ? besideProgram : places.installedFile;
    if (!QFileInfo::exists(userFile)) {
        QDir().mkpath(places.userFolder);
        // A failed copy leaves no file: the first-run questions follow and
        // name this folder, which is where a new dictionary would go.
        if (QFileInfo::exists(seed))
            seedUserDictionary(seed, userFile);
    } else if (QFileInfo::exists(seed)) {
        // A newer installed dictionary reaches the user with the words the
        // user added. When that cannot be done now, the user's copy stays
        // as it is and the next start tries again.
        updateUserDictionary(seed, userFile);
    }
    return places.userFolder;
}

QString dictionaryFolder(const QString &programFolder)
{
    return dictionaryFolder(runningDictionaryPlaces(programFolder));
}
