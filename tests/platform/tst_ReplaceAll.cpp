// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing every match in one pass gives what Qt's replace gives, for
// replacements shorter, longer and as long as what they replace.

#include "platform/ReplaceAll.h"

#include <QRandomGenerator>
#include <QTest>

// Checks replacedAll() in two ways: against a table of results worked out by hand, and against
// QString::replace on random texts, with 300 rounds of 25 pattern and replacement pairs each. A
// last test holds a second QString on the same data to show that the call leaves it as it was. The
// tests need no event loop or fonts, so they run without an application object.
class tst_ReplaceAll : public QObject
{
    Q_OBJECT

private slots:
    void replacesEveryMatchFromTheFront_data();
    void replacesEveryMatchFromTheFront();
    void matchesQtsReplaceOnRandomTexts();
    void leavesCopiesOfTheTextAlone();
};

void tst_ReplaceAll::replacesEveryMatchFromTheFront_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");
    const QString crlf = QStringLiteral("\r\n");
    const QString ps(QChar::ParagraphSeparator);
    QTest::newRow("shorter") << QStringLiteral("a\r\nb\r\n") << crlf << ps
                             << QStringLiteral("a") + ps + QStringLiteral("b") + ps;
    QTest::newRow("longer") << QStringLiteral("\u2029a\u2029\u2029b") << ps << crlf
                            << QStringLiteral("\r\na\r\n\r\nb");
    QTest::newRow("as long") << QStringLiteral("a\r\nb") << crlf << QStringLiteral("XY")
                             << QStringLiteral("aXYb");
    QTest::newRow("removed") << QStringLiteral("()a()()b()") << QStringLiteral("()") << QString()
                             << QStringLiteral("ab");
    QTest::newRow("no match") << QStringLiteral("plain") << crlf << ps << QStringLiteral("plain");
    QTest::newRow("empty text") << QString() << crlf << ps << QString();
    QTest::newRow("the whole text") << crlf << crlf << QStringLiteral("\n") << QStringLiteral("\n");
    // The pair sits at index 1, so the first CR and the last LF stay. The result then holds a new
    // CR LF at its front, which must not be matched again.
    QTest::newRow("a lone CR beside a pair") << QStringLiteral("\r\r\n\n") << crlf
                                             << QStringLiteral("\n") << QStringLiteral("\r\n\n");
    // Matches that overlap: the first one wins, as it does in Qt.
    QTest::newRow("overlapping, longer") << QStringLiteral("aaaaa") << QStringLiteral("aa")
                                         << QStringLiteral("bbb") << QStringLiteral("bbbbbba");
    // Matches are taken at 0 and 2; the fifth letter has no partner and is copied as it is.
    QTest::newRow("overlapping, shorter") << QStringLiteral("aaaaa") << QStringLiteral("aa")
                                          << QStringLiteral("b") << QStringLiteral("bba");
    // Each of these characters takes two UTF-16 units, as many as CR LF, so nothing after the
    // match moves.
    QTest::newRow("outside the BMP") << QStringLiteral("\U0001F600\r\n\U0001F600") << crlf
                                     << QStringLiteral("\U0001D11E")
                                     << QStringLiteral("\U0001F600\U0001D11E\U0001F600");
}

void tst_ReplaceAll::replacesEveryMatchFromTheFront()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    QCOMPARE(replacedAll(text, before, after), expected);
}

void tst_ReplaceAll::matchesQtsReplaceOnRandomTexts()
{
    // Five letters only, so that the patterns turn up often, next to each other and cut short.
    const QString letters = QStringLiteral("ab\r\n\u2029");
    const QString patterns[] = {QStringLiteral("\r\n"), QStringLiteral("\u2029"), QStringLiteral("a"),
                                QStringLiteral("ab"), QStringLiteral("aa")};
    // "ba" holds the pattern "a", and CR LF can replace itself: scanning text already written
    // would go wrong here.
    const QString replacements[] = {QString(), QStringLiteral("\n"), QStringLiteral("\r\n"),
                                    QStringLiteral("xyz"), QStringLiteral("ba")};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(21);
    for (int round = 0; round < 300; ++round) {
        QString text;
        // The upper bound is excluded: lengths run from 0 to 79, the empty text among them.
        const int length = int(random.bounded(0, 80));
        for (int i = 0; i < length; ++i)
            text += letters.at(random.bounded(int(letters.size())));
        for (const QString &before : patterns) {
            for (const QString &after : replacements) {
                QString expected = text;
                expected.replace(before, after);
                QCOMPARE(replacedAll(text, before, after), expected);
            }
        }
    }
}

void tst_ReplaceAll::leavesCopiesOfTheTextAlone()
{
    // Replaced in place when shorter: a copy the caller still holds keeps
    // its text.
    const QString text = QStringLiteral("one\r\ntwo\r\n");
    // Both strings share one buffer until one of them is written to, so a write without detaching
    // would show in both.
    const QString copy = text;
    QCOMPARE(replacedAll(copy, QStringLiteral("\r\n"), QStringLiteral("\n")), QStringLiteral("one\ntwo\n"));
    QCOMPARE(copy, QStringLiteral("one\r\ntwo\r\n"));
    QCOMPARE(text, copy);
}

QTEST_APPLESS_MAIN(tst_ReplaceAll)
#include "tst_ReplaceAll.moc"
