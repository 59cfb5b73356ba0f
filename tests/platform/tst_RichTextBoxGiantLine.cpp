// SPDX-License-Identifier: GPL-3.0-or-later
// A line far too long for one row of the screen, in the editor that does
// not wrap: shown wrapped, so that every glyph lies within reach, while
// the text stays exactly as it was written.

#include "platform/RichTextBox.h"

#include "platform/LinePieces.h"
#include "platform/PieceCutter.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

namespace {

// Words and blanks, no line break.
QString line(qsizetype characters)
{
    static const char *const words[] = {"alpha ", "beta ", "gamma ", "delta "};
    QString text;
    for (int i = 0; text.size() < characters; ++i)
        text += QLatin1String(words[i % 4]);
    text.truncate(characters);
    return text;
}

// The pieces, one character at a time: a line break ends a row; a row
// that holds pieceLength characters, or a blank at 100 or fewer before
// that, ends a piece when more of its line follows.
QString cutOneByOne(const QString &text, std::vector<int> &continuations)
{
    const auto isBreak = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
    };
    QString shown;
    int block = 0;
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (isBreak(c)) {
            if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
                ++at;
            shown += QChar::ParagraphSeparator;
            ++block;
            run = 0;
            continue;
        }
        shown += c;
        ++run;
        const bool full = run >= pieceLength || (run >= pieceLength - 100 && c == u' ');
        if (full && at + 1 < text.size() && !isBreak(text.at(at + 1))) {
            shown += QChar::ParagraphSeparator;
            continuations.push_back(++block);
            run = 0;
        }
    }
    return shown;
}

// Long runs of letters, blanks here and there and line breaks of every
// spelling, from a fixed seed.
QString mixed(qsizetype characters, quint32 seed)
{
    QRandomGenerator random(seed);
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                              QString(QChar::ParagraphSeparator), QStringLiteral("\r\r\n")};
    QString text;
    while (text.size() < characters) {
        const int kind = random.bounded(10);
        if (kind < 6)
            text += QString(random.bounded(1, 3 * int(pieceLength)), QLatin1Char('a' + kind));
        else if (kind < 9)
            text += QString(random.bounded(1, 3), QLatin1Char(' '));
        else
            text += breaks[random.bounded(5)];
    }
    return text;
}

constexpr qsizetype giant = 300000;   // beyond the length the editor wraps from
constexpr qsizetype ordinary = 5000;

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class tst_RichTextBoxGiantLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void longestLineEndsAtEveryBreak_data();
    void longestLineEndsAtEveryBreak();
    void measureLinesCountsTheLineFeeds_data();
    void measureLinesCountsTheLineFeeds();
    void giantLineIsShownWrappedAndKeptExact_data();
    void giantLineIsShownWrappedAndKeptExact();
    void pastedGiantLineWrapsAndItsUndoUnwraps();
    void lineOfMillionsIsShownInPiecesAndReadAsOne();
    void writesIntoPiecesKeepTheTextExact();
    void pieceEndingAtALineBreakAddsNoRow_data();
    void pieceEndingAtALineBreakAddsNoRow();
    void aRefusedKeySaysWhy_data();
    void aRefusedKeySaysWhy();
    void cutInPartsAsWhole_data();
    void cutInPartsAsWhole();

private:
    bool glyphsWithinView(qint32 position) const;

    QWidget *m_window = nullptr;
    RichTextBox *m_box = nullptr;
};

void tst_RichTextBoxGiantLine::longestLineEndsAtEveryBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("longest");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("breaks only") << QStringLiteral("\n\r\n\r") << 0;
    QTest::newRow("one line") << QStringLiteral("abc") << 3;
    QTest::newRow("the first line") << QStringLiteral("abcdef\nab\ncd") << 6;
    QTest::newRow("the last line, no break after it") << QStringLiteral("ab\ncdef") << 4;
    QTest::newRow("CR LF") << QStringLiteral("ab\r\ncde\r\n") << 3;
    QTest::newRow("CR LF, the longest after lines as long")
        << QStringLiteral("ab\r\ncd\r\nabcd\r\nab\r\nabcde") << 5;
    QTest::newRow("CRs before an LF") << QStringLiteral("ab\r\ncd\r\r\n\r\rabc\r\n") << 3;
    QTest::newRow("lone CRs in a long run between LFs")
        << QStringLiteral("abcd\nab\rab\rab\nxy") << 4;
    QTest::newRow("a longer line after a CR") << QStringLiteral("abc\nab\rabcdefg\nx") << 7;
    QTest::newRow("paragraph separators")
        << QStringLiteral("abc") + QChar::ParagraphSeparator + QStringLiteral("abcde") << 5;
    QTest::newRow("CRs only") << QStringLiteral("ab\rabcd\rabc") << 4;
}

void tst_RichTextBoxGiantLine::longestLineEndsAtEveryBreak()
{
    QFETCH(QString, text);
    QFETCH(int, longest);
    QCOMPARE(longestLine(text), qsizetype(longest));
}

void tst_RichTextBoxGiantLine::measureLinesCountsTheLineFeeds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("lineFeeds");
    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("only LFs") << QStringLiteral("\n\n\n") << 0 << 3;
    QTest::newRow("CR LF, an LF last") << QStringLiteral("ab\r\ncde\r\n") << 3 << 2;
    QTest::newRow("a line after the last LF") << QStringLiteral("a\nbcdef") << 5 << 1;
    QTest::newRow("CRs and U+2029 are no LFs")
        << QStringLiteral("ab\rcd") + QChar::ParagraphSeparator + QStringLiteral("e\nfgh") << 3 << 1;
    QTest::newRow("short lines after the longest")
        << QStringLiteral("abcdef\nab\nab\na\n") << 6 << 4;
}

void tst_RichTextBoxGiantLine::measureLinesCountsTheLineFeeds()
{
    QFETCH(QString, text);
    QFETCH(int, longest);
    QFETCH(int, lineFeeds);
    const LineMeasure measure = measureLines(text);
    QCOMPARE(measure.longest, qsizetype(longest));
    QCOMPARE(measure.lineFeeds, qsizetype(lineFeeds));
}

void tst_RichTextBoxGiantLine::init()
{
    m_window = new QWidget;
    m_window->resize(400, 300);
    m_box = new RichTextBox(m_window);
    m_box->setRightMargin(5000000);
    m_box->widget()->setGeometry(0, 0, 400, 300);
    m_box->setFont({QStringLiteral("DejaVu Sans Mono"), 10, false, false});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_RichTextBoxGiantLine::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_box = nullptr;
}

// Whether the character at a position of the text is laid out within the
// widget's width, where it can be seen and read.
bool tst_RichTextBoxGiantLine::glyphsWithinView(qint32 position) const
{
    QTextCursor cursor = m_box->widget()->textCursor();
    m_box->setSelStart(position);
    const QRect caret = m_box->widget()->cursorRect();
    m_box->widget()->setTextCursor(cursor);
    return caret.x() >= 0 && caret.x() < m_box->widget()->viewport()->width();
}

void tst_RichTextBoxGiantLine::giantLineIsShownWrappedAndKeptExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("ordinary line") << line(ordinary) << false;
    QTest::newRow("giant line") << line(giant) << true;
    QTest::newRow("giant line among others")
        << QStringLiteral("first\r\n") + line(giant) + QStringLiteral("\r\nlast") << true;
    QTest::newRow("many ordinary lines")
        << (line(ordinary) + QStringLiteral("\r\n")).repeated(80) << false;
}

void tst_RichTextBoxGiantLine::giantLineIsShownWrappedAndKeptExact()
{
    QFETCH(QString, text);
    QFETCH(bool, wraps);

    m_box->setText(text);
    QCOMPARE(m_box->Text(), text);
    QCOMPARE(m_box->textLength(), text.size());
    QCOMPARE(m_box->RightMargin(), 5000000);
    QCOMPARE(m_box->widget()->lineWrapMode() == QPlainTextEdit::WidgetWidth, wraps);
    if (wraps) {
        const qint32 deep = qint32(text.indexOf(QLatin1String("alpha"), text.size() - 2000));
        QVERIFY(glyphsWithinView(deep));
        m_box->setSelStart(deep);
        m_box->setSelLength(5);
        QCOMPARE(m_box->SelText(), QStringLiteral("alpha"));
    }

    // Back to ordinary text: no wrapping any more.
    m_box->setText(QStringLiteral("short"));
    QCOMPARE(m_box->widget()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void tst_RichTextBoxGiantLine::pastedGiantLineWrapsAndItsUndoUnwraps()
{
    m_box->setText(QStringLiteral("before after"));
    m_box->setSelStart(7);
    QGuiApplication::clipboard()->setText(line(giant));
    QTest::keyClick(m_box->widget(), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(m_box->widget()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(m_box->textLength(), 12 + giant);
    QVERIFY(m_box->Text().startsWith(QStringLiteral("before ") + line(20)));
    QVERIFY(m_box->Text().endsWith(QStringLiteral("after")));
    QVERIFY(glyphsWithinView(m_box->textLength() - 2));

    QTest::keyClick(m_box->widget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_box->Text(), QStringLiteral("before after"));
    QTRY_COMPARE(m_box->widget()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void tst_RichTextBoxGiantLine::lineOfMillionsIsShownInPiecesAndReadAsOne()
{
    const QString text = QStringLiteral("first line\r\n") + line(2500000)
                         + QStringLiteral("\r\nlast line\r\n");
    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setText(text);
    QCOMPARE(changes.size(), 1);
    QVERIFY(m_box->ReadOnly());
    // Large enough to arrive in pieces (tst_GradualLoad).
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->loading(), 60000);
    QVERIFY(m_box->widget()->document()->blockCount() > 250);   // the pieces
    // Shown wrapped, also once the events of the change have run.
    QCoreApplication::processEvents();
    QCOMPARE(m_box->widget()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(m_box->Text(), text);
    QCOMPARE(m_box->textLength(), text.size());

    // Every position reads as the same position of the text, also at the
    // ends of pieces, and a selection reads as the text it covers.
    for (qint32 at = 0; at < text.size(); at += 997) {
        m_box->setSelStart(at);
        QCOMPARE(m_box->SelStart(), at);
        m_box->setSelLength(40);
        QCOMPARE(m_box->SelText(), text.mid(at, 40));
        QCOMPARE(m_box->SelLength(), qint32(text.mid(at, 40).size()));
    }
    const qint32 end = qint32(text.size());
    m_box->setSelStart(end);
    QCOMPARE(m_box->SelStart(), end);
    QVERIFY(glyphsWithinView(end - 20));

    // Keys move through it: to the end, and a word back.
    m_box->setSelStart(0);
    QTest::keyClick(m_box->widget(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_box->SelStart(), end);
    QTest::keyClick(m_box->widget(), Qt::Key_Up);
    QCOMPARE(m_box->SelStart(), end - 11);   // the start of "last line"

    // Keys do not edit it; copying gives the text, with no break at a piece.
    m_box->setSelStart(0);
    m_box->setSelLength(end);
    QTest::keyClick(m_box->widget(), Qt::Key_C, Qt::ControlModifier);
    QString copied = text;
    QCOMPARE(QGuiApplication::clipboard()->text(), copied.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_box->setSelStart(5);
    QTest::keyClick(m_box->widget(), Qt::Key_X);
    QTest::keyClick(m_box->widget(), Qt::Key_Delete);
    QCOMPARE(m_box->Text(), text);

    // An ordinary text again: editable, in one piece a line.
    m_box->setText(QStringLiteral("short\r\ntext"));
    QVERIFY(!m_box->ReadOnly());
    QCOMPARE(m_box->widget()->document()->blockCount(), 2);
    QCOMPARE(m_box->Text(), QStringLiteral("short\r\ntext"));
}

void tst_RichTextBoxGiantLine::writesIntoPiecesKeepTheTextExact()
{
    QString text = line(1500000) + QStringLiteral("\r\nend");
    m_box->setText(text);
    QVERIFY(m_box->ReadOnly());
    QSignalSpy changes(m_box, &RichTextBox::Change);
    qint32 caretSeen = -1;
    connect(m_box, &RichTextBox::Change, this, [&] { caretSeen = m_box->SelStart(); });

    // Replaced across what is likely the end of a piece, and inserted.
    m_box->setSelStart(9990);
    m_box->setSelLength(25);
    m_box->setSelText(QStringLiteral("[new\r\nline]"));
    text.replace(9990, 25, QStringLiteral("[new\r\nline]"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(caretSeen, 9990 + 11);
    QCOMPARE(m_box->Text(), text);
    QCOMPARE(m_box->SelStart(), 9990 + 11);
    QCOMPARE(m_box->SelLength(), 0);

    m_box->setSelStart(qint32(text.size()));
    m_box->setSelText(QStringLiteral("!"));
    text += QLatin1Char('!');
    QCOMPARE(m_box->Text(), text);
    QCOMPARE(m_box->Find(QStringLiteral("end!"), 0, 0), qint32(text.size() - 4));
}

// A piece that fills up right before a line break (or the text's end) is
// not cut again: a cut there would show an empty row of its own.
void tst_RichTextBoxGiantLine::pieceEndingAtALineBreakAddsNoRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<std::vector<int>>("continuations");
    const QString full(pieceLength, QLatin1Char('x'));
    const QChar ps = QChar::ParagraphSeparator;
    // Ends with a blank within the reach that lets a blank end a piece.
    const QString blankEnded = QString(pieceLength - 50, QLatin1Char('x')) + QLatin1Char(' ');
    QTest::newRow("full piece, CR LF") << full + QStringLiteral("\r\nnext") << full + ps + QStringLiteral("next")
                                       << std::vector<int>{};
    QTest::newRow("full piece, LF") << full + QStringLiteral("\nnext") << full + ps + QStringLiteral("next")
                                    << std::vector<int>{};
    QTest::newRow("full piece, CR") << full + QStringLiteral("\rnext") << full + ps + QStringLiteral("next")
                                    << std::vector<int>{};
    QTest::newRow("full piece, U+2029") << full + ps + QStringLiteral("next") << full + ps + QStringLiteral("next")
                                        << std::vector<int>{};
    QTest::newRow("full piece, end of text") << full << full << std::vector<int>{};
    QTest::newRow("two full pieces, CR LF") << full + full + QStringLiteral("\r\nb") << full + ps + full + ps + QStringLiteral("b")
                                            << std::vector<int>{1};
    QTest::newRow("blank-ended piece, CR LF") << blankEnded + QStringLiteral("\r\nb") << blankEnded + ps + QStringLiteral("b")
                                              << std::vector<int>{};
    QTest::newRow("one past a full piece") << full + QStringLiteral("y\nb") << full + ps + QStringLiteral("y") + ps + QStringLiteral("b")
                                           << std::vector<int>{1};
}

void tst_RichTextBoxGiantLine::pieceEndingAtALineBreakAddsNoRow()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(std::vector<int>, continuations);
    std::vector<int> cut;
    QCOMPARE(cutIntoPieces(text, cut), shown);
    QCOMPARE(cut, continuations);
}

void tst_RichTextBoxGiantLine::aRefusedKeySaysWhy_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hint");
    QTest::newRow("a letter") << int(Qt::Key_X) << int(Qt::NoModifier) << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << true;
    QTest::newRow("an arrow moves the caret") << int(Qt::Key_Right) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
}

void tst_RichTextBoxGiantLine::aRefusedKeySaysWhy()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, hint);
    const QString text = line(1200000);
    m_box->setText(text);
    QVERIFY(m_box->ReadOnly());
    // Hiding takes a moment: the tip fades out.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::keyClick(m_box->widget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QToolTip::isVisible(), hint);
    if (hint)
        QCOMPARE(QToolTip::text(), RichTextBox::refusedKeyHint());
    QCOMPARE(m_box->Text(), text);

    // An editable text takes the key without a word.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    m_box->setText(QStringLiteral("short"));
    QTest::keyClick(m_box->widget(), Qt::Key_X);
    QVERIFY(!QToolTip::isVisible());
}

// Cut a part at a time, the text gives the pieces and continuation numbers
// of the cut of the whole, each part ending where a row of it ends.
void tst_RichTextBoxGiantLine::cutInPartsAsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("partLength");
    const QString full(pieceLength, QLatin1Char('x'));
    const QString nearlyFull(pieceLength - 1, QLatin1Char('x'));
    const QString blankEnded = QString(pieceLength - 50, QLatin1Char('x')) + QLatin1Char(' ');
    const QString blankTooEarly = QString(pieceLength - 102, QLatin1Char('x')) + QLatin1Char(' ');
    const QString blankAtReach = QString(pieceLength - 101, QLatin1Char('x')) + QLatin1Char(' ');
    const QStringList texts = {
        QString(),
        QStringLiteral("\r\n\r\n"),
        full,
        full + QLatin1Char('y'),
        full + QStringLiteral("\r\n"),
        full + full + full + QStringLiteral("\r\nb"),
        nearlyFull + QStringLiteral(" y"),
        nearlyFull + QStringLiteral(" \ny"),
        blankEnded + blankEnded + QStringLiteral("tail"),
        blankEnded + QStringLiteral("\r"),
        blankTooEarly + full,
        blankAtReach + full,
        full + QStringLiteral("\r\n") + QChar::ParagraphSeparator + QStringLiteral("\r\r"),
        line(1234567) + QStringLiteral("\r\nlast"),
        mixed(400000, 1),
        mixed(400000, 2),
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (const int partLength : {1, 777, int(pieceLength), 65536}) {
            QTest::addRow("text %d, parts of %d", int(i), partLength) << texts.at(i) << partLength;
        }
    }
}

void tst_RichTextBoxGiantLine::cutInPartsAsWhole()
{
    QFETCH(QString, text);
    QFETCH(int, partLength);
    std::vector<int> expected;
    const QString whole = cutOneByOne(text, expected);
    std::vector<int> wholeContinuations;
    QCOMPARE(cutIntoPieces(text, wholeContinuations), whole);
    QCOMPARE(wholeContinuations, expected);

    PieceCutter cutter(text);
    std::vector<int> continuations;
    QString shown;
    while (!cutter.atEnd()) {
        const QString part = cutter.next(partLength, continuations);
        // Only the last part ends anywhere but after a U+2029, or is short.
        if (!cutter.atEnd()) {
            QVERIFY(part.endsWith(QChar::ParagraphSeparator));
            QVERIFY(part.size() >= partLength);
        }
        QVERIFY(!part.isEmpty());
        shown += part;
        // What is left is the end of the text, to be cut as that.
        std::vector<int> unused;
        QCOMPARE(cutIntoPieces(cutter.rest().toString(), unused).size(), whole.size() - shown.size());
    }
    QCOMPARE(shown, whole);
    QCOMPARE(continuations, expected);
}

QTEST_MAIN(tst_RichTextBoxGiantLine)
#include "tst_RichTextBoxGiantLine.moc"
