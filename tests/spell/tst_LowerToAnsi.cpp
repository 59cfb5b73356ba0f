// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CodePage.h"
#include "spell/ClassifierCore.h"
#include "spell/PlainRules.h"

#include <QTest>

// The lookups lower-case a word once and look up slices of it; each slice
// must be the bytes the plain rules look up for that piece of the word.
class tst_LowerToAnsi : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterAsTheTextMappingDoes();
    void everyPieceIsASliceOfTheWord_data();
    void everyPieceIsASliceOfTheWord();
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

void tst_LowerToAnsi::everyPieceIsASliceOfTheWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII") << QStringLiteral("HeLLo");
    QTest::newRow("accents") << QStringLiteral("\u00c9COLE\u00c0");
    QTest::newRow("dotted capital I") << QStringLiteral("\u0130STANBUL");
    QTest::newRow("final sigma") << QStringLiteral("\u039f\u0394\u039f\u03a3");
    QTest::newRow("Kelvin sign") << QStringLiteral("\u212aELVIN");
    QTest::newRow("quotes") << QStringLiteral("\u201cThe\u201d");
    QTest::newRow("beyond the BMP") << QStringLiteral("A\U00010400b\U0001F600");
    QTest::newRow("lone high surrogate inside") << (QStringLiteral("Ab") + QChar(0xD801) + QStringLiteral("C"));
    QTest::newRow("lone high surrogate last") << (QStringLiteral("Ab") + QChar(0xD801));
    QTest::newRow("lone low surrogate first") << (QChar(0xDC01) + QStringLiteral("Ab"));
    QTest::newRow("long after short") << QStringLiteral("\u00c4\u00d6\u00dc\u1e9e\u2c6fXYZ\u00df");
}

void tst_LowerToAnsi::everyPieceIsASliceOfTheWord()
{
    QFETCH(QString, word);
    // The buffer is reused: a long word first, then the one under test.
    QByteArray out;
    std::vector<qsizetype> bounds;
    lowerToAnsi(QStringLiteral("\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4"), out, &bounds);
    lowerToAnsi(word, out, &bounds);
    QCOMPARE(out, plainLookupBytes(word));
    const QList<qsizetype> starts = characterStarts(word);
    QCOMPARE(qsizetype(bounds.size()), starts.size() + 1);
    QCOMPARE(bounds.back(), out.size());
    for (qsizetype i = 0; i < starts.size(); ++i) {
        for (qsizetype j = i + 1; j <= starts.size(); ++j) {
            const qsizetype end = j < starts.size() ? starts[j] : word.size();
            const QByteArray piece = plainLookupBytes(word.sliced(starts[i], end - starts[i]));
            QCOMPARE(out.sliced(bounds[std::size_t(i)], bounds[std::size_t(j)] - bounds[std::size_t(i)]), piece);
        }
    }
}

QTEST_GUILESS_MAIN(tst_LowerToAnsi)
#include "tst_LowerToAnsi.moc"
