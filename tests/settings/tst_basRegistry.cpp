// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/basRegistry.h"

#include "platform/Prompter.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Tests loading and saving the settings against a real INI file in a temporary folder that is new
// for each test run. The raw helpers reach the file through their own QSettings object, so a test
// can plant any text and see what was really stored. A load has two paths: if a value is missing
// or empty, all ten are reset to defaults and written back; otherwise the store is read, and a
// malformed number costs only its own field. ScriptedPrompter records the questions asked, which
// shows whether a load reported an error.
QSettings rawStore()
{
    // A new object per call matters, because QSettings::setPath affects only objects created after
    // it. QSettings cannot be copied; returning it by value works because the object is built
    // directly in the caller.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Penwick"),
                     QStringLiteral("Penwick"));
}

// Stores the text unchecked, so tests can plant values that are malformed or out of range.
void storeRaw(const QString &name, const QString &value)
{
    QSettings s = rawStore();
    s.setValue(name, value);
    // Writes the change to the file now rather than leaving it to the destructor.
    s.sync();
}

// A missing key and an empty value both come back as an empty string here.
QString rawValue(const QString &name)
{
    QSettings s = rawStore();
    return s.value(name).toString();
}

// Ten values that all differ from the defaults.
void storeCustom()
{
    // Keep these texts in step with customRecord(), which the tests compare with the loaded
    // result. All ten must be present and not empty, or a load would reset the whole store.
    storeRaw(QStringLiteral("lfFontFace"), QStringLiteral("Liberation Mono"));
    storeRaw(QStringLiteral("lfFontSize"), QStringLiteral("14"));
    storeRaw(QStringLiteral("lfFontBold"), QStringLiteral("1"));
    storeRaw(QStringLiteral("lfFontItalic"), QStringLiteral("1"));
    storeRaw(QStringLiteral("lfWordWrap"), QStringLiteral("1"));
    storeRaw(QStringLiteral("lfSpellCheck"), QStringLiteral("1"));
    storeRaw(QStringLiteral("pgHeight"), QStringLiteral("6000"));
    storeRaw(QStringLiteral("pgWidth"), QStringLiteral("8000"));
    storeRaw(QStringLiteral("xPos"), QStringLiteral("300"));
    storeRaw(QStringLiteral("yPos"), QStringLiteral("450"));
}

// What storeCustom() stored, as a record.
AppSettings customRecord()
{
    AppSettings s;
    s.lfFontFace = QStringLiteral("Liberation Mono");
    s.lfFontSize = 14;
    s.lfFontBold = 1;
    s.lfFontItalic = 1;
    s.lfWordWrap = 1;
    s.lfSpellCheck = 1;
    s.pgHeight = 6000;
    s.pgWidth = 8000;
    s.xPos = 300;
    s.yPos = 450;
    return s;
}

// One text per name, in the order of settingNames(), since the tests pair the two lists by index.
const QStringList defaultTexts = {
    QStringLiteral("Courier"), QStringLiteral("10"),   QStringLiteral("0"),
    QStringLiteral("0"),       QStringLiteral("0"),    QStringLiteral("0"),
    QStringLiteral("7320"),    QStringLiteral("9615"), QStringLiteral("0"),
    QStringLiteral("0"),
};

} // namespace

// QTest calls init() and cleanup() around each test slot, and for a slot with a table around each
// row, so no row sees what another stored.
class tst_basRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void valuesAreAddressedByTheirFullPath();
    void specialTextsRoundTrip_data();
    void specialTextsRoundTrip();
    void missingStoreCreatesAllTenDefaults();
    void missingOrEmptyValueResetsAllTen_data();
    void missingOrEmptyValueResetsAllTen();
    void completeStoreIsReadAsStored();
    void onlyOneCountsAsOn_data();
    void onlyOneCountsAsOn();
    void windowGeometryRoundTripsWithSign();
    void malformedNumberKeepsDefaultAndStoredText_data();
    void malformedNumberKeepsDefaultAndStoredText();
    void numbersAtTheFieldLimitsAreAccepted_data();
    void numbersAtTheFieldLimitsAreAccepted();
    void unwritableStoreFailsWithTheMessage();

private:
    // Owns the folder of the running test; destroying the object deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_basRegistry::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Must come before any access to the store, so that the settings objects created later use the
    // temporary folder and not the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
}

void tst_basRegistry::cleanup()
{
    m_dir.reset();
}

void tst_basRegistry::valuesAreAddressedByTheirFullPath()
{
    // The path has the form of a registry key, but only its last part becomes the key in the INI
    // file, as the raw read below shows.
    const QString path = QStringLiteral("HKEY_CURRENT_USER\\Software\\Penwick\\lfFontFace");
    QCOMPARE(settingPath(QStringLiteral("lfFontFace")), path);
    QVERIFY(WriteSetting(path, QStringLiteral("Courier New")));
    // Stored under the value's own name, in the per-user file.
    QCOMPARE(rawValue(QStringLiteral("lfFontFace")), QStringLiteral("Courier New"));
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Penwick/Penwick.ini"))));
    QCOMPARE(ReadSetting(path), QStringLiteral("Courier New"));
    // A value that was never written reads as an empty string; QCOMPARE treats null and empty
    // strings as equal.
    QCOMPARE(ReadSetting(settingPath(QStringLiteral("lfFontSize"))), QString());
}

void tst_basRegistry::specialTextsRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    // Commas separate list items and semicolons start comments in an INI file, so such text
    // survives only if it is quoted or escaped when written.
    QTest::newRow("comma") << QStringLiteral("Courier, New");
    QTest::newRow("semicolon") << QStringLiteral("a;b");
    QTest::newRow("quotes") << QStringLiteral("say \"hi\"");
    QTest::newRow("outer blanks") << QStringLiteral(" x ");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße");
}

void tst_basRegistry::specialTextsRoundTrip()
{
    QFETCH(QString, value);
    const QString path = settingPath(QStringLiteral("lfFontFace"));
    QVERIFY(WriteSetting(path, value));
    QCOMPARE(ReadSetting(path), value);
}

void tst_basRegistry::missingStoreCreatesAllTenDefaults()
{
    ScriptedPrompter prompter;
    AppSettings s;
    // Values that differ from the defaults show that the load overwrites the record and does not
    // leave old fields in place.
    s.lfFontFace = QStringLiteral("stale");
    s.xPos = 99;
    QVERIFY(LoadSettingsInto(s, prompter));
    QCOMPARE(s, AppSettings());
    QVERIFY(prompter.asked.isEmpty());
    const QStringList &names = settingNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(rawValue(names[i]), defaultTexts[i]);
    // Numbers are plain decimal text, never grouped.
    QFile file(m_dir->filePath(QStringLiteral("Penwick/Penwick.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Looks at the bytes in the file, because a grouped number such as 7,320 would later be
    // rejected as malformed.
    QVERIFY(file.readAll().contains("pgHeight=7320"));
    // The store is now complete, so the next load reads it instead of resetting it again.
    QVERIFY(SettingsExist());
}

void tst_basRegistry::missingOrEmptyValueResetsAllTen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("remove");
    QTest::newRow("lfFontBold missing") << QStringLiteral("lfFontBold") << true;
    QTest::newRow("yPos missing") << QStringLiteral("yPos") << true;
    QTest::newRow("lfFontFace empty") << QStringLiteral("lfFontFace") << false;
    QTest::newRow("lfWordWrap empty") << QStringLiteral("lfWordWrap") << false;
}

void tst_basRegistry::missingOrEmptyValueResetsAllTen()
{
    QFETCH(QString, name);
    QFETCH(bool, remove);
    storeCustom();
    if (remove) {
        QSettings s = rawStore();
        // The destructor at the end of this block writes the removal out, so no sync() is needed.
        s.remove(name);
    } else {
        // The key stays in the store with empty text, which must count the same as a missing key.
        storeRaw(name, QString());
    }
    // Has to be checked before the load, which fills the store with defaults.
    QVERIFY(!SettingsExist());

    ScriptedPrompter prompter;
    AppSettings s;
    QVERIFY(LoadSettingsInto(s, prompter));
    // One bad value discards the nine good ones too: the record holds none of what storeCustom()
    // wrote.
    QCOMPARE(s, AppSettings());
    const QStringList &names = settingNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(rawValue(names[i]), defaultTexts[i]);
}

void tst_basRegistry::completeStoreIsReadAsStored()
{
    storeCustom();
    QVERIFY(SettingsExist());
    ScriptedPrompter prompter;
    AppSettings s;
    QVERIFY(LoadSettingsInto(s, prompter));
    QCOMPARE(s, customRecord());
    // Reading changes nothing in the store.
    QCOMPARE(rawValue(QStringLiteral("pgWidth")), QStringLiteral("8000"));
}

void tst_basRegistry::onlyOneCountsAsOn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    // -1 and 2 are valid numbers for the field, yet neither switches the flag on.
    QTest::newRow("-1") << QStringLiteral("-1") << false;
    QTest::newRow("2") << QStringLiteral("2") << false;
}

void tst_basRegistry::onlyOneCountsAsOn()
{
    QFETCH(QString, stored);
    QFETCH(bool, on);
    storeCustom();
    storeRaw(QStringLiteral("lfWordWrap"), stored);
    storeRaw(QStringLiteral("lfSpellCheck"), stored);
    ScriptedPrompter prompter;
    AppSettings s;
    QVERIFY(LoadSettingsInto(s, prompter));
    QCOMPARE(flagOn(s.lfWordWrap), on);
    QCOMPARE(flagOn(s.lfSpellCheck), on);
    // The record keeps the number as stored, so 2 stays 2; only flagOn() reduces it to on or off.
    QCOMPARE(s.lfWordWrap, qint16(stored.toShort()));
}

void tst_basRegistry::windowGeometryRoundTripsWithSign()
{
    ScriptedPrompter prompter;
    AppSettings s;
    // Loading first puts all ten values into the store. The second load needs a complete store, or
    // it would replace the saved geometry with defaults.
    QVERIFY(LoadSettingsInto(s, prompter));
    s.xPos = -120;
    s.yPos = -4;
    // Too large for 16 bits, so a narrowed value would show up in the comparison.
    s.pgHeight = 123456;
    s.pgWidth = 8010;
    SaveWindowSettings(s);
    QCOMPARE(rawValue(QStringLiteral("xPos")), QStringLiteral("-120"));
    QCOMPARE(rawValue(QStringLiteral("pgHeight")), QStringLiteral("123456"));

    AppSettings back;
    QVERIFY(LoadSettingsInto(back, prompter));
    QCOMPARE(back, s);
    QVERIFY(prompter.asked.isEmpty());
}

void tst_basRegistry::malformedNumberKeepsDefaultAndStoredText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("letters") << QStringLiteral("lfFontSize") << QStringLiteral("abc");
    QTest::newRow("fraction") << QStringLiteral("lfFontSize") << QStringLiteral("10.5");
    QTest::newRow("grouped") << QStringLiteral("pgHeight") << QStringLiteral("7,320");
    QTest::newRow("leading blank") << QStringLiteral("pgWidth") << QStringLiteral(" 8000");
    QTest::newRow("sign only") << QStringLiteral("xPos") << QStringLiteral("-");
    // Read with its prefix this would be 16; only decimal text is accepted, so yPos stays at its
    // default of 0.
    QTest::newRow("hexadecimal") << QStringLiteral("yPos") << QStringLiteral("0x10");
    // One past the top of a 16-bit field. It must be refused rather than wrapped, which would give
    // -32768.
    QTest::newRow("above 16 bits") << QStringLiteral("lfFontSize") << QStringLiteral("32768");
    QTest::newRow("below 16 bits") << QStringLiteral("lfWordWrap") << QStringLiteral("-32769");
    QTest::newRow("above 32 bits") << QStringLiteral("pgHeight") << QStringLiteral("2147483648");
    QTest::newRow("below 32 bits") << QStringLiteral("xPos") << QStringLiteral("-2147483649");
    // Zero fits the field's type, but a font size must be positive. Other fields, such as xPos,
    // accept 0.
    QTest::newRow("font size zero") << QStringLiteral("lfFontSize") << QStringLiteral("0");
    QTest::newRow("negative font size") << QStringLiteral("lfFontSize") << QStringLiteral("-4");
    // Exceeds even 64 bits, so the conversion itself must report failure; a range check afterwards
    // would come too late.
    QTest::newRow("far too long") << QStringLiteral("pgWidth")
                                  << QStringLiteral("99999999999999999999999");
}

void tst_basRegistry::malformedNumberKeepsDefaultAndStoredText()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    storeCustom();
    storeRaw(name, stored);
    ScriptedPrompter prompter;
    AppSettings s;
    QVERIFY(LoadSettingsInto(s, prompter));
    QVERIFY(prompter.asked.isEmpty());
    // Unlike a missing or empty value, a malformed one is not repaired: the load leaves its text
    // in the store.
    QCOMPARE(rawValue(name), stored);

    // That field has its default; the others are as stored.
    AppSettings expected = customRecord();
    const AppSettings d;
    // Only the field named by the row goes back to its default. A row for another field needs its
    // own branch here, or the test ends in QFAIL.
    if (name == QLatin1String("lfFontSize"))
        expected.lfFontSize = d.lfFontSize;
    else if (name == QLatin1String("lfWordWrap"))
        expected.lfWordWrap = d.lfWordWrap;
    else if (name == QLatin1String("pgHeight"))
        expected.pgHeight = d.pgHeight;
    else if (name == QLatin1String("pgWidth"))
        expected.pgWidth = d.pgWidth;
    else if (name == QLatin1String("xPos"))
        expected.xPos = d.xPos;
    else if (name == QLatin1String("yPos"))
        expected.yPos = d.yPos;
    else
        QFAIL("the table names a field this test does not know");
    QCOMPARE(s, expected);
}

void tst_basRegistry::numbersAtTheFieldLimitsAreAccepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("value");
    // The flag fields take any 16-bit number, not just 0 and 1, so they can serve to test the
    // limits.
    QTest::newRow("16-bit top") << QStringLiteral("lfFontItalic") << QStringLiteral("32767")
                                << qint64(32767);
    QTest::newRow("16-bit bottom") << QStringLiteral("lfFontItalic") << QStringLiteral("-32768")
                                   << qint64(-32768);
    QTest::newRow("32-bit top") << QStringLiteral("pgWidth") << QStringLiteral("2147483647")
                                << qint64(2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    QTest::newRow("32-bit bottom") << QStringLiteral("pgWidth")
                                   << QStringLiteral("-2147483648") << qint64(-2147483647 - 1);
    QTest::newRow("leading zeros") << QStringLiteral("pgWidth") << QStringLiteral("007")
                                   << qint64(7);
}

void tst_basRegistry::numbersAtTheFieldLimitsAreAccepted()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(qint64, value);
    storeCustom();
    storeRaw(name, stored);
    // Reads the store directly, without the check for missing values and without a prompter.
    const AppSettings s = readStoredSettings();
    // pgWidth is the fallback, so a row for a field not named below needs a branch of its own.
    qint64 read = s.pgWidth;
    if (name == QLatin1String("lfFontSize"))
        read = s.lfFontSize;
    else if (name == QLatin1String("lfFontItalic"))
        read = s.lfFontItalic;
    QCOMPARE(read, value);
}

void tst_basRegistry::unwritableStoreFailsWithTheMessage()
{
    // A folder path below a regular file can never be created.
    QFile blocker(m_dir->filePath(QStringLiteral("afile")));
    // Opening for writing creates the file. A file in the way blocks the folder even for a user
    // whom permissions would not stop.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the path set by init(), which sets a new one before the next test.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir->filePath(QStringLiteral("afile/sub")));

    QVERIFY(!WriteSetting(settingPath(QStringLiteral("xPos")), QStringLiteral("1")));
    QCOMPARE(ReadSetting(settingPath(QStringLiteral("xPos"))), QString());

    ScriptedPrompter prompter;
    AppSettings s;
    // Differs from the default of 10, so the last comparison shows that a failed load still resets
    // the record.
    s.lfFontSize = 20;
    QVERIFY(!LoadSettingsInto(s, prompter));
    // The user is told once for the whole load, not once for each value that could not be written.
    QCOMPARE(prompter.asked.size(), 1);
    const Question expected{QStringLiteral("Penwick could not create necessary registry keys."),
                            QStringLiteral("Error"), Buttons::OK, Icon::Critical};
    QCOMPARE(prompter.asked[0], expected);
    QCOMPARE(s, AppSettings());
}

QTEST_GUILESS_MAIN(tst_basRegistry)
#include "tst_basRegistry.moc"
