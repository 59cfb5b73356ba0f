// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryLocation.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

} // namespace

// Checks which folder the dictionary is used from, and which copy ends up there, by laying out
// small install trees in a temporary directory and asking dictionaryFolder to choose. The main
// test is table driven: a row's flags say which files exist and what the write check answers, its
// last two columns give the folder and contents that must result. The write check is passed in as
// a function, so a row can claim a read-only folder without changing permissions. The tests share
// no state and can run in any order.
class tst_DictionaryLocation : public QObject
{
    Q_OBJECT

private slots:
    void folderFollowsWhereAddCanLast_data();
    void folderFollowsWhereAddCanLast();
    void seededCopyCanBeWrittenByItsUser();
    void runningPlacesPointIntoTheInstallPrefix();
    void missingFolderCannotTakeADictionary();
};

// Across the rows the program folder wins only when it is writable and either holds a dictionary
// or nothing is installed. Otherwise the user's folder wins, and its file is the user's own if
// there is one, else the copy beside the program, else the installed one.
void tst_DictionaryLocation::folderFollowsWhereAddCanLast_data()
{
    QTest::addColumn<bool>("besideProgram");    // a Dictionary.db beside the program
    QTest::addColumn<bool>("programWritable");
    QTest::addColumn<bool>("installed");        // <prefix>/share/penwick/Dictionary.db
    QTest::addColumn<bool>("userHasOwn");       // the user's folder already holds one
    QTest::addColumn<QString>("folder");        // "program" or "user"
    // Empty stands for no file at all, not for an empty file: the test compares it with whether
    // the file exists.
    QTest::addColumn<QByteArray>("userFile");   // what the user's file holds after the call

    QTest::newRow("development build") << true << true << false << false << "program" << QByteArray();
    QTest::newRow("development build beside an installed one")
        << true << true << true << false << "program" << QByteArray();
    QTest::newRow("bare program, first run") << false << true << false << false << "program"
                                             << QByteArray();
    QTest::newRow("installed, first use") << false << false << true << false << "user"
                                          << QByteArray("installed");
    // A writable program folder is not enough here: with a dictionary installed and none beside
    // the program, words go to the user's copy.
    QTest::newRow("installed into a writable prefix")
        << false << true << true << false << "user" << QByteArray("installed");
    QTest::newRow("installed, words added before")
        << false << false << true << true << "user" << QByteArray("own");
    QTest::newRow("read-only copy beside the program")
        << true << false << true << false << "user" << QByteArray("beside");
    QTest::newRow("read-only folder, nothing installed")
        << false << false << false << false << "user" << QByteArray();
}

void tst_DictionaryLocation::folderFollowsWhereAddCanLast()
{
    QFETCH(bool, besideProgram);
    QFETCH(bool, programWritable);
    QFETCH(bool, installed);
    QFETCH(bool, userHasOwn);
    QFETCH(QString, folder);
    QFETCH(QByteArray, userFile);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    DictionaryPlaces places;
    places.programFolder = root.filePath("prefix/bin");
    places.installedFile = root.filePath("prefix/share/penwick/Dictionary.db");
    places.userFolder = root.filePath("home/.local/share/Penwick");
    // The user's folder is not made here, so the checks after the call can tell whether the call
    // made it.
    QVERIFY(QDir().mkpath(places.programFolder));
    if (besideProgram)
        QVERIFY(writeFile(places.programFolder + "/Dictionary.db", "beside"));
    if (installed)
        QVERIFY(writeFile(places.installedFile, "installed"));
    if (userHasOwn)
        QVERIFY(writeFile(places.userFolder + "/Dictionary.db", "own"));

    // Records the arguments of each write check, so the comparison below also proves that the
    // check ran exactly once, even in rows with no file beside the program.
    QStringList asked;
    const QString chosen = dictionaryFolder(places, [&](const QString &dir, const QString &file) {
        asked << dir << file;
        return programWritable;
    });

    QCOMPARE(asked, (QStringList{places.programFolder, places.programFolder + "/Dictionary.db"}));
    QCOMPARE(chosen, folder == "program" ? places.programFolder : places.userFolder);
    const QString userPath = places.userFolder + "/Dictionary.db";
    QCOMPARE(QFileInfo::exists(userPath), !userFile.isEmpty());
    if (!userFile.isEmpty())
        QCOMPARE(readFile(userPath), userFile);
    // Choosing the program folder must leave no empty user folder behind, while choosing the
    // user's folder must create it even when there is nothing to copy into it.
    if (folder == "program")
        QVERIFY(!QFileInfo::exists(places.userFolder));
    else
        QVERIFY(QFileInfo(places.userFolder).isDir());
    // The sources must survive unchanged: the user's file is a copy, never a move.
    if (besideProgram)
        QCOMPARE(readFile(places.programFolder + "/Dictionary.db"), QByteArray("beside"));
    if (installed)
        QCOMPARE(readFile(places.installedFile), QByteArray("installed"));
}

void tst_DictionaryLocation::seededCopyCanBeWrittenByItsUser()
{
    QTemporaryDir root;
    DictionaryPlaces places{root.filePath("bin"), root.filePath("share/penwick/Dictionary.db"),
                            root.filePath("user")};
    QVERIFY(QDir().mkpath(places.programFolder));
    QVERIFY(writeFile(places.installedFile, "installed"));
    // QFile::copy carries the permissions over, so a plain copy of this read-only file would be
    // read-only too and no word could be added to it.
    QVERIFY(QFile::setPermissions(places.installedFile, QFile::ReadOwner | QFile::ReadGroup
                                                            | QFile::ReadOther));
    // Answering false to the write check forces the user's folder, and with it the copy from the
    // installed file.
    QCOMPARE(dictionaryFolder(places, [](const QString &, const QString &) { return false; }),
             places.userFolder);
    const QFile::Permissions permissions = QFile::permissions(places.userFolder + "/Dictionary.db");
    QVERIFY(permissions & QFile::WriteOwner);
}

void tst_DictionaryLocation::runningPlacesPointIntoTheInstallPrefix()
{
    const DictionaryPlaces places = runningDictionaryPlaces(QStringLiteral("/opt/pw/bin"));
    QCOMPARE(places.programFolder, QStringLiteral("/opt/pw/bin"));
    // The installed file is found from the parent of the program folder: /opt/pw/bin gives
    // /opt/pw, then share/penwick below it.
    QCOMPARE(places.installedFile, QStringLiteral("/opt/pw/share/penwick/Dictionary.db"));
    // Only the end of the path is compared, as its start depends on the account running the test.
    QVERIFY(places.userFolder.endsWith(QLatin1String("/Penwick")));
    QVERIFY(!places.userFolder.startsWith(QLatin1String("/opt/pw")));
}

// Exercises the real write check that the other tests replace. A missing folder fails, while an
// existing folder passes although it holds no dictionary yet.
void tst_DictionaryLocation::missingFolderCannotTakeADictionary()
{
    QTemporaryDir root;
    const QString missing = root.filePath("missing");
    QVERIFY(!canWriteDictionary(missing, missing + "/Dictionary.db"));
    QVERIFY(canWriteDictionary(root.path(), root.filePath("Dictionary.db")));
}

QTEST_GUILESS_MAIN(tst_DictionaryLocation)
#include "tst_DictionaryLocation.moc"
