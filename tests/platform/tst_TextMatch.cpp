// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RichTextBox.h"
#include "platform/TextMatch.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

// The rules of a match, checked on a text held as one string and on the
// editor, which keeps its lines apart: both must find the same.
class tst_TextMatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findsTheSameInTextAndEditor_data();
    void findsTheSameInTextAndEditor();
    void textAndEditorAgreeOnRandomTexts();
    void changedTextBeforeTheStartCountsForWholeWords();
    void lineBreaksOfInsertedTextBecomeCrLf();
    void hugeSearchTextsEndQuickly();

private:
    QWidget *m_window = nullptr;
    RichTextBox *m_box = nullptr;
};

void tst_TextMatch::init()
{
    m_window = new QWidget;
    m_box = new RichTextBox(m_window);
}

void tst_TextMatch::cleanup()
{
    // The box goes first, while the window it was built on still exists.
    delete m_box;
    delete m_window;
}

void tst_TextMatch::findsTheSameInTextAndEditor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found");

    const int whole = TextMatch::WholeWord;
    const int match = TextMatch::MatchCase;
    // "end." 0, CR LF 4, "The cat" 6, CR LF 13, CR LF 15, "sat. end." 17,
    // CR LF 26, "the end" 28.
    const QString lines = QStringLiteral("end.\r\nThe cat\r\n\r\nsat. end.\r\nthe end");
    // Runs each search on the same text; found is an offset in UTF-16 units in which a line break
    // counts as two, or -1 for no match.
    auto row = [&](const char *name, const QString &what, int start, int options, int found) {
        QTest::newRow(name) << lines << what << start << options << found;
    };
    row("two lines, any case", QStringLiteral("end.\r\nthe"), 0, 0, 0);
    // "The" at 6 no longer fits, so the match moves to the "end." at 22, whose next line starts
    // with a small "the".
    row("two lines, match case", QStringLiteral("end.\r\nthe"), 0, match, 22);
    row("two lines from inside the first", QStringLiteral("end.\r\nthe"), 1, 0, 22);
    row("break alone", QStringLiteral("\r\n"), 0, 0, 4);
    row("break from the caret on it", QStringLiteral("\r\n"), 13, 0, 13);
    // Offset 14 lies between a CR and its LF. That break has already begun, so the next one, at
    // 15, is found.
    row("break from its lf", QStringLiteral("\r\n"), 14, 0, 15);
    row("two breaks", QStringLiteral("\r\n\r\n"), 0, 0, 13);
    row("empty line between", QStringLiteral("cat\r\n\r\nsat"), 0, whole, 10);
    row("three lines", QStringLiteral("cat\r\n\r\nsat. end.\r\nthe end"), 0, match, 10);
    row("ending in a break", QStringLiteral("cat\r\n"), 0, whole, 10);
    row("starting with a break", QStringLiteral("\r\nsat"), 0, whole, 15);
    // The text fits at 7, but the "T" before it makes it part of a word. The break at its end
    // cannot excuse the other side.
    row("whole word before a break", QStringLiteral("he cat\r\n"), 0, whole, -1);
    row("whole word after a break", QStringLiteral("\r\nsa"), 0, whole, -1);
    // This row and the four after it look for half a break or for another kind of break. A CR LF
    // matches only as a unit, even though the characters are there in the string.
    row("lone cr", QStringLiteral("\r"), 0, 0, -1);
    row("lone lf", QStringLiteral("\n"), 0, 0, -1);
    row("cr at the end", QStringLiteral("end.\r"), 0, 0, -1);
    row("lf at the start", QStringLiteral("\nThe"), 0, 0, -1);
    row("lf inside", QStringLiteral("end.\nThe"), 0, 0, -1);
    row("paragraph separator", QStringLiteral("end.") + QChar::ParagraphSeparator, 0, 0, -1);
    row("one line", QStringLiteral("end"), 1, 0, 22);
    row("one line to the last", QStringLiteral("end"), 23, 0, 32);
    row("nothing after the start", QStringLiteral("end"), 33, 0, -1);
    // The text is 35 long, so this start is just behind the last character; the next row goes one
    // further.
    row("start at the end", QStringLiteral("d"), 35, 0, -1);
    row("start past the end", QStringLiteral("d"), 36, 0, -1);
    // A start below zero counts as zero.
    row("negative start", QStringLiteral("end"), -4, 0, 0);
    row("empty", QString(), 0, 0, -1);
    row("longer than the text", lines + QStringLiteral("x"), 0, 0, -1);
    row("the whole text", lines, 0, match, 0);

    const QString pair = QString::fromUtf8("a\xF0\x9F\x98\x80" "b");   // U+1F600
    QTest::newRow("half a pair") << pair << QString(pair.at(1)) << 0 << 0 << -1;
    QTest::newRow("other half") << pair << QString(pair.at(2)) << 0 << 0 << -1;
    // The emoji takes offsets 1 and 2. Both halves together match, while either half alone would
    // split the pair.
    QTest::newRow("whole pair") << pair << pair.mid(1, 2) << 0 << 0 << 1;
    const QString lone = QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b");
    // A surrogate with no partner is an ordinary character here, since matching it splits nothing.
    QTest::newRow("lone surrogate") << lone << QString(QChar(0xD83D)) << 0 << 0 << 1;
    // The no-break space at 1 does not equal a blank, so the first match is the "x y" at 4.
    QTest::newRow("no-break space is no blank")
        << (QStringLiteral("x") + QChar(0x00A0) + QStringLiteral("y x y")) << QStringLiteral("x y")
        << 0 << 0 << 4;
    // "a." at 1 is rejected because of the "b" before it. The next starts at 3, right where the
    // rejected one ends, and follows a full stop, so it is a whole word.
    QTest::newRow("rejected word, next one adjoins")
        << QStringLiteral("ba.a.") << QStringLiteral("a.") << 0 << whole << 3;
    QTest::newRow("folded letters") << QStringLiteral("CAFÉ café") << QStringLiteral("café") << 1 << 0
                                    << 5;
}

void tst_TextMatch::findsTheSameInTextAndEditor()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, options);
    QFETCH(int, found);

    const TextMatch match(what, options);
    // findIn takes the character in front of the start as an argument. A null QChar stands for
    // none, at offset 0 or for a start past the end.
    const QChar before = start > 0 && start <= text.size() ? text.at(start - 1) : QChar();
    QCOMPARE(match.findIn(text, start, before), qsizetype(found));
    m_box->setText(text);
    // The editor holds lines without their CR LF, yet Find must answer in offsets of the joined
    // text.
    QCOMPARE(m_box->Find(what, start, options), found);
}

namespace {

// True if a position falls between CR and LF or inside a surrogate pair. In "a\r\nb" that is 2,
// but not 1 or 3. The two ends of the text split nothing.
bool splitsAt(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    return (text.at(at - 1) == QLatin1Char('\r') && text.at(at) == QLatin1Char('\n'))
           || (text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate());
}

// The rules said plainly: every position from start on, compared whole.
qsizetype plainFind(const QString &text, const QString &what, qsizetype start, int options)
{
    if (what.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs =
        options & TextMatch::MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype at = std::max<qsizetype>(start, 0); at + what.size() <= text.size(); ++at) {
        const qsizetype end = at + what.size();
        // Equal characters are not enough: neither the start nor the end of the match may split a
        // break or a pair.
        if (QStringView(text).mid(at, what.size()).compare(what, cs) != 0 || splitsAt(text, at)
            || splitsAt(text, end))
            continue;
        // Outside the text a null QChar is used, which is neither letter nor digit, so the ends of
        // the text count as word limits.
        const QChar prev = at > 0 ? text.at(at - 1) : QChar();
        const QChar next = end < text.size() ? text.at(end) : QChar();
        if ((options & TextMatch::WholeWord) && (prev.isLetterOrNumber() || next.isLetterOrNumber()))
            continue;
        return at;
    }
    return -1;
}

QString shown(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("|"));
}

} // namespace

// Texts of letters, blanks, full stops and line breaks (some with long runs
// of empty lines), searched from every start with pieces of themselves in
// both letter cases: the editor, the text as one string and the plain rule
// must agree.
void tst_TextMatch::textAndEditorAgreeOnRandomTexts()
{
    static const char *const pieces[] = {"a", "A", "b", " ", ".", "\r\n", "\r\n", "ab", "B",
                                         "\r\n\r\n\r\n"};
    QRandomGenerator random(7);
    const auto randomText = [&](int pieceCount) {
        QString s;
        for (int i = 0; i < pieceCount; ++i)
            s += QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
        return s;
    };
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        const QString text = randomText(random.bounded(1, 40));
        m_box->setText(text);
        QCOMPARE(m_box->Text(), text);
        // The text has at least one piece, so bounded() gets a range above zero. The piece may
        // start on an LF or end on a CR, which tries the refusal of half breaks; mid() shortens it
        // at the end of the text.
        QString what = text.mid(random.bounded(int(text.size())), random.bounded(1, 12));
        if (random.bounded(2))
            what = what.toUpper();
        // Gives 0, 2, 4 or 6, so the two options are tried alone, together and not at all as long
        // as they are the bits 2 and 4.
        const int options = 2 * random.bounded(4);
        const TextMatch match(what, options);
        // Includes the start just behind the last character.
        for (int start = 0; start <= text.size(); ++start) {
            const QChar before = start > 0 ? text.at(start - 1) : QChar();
            const qint32 inEditor = m_box->Find(what, start, options);
            const qsizetype inText = match.findIn(text, start, before);
            const qsizetype plain = plainFind(text, what, start, options);
            found += plain >= 0;
            if (inEditor != plain || inText != plain)
                QFAIL(qPrintable(QStringLiteral("text %1, what %2, options %3, start %4: editor %5, "
                                                "text %6, plain rule %7")
                                     .arg(shown(text), shown(what))
                                     .arg(options).arg(start).arg(inEditor).arg(inText).arg(plain)));
        }
    }
    // Three searches that agree on -1 show little; this makes sure that enough of the starts had a
    // real match.
    QVERIFY2(found > 2000, qPrintable(QString::number(found)));
}

void tst_TextMatch::changedTextBeforeTheStartCountsForWholeWords()
{
    // Replace All searches the rest of the old text after a replacement:
    // what now stands before the start decides whether a word begins there.
    const TextMatch match(QStringLiteral("cat"), TextMatch::WholeWord);
    const QString text = QStringLiteral("xcat cat");
    // With 'x' in front, the "cat" at 1 continues a word, so the one at 5 is found. The next two
    // calls pass a blank and nothing, and the match at 1 counts although the old text still has
    // its "x" there.
    QCOMPARE(match.findIn(text, 1, QLatin1Char('x')), qsizetype(5));
    QCOMPARE(match.findIn(text, 1, QLatin1Char(' ')), qsizetype(1));
    QCOMPARE(match.findIn(text, 1, QChar()), qsizetype(1));
}

void tst_TextMatch::lineBreaksOfInsertedTextBecomeCrLf()
{
    const QString inserted[] = {
        QStringLiteral("a\nb"), QStringLiteral("a\rb"), QStringLiteral("a\r\nb"),
        QStringLiteral("a\r\r\nb"), QStringLiteral("a\n\rb"), QStringLiteral("\r"),
        QStringLiteral("a") + QChar::ParagraphSeparator + QStringLiteral("b"),
        QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b"),
        QStringLiteral("\n\n"), QString(),
    };
    for (const QString &text : inserted) {
        m_box->setText(QStringLiteral("XY"));
        // Puts the caret between X and Y, so the inserted text has a neighbour on both sides and a
        // lost or extra break shows up.
        m_box->setSelStart(1);
        m_box->setSelText(text);
        QCOMPARE(m_box->Text(), QStringLiteral("X") + withCrlfBreaks(text) + QStringLiteral("Y"));
    }
}

void tst_TextMatch::hugeSearchTextsEndQuickly()
{
    // Bad input: a million characters, with and without line breaks. Each
    // is rejected from the lengths of the lines, without comparing texts.
    QString document;
    for (int i = 0; i < 2000; ++i)
        document += QStringLiteral("a line of text\r\n\r\n");
    m_box->setText(document);
    const QString longWord(1000000, QLatin1Char('a'));
    QCOMPARE(m_box->Find(longWord, 0, 0), -1);
    QString breaks;
    for (int i = 0; i < 500000; ++i)
        breaks += QStringLiteral("\r\n");
    // 500000 breaks are sought in a text that has 4000.
    QCOMPARE(m_box->Find(breaks, 0, 0), -1);
    QCOMPARE(TextMatch(breaks, 0).findIn(document, 0, QChar()), qsizetype(-1));
    // Two breaks in a row first occur after the 14 letters of the first line.
    QCOMPARE(m_box->Find(breaks.left(4), 0, 0), 14);

    // Only line breaks over a long run of empty lines: each line is looked
    // at about once, and the match after the run is still found.
    const QString empty = breaks.left(2 * 200000) + QStringLiteral("x");
    m_box->setText(empty);
    // The run has 200000 breaks, fewer than the 300000 asked for.
    QCOMPARE(m_box->Find(breaks.left(2 * 300000), 0, 0), -1);
    const QString some = breaks.left(2 * 150000) + QStringLiteral("x");
    // The "x" fixes the end of the match, so 200000 - 150000 = 50000 breaks of two characters
    // stand before it. Starting over at each line would cost about 50000 times 150000 steps.
    QCOMPARE(m_box->Find(some, 0, 0), 2 * 50000);
    QCOMPARE(TextMatch(some, 0).findIn(empty, 0, QChar()), qsizetype(2 * 50000));
}

QTEST_MAIN(tst_TextMatch)
#include "tst_TextMatch.moc"
