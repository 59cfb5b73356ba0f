// SPDX-License-Identifier: GPL-3.0-or-later
// The user's dictionary across releases of the installed one: made again
// from a newer installed list with every word the user added.

#include "dictionary/DictionaryLocation.h"
#include "dictionary/UserDictionary.h"
#include "dictionary/mdSpellcheck.h"
#include "huffman/clsHuffman.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList release1{"apple", "pear", "kiwi", "colour", "theatre"};
// Drops colour, adds banana and lemon.
const QStringList release2{"apple", "pear", "kiwi", "theatre", "banana", "lemon"};
// Drops theatre, adds cherry.
const QStringList release3{"apple", "pear", "kiwi", "banana", "lemon", "cherry"};

QStringList wordsOf(const QByteArray &container)
{
    const QString text = QString::fromUtf8(decoded(container));
    QStringList words = text.split(QStringLiteral("\r\n"));
    if (!words.isEmpty() && words.last().isEmpty())
        words.removeLast();
    return words;
}

} // namespace

class tst_UserDictionary : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void anUpgradeKeepsEveryAddedWord_data();
    void anUpgradeKeepsEveryAddedWord();
    void theSameReleaseLeavesTheCopyAsItIs();
    void aCopyOfTheInstalledListOnlyGetsItsSeed();
    void twoUpgradesInARow();
    void whatCannotBeReadIsLeftAlone_data();
    void whatCannotBeReadIsLeftAlone();
    void aWordTheNewListsEncodingCannotHoldKeepsTheOldCopy();
    void theProgramsStartBringsTheNewRelease();

private:
    QString installed() const { return m_dir->filePath(QStringLiteral("share/penwick/Dictionary.db")); }
    QString user() const { return m_dir->filePath(QStringLiteral("user/Dictionary.db")); }
    void install(const QStringList &words) const { QVERIFY(writeFile(installed(), encoded(wordFile(words)))); }
    void add(const QStringList &words) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_UserDictionary::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("share/penwick"))));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("user"))));
}

// As the Spelling dialog's AddWord and `penwick-spell dict add` write them.
void tst_UserDictionary::add(const QStringList &words) const
{
    clsHuffman codec;
    for (const QString &word : words)
        appendDictionaryWord(codec, user(), true, word);
}

void tst_UserDictionary::anUpgradeKeepsEveryAddedWord_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<bool>("seedCopyKept");   // false: a copy made before the seed was kept
    QTest::addColumn<QStringList>("after");

    QTest::newRow("added words follow the new list")
        << QStringList{"zorbl", "Quux"} << true << release2 + QStringList{"zorbl", "quux"};
    QTest::newRow("nothing added: the new list alone") << QStringList{} << true << release2;
    QTest::newRow("a word the new list brings is not doubled")
        << QStringList{"banana", "zorbl"} << true << release2 + QStringList{"zorbl"};
    QTest::newRow("a word added twice is kept once")
        << QStringList{"zorbl", "zorbl"} << true << release2 + QStringList{"zorbl"};
    // The user asked for colour although the old list held it: the new list
    // drops it, the user keeps it.
    QTest::newRow("a word the old list held and the user added")
        << QStringList{"colour"} << true << release2 + QStringList{"colour"};
    // Without the old list, the words it held cannot be told from the added
    // ones: all are kept, nothing is lost.
    QTest::newRow("no copy of the old list")
        << QStringList{"zorbl"} << false << release2 + QStringList{"colour", "zorbl"};
}

void tst_UserDictionary::anUpgradeKeepsEveryAddedWord()
{
    QFETCH(QStringList, added);
    QFETCH(bool, seedCopyKept);
    QFETCH(QStringList, after);

    install(release1);
    QVERIFY(seedUserDictionary(installed(), user()));
    if (!seedCopyKept)
        QVERIFY(QFile::remove(seedCopyPath(user())));
    add(added);

    install(release2);
    QString reason;
    QCOMPARE(updateUserDictionary(installed(), user(), &reason), UserDictionaryUpdate::Remade);
    QCOMPARE(wordsOf(readFile(user())), after);
    QCOMPARE(readFile(seedCopyPath(user())), readFile(installed()));
    QVERIFY(!QFile::exists(user() + QStringLiteral(".lock")));
    // Done once: the next start finds the copy up to date.
    const QByteArray remade = readFile(user());
    QCOMPARE(updateUserDictionary(installed(), user()), UserDictionaryUpdate::UpToDate);
    QCOMPARE(readFile(user()), remade);
}

void tst_UserDictionary::theSameReleaseLeavesTheCopyAsItIs()
{
    install(release1);
    QVERIFY(seedUserDictionary(installed(), user()));
    add({QStringLiteral("zorbl")});
    const QByteArray before = readFile(user());
    // Installed again (a reinstall gives a new file of the same bytes).
    install(release1);
    QCOMPARE(updateUserDictionary(installed(), user()), UserDictionaryUpdate::UpToDate);
    QCOMPARE(readFile(user()), before);
}

// A copy made before the seed's copy was kept, from the list still installed.
void tst_UserDictionary::aCopyOfTheInstalledListOnlyGetsItsSeed()
{
    install(release1);
    QVERIFY(seedUserDictionary(installed(), user()));
    QVERIFY(QFile::remove(seedCopyPath(user())));
    add({QStringLiteral("zorbl")});
    const QByteArray before = readFile(user());
    QCOMPARE(updateUserDictionary(installed(), user()), UserDictionaryUpdate::UpToDate);
    QCOMPARE(readFile(user()), before);
    QCOMPARE(readFile(seedCopyPath(user())), readFile(installed()));
}

void tst_UserDictionary::twoUpgradesInARow()
{
    install(release1);
    QVERIFY(seedUserDictionary(installed(), user()));
    add({QStringLiteral("first")});
    install(release2);
    QCOMPARE(updateUserDictionary(installed(), user()), UserDictionaryUpdate::Remade);
    add({QStringLiteral("second")});
    install(release3);
    QCOMPARE(updateUserDictionary(installed(), user()), UserDictionaryUpdate::Remade);
    QCOMPARE(wordsOf(readFile(user())), release3 + QStringList({"first", "second"}));
}

void tst_UserDictionary::whatCannotBeReadIsLeftAlone_data()
{
    QTest::addColumn<QString>("damaged");   // "user", "installed" or "seed copy"
    QTest::addColumn<UserDictionaryUpdate>("outcome");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("damaged user copy") << "user" << UserDictionaryUpdate::LeftAlone << QStringList{};
    QTest::newRow("damaged new release") << "installed" << UserDictionaryUpdate::LeftAlone << QStringList{};
    // A damaged copy of the old list is no list: nothing is lost.
    QTest::newRow("damaged copy of the old list")
        << "seed copy" << UserDictionaryUpdate::Remade << release2 + QStringList{"colour", "zorbl"};
}

void tst_UserDictionary::whatCannotBeReadIsLeftAlone()
{
    QFETCH(QString, damaged);
    QFETCH(UserDictionaryUpdate, outcome);
    QFETCH(QStringList, after);

    install(release1);
    QVERIFY(seedUserDictionary(installed(), user()));
    add({QStringLiteral("zorbl")});
    install(release2);
    const QByteArray garbage("not a container at all");
    const QString target = damaged == "user" ? user() : damaged == "installed" ? installed()
                                                                               : seedCopyPath(user());
    QVERIFY(writeFile(target, garbage));
    const QByteArray userBefore = readFile(user());
    const QByteArray seedCopyBefore = readFile(seedCopyPath(user()));

    QString reason;
    QCOMPARE(updateUserDictionary(installed(), user(), &reason), outcome);
    if (outcome == UserDictionaryUpdate::LeftAlone) {
        QVERIFY(!reason.isEmpty());
        QCOMPARE(readFile(user()), userBefore);
        QCOMPARE(readFile(seedCopyPath(user())), seedCopyBefore);
    } else {
        QCOMPARE(wordsOf(readFile(user())), after);
    }
}

void tst_UserDictionary::aWordTheNewListsEncodingCannotHoldKeepsTheOldCopy()
{
    install(release1);
    QVERIFY(seedUserDictionary(installed(), user()));
    add({QStringLiteral("\u03bb\u03cc\u03b3\u03bf\u03c2")});   // Greek: no Windows-1252 byte
    // A new release written on Windows, in Windows-1252.
    QVERIFY(writeFile(installed(), encoded(QByteArray("apple\r\ncaf\xe9\r\n"))));
    const QByteArray before = readFile(user());
    QString reason;
    QCOMPARE(updateUserDictionary(installed(), user(), &reason), UserDictionaryUpdate::LeftAlone);
    QVERIFY2(reason.contains(QLatin1String("Windows-1252")), qPrintable(reason));
    QCOMPARE(readFile(user()), before);
}

// Through the entry point the programs use at every start.
void tst_UserDictionary::theProgramsStartBringsTheNewRelease()
{
    DictionaryPlaces places{m_dir->filePath(QStringLiteral("bin")), installed(),
                            m_dir->filePath(QStringLiteral("user"))};
    QVERIFY(QDir().mkpath(places.programFolder));
    const auto readOnlyProgram = [](const QString &, const QString &) { return false; };

    install(release1);
    QCOMPARE(dictionaryFolder(places, readOnlyProgram), places.userFolder);
    QCOMPARE(wordsOf(readFile(user())), release1);
    add({QStringLiteral("zorbl")});

    install(release2);
    QCOMPARE(dictionaryFolder(places, readOnlyProgram), places.userFolder);
    QCOMPARE(wordsOf(readFile(user())), release2 + QStringList({"zorbl"}));
}

QTEST_GUILESS_MAIN(tst_UserDictionary)
#include "tst_UserDictionary.moc"
