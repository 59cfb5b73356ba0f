#include "platform/CodePage.h"
#include "spell/ClassifierCore.h"

#include <QTest>

// The lookups lower-case each piece of a word in place; they must give the
// bytes of the whole-text mapping and conversion, character for character.
class tst_LowerToAnsi : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterAsTheTextMappingDoes();
    void wordsAsTheTextMappingDoes_data();
    void wordsAsTheTextMappingDoes();
};

void tst_LowerToAnsi::everyCharacterAsTheTextMappingDoes()
{
    QByteArray out;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // Between two letters, so that the character is not the first one.
        const QString word = QStringLiteral("A") + QString::fromUcs4(&c, 1) + QStringLiteral("B");
        lowerToAnsi(word, out);
        const QByteArray expected = toAnsi(word.toLower());
        if (out != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
    }
}

void tst_LowerToAnsi::wordsAsTheTextMappingDoes_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII") << QStringLiteral("HeLLo");
    QTest::newRow("accents") << QStringLiteral("\u00c9COLE\u00c0");
    QTest::newRow("dotted capital I") << QStringLiteral("\u0130STANBUL");
    QTest::newRow("final sigma") << QStringLiteral("\u039f\u0394\u039f\u03a3");
    QTest::newRow("quotes") << QStringLiteral("\u201cThe\u201d");
    QTest::newRow("beyond the BMP") << QStringLiteral("A\U00010400b");
    QTest::newRow("lone surrogate") << (QStringLiteral("Ab") + QChar(0xD801) + QStringLiteral("C"));
    QTest::newRow("long after short") << QStringLiteral("\u00c4\u00d6\u00dc\u1e9e\u2c6fXYZ\u00df");
}

void tst_LowerToAnsi::wordsAsTheTextMappingDoes()
{
    QFETCH(QString, word);
    // The buffer is reused: a long word first, then the one under test.
    QByteArray out;
    lowerToAnsi(QStringLiteral("\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4"), out);
    lowerToAnsi(word, out);
    QCOMPARE(out, toAnsi(word.toLower()));
}

QTEST_GUILESS_MAIN(tst_LowerToAnsi)
#include "tst_LowerToAnsi.moc"
