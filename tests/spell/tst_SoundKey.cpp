// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/SoundKey.h"

#include <QTest>

namespace {

std::u16string keyOf(const QString &word)
{
    return soundKey(std::u16string_view(reinterpret_cast<const char16_t *>(word.utf16()), std::size_t(word.size())));
}

} // namespace

// Words spelt by their sound share a key with the word meant; words that
// sound different do not.
class tst_SoundKey : public QObject
{
    Q_OBJECT

private slots:
    void spellingsBySoundShareTheKey_data();
    void spellingsBySoundShareTheKey();
};

void tst_SoundKey::spellingsBySoundShareTheKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<bool>("same");
    const auto row = [](const char *typed, const char *meant, bool same) {
        QTest::newRow((QByteArray(typed) + " " + meant).constData())
                << QString::fromLatin1(typed) << QString::fromLatin1(meant) << same;
    };
    row("fonetik", "phonetic", true);  // ph, c and k
    row("rythm", "rhythm", true);      // a silent h
    row("enuf", "enough", true);       // gh at the end
    row("nite", "night", true);        // gh before a consonant
    row("nife", "knife", true);        // a silent first letter
    row("rite", "write", true);
    row("sience", "science", true);    // c before e is s
    row("akomodate", "accommodate", true); // doubled letters, vowels
    row("jeneral", "general", true);   // g before e
    row("ekses", "excess", true);      // x
    row("ontop", "on", false);         // a consonant more
    row("tot", "to", false);           // a repeat across a vowel stays two
    row("cat", "sat", false);          // c before a is k
    row("abc", "bc", false);           // a first vowel counts
}

void tst_SoundKey::spellingsBySoundShareTheKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, meant);
    QFETCH(bool, same);
    QCOMPARE(keyOf(typed) == keyOf(meant), same);
}

QTEST_GUILESS_MAIN(tst_SoundKey)
#include "tst_SoundKey.moc"
