// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "InstalledFonts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <limits>
#include <optional>

// Drives a RichTextBox through its own calls and through the QPlainTextEdit inside it, and checks
// that both sides agree. The box counts a line break as two characters, CR LF, while the widget
// counts one, so the position tables work in one count and check the other. Each data row gets a
// new window and box from init(), which cleanup() deletes, so rows share neither text nor formats.
// Tests of notification connect to Change and count or nest its calls. Tests of wrapping, focus
// and the clipboard show the window first and wait for events to run.
Q_DECLARE_METATYPE(RichTextBox::ScrollBars)

using OptionalName = std::optional<QString>;
using OptionalSize = std::optional<double>;
// Registered so that a data table can hold an empty optional, the answer expected for a selection
// that has no single face or size.
Q_DECLARE_METATYPE(OptionalName)
Q_DECLARE_METATYPE(OptionalSize)

namespace {

// QTextDocument::toPlainText() turns this character into an ordinary space. Rows that hold it fail
// if text is read or copied by that way.
const QChar nbsp(0x00A0);

// The main window's change handling, as the editors' owner runs it: bring
// the whole text to the stored face and size when the selection shows
// another one, then write the text to itself.
struct FontKeeper
{
    RichTextBox *box;
    QString face;
    double size;
    // calls counts every entry since it was last reset, depth the entries still running, and
    // deepest the highest depth reached. A handler that has to correct the font once ends with
    // calls 2 and deepest 2.
    int calls = 0;
    int depth = 0;
    int deepest = 0;

    // Re-enters itself: the setText() below raises Change while this call is still running. The
    // nested call then finds face and size in place and writes nothing, which ends the cycle.
    void onChange()
    {
        ++calls;
        ++depth;
        deepest = std::max(deepest, depth);
        // A runaway cycle must fail the test, not overflow the stack.
        if (depth < 10) {
            // An empty optional means that the selection mixes several values. It counts as a
            // match, so a mixed selection alone does not start a rewrite.
            const auto selFace = box->SelFontName();
            const auto selSize = box->SelFontSize();
            const bool faceMatches = !selFace || *selFace == face;
            const bool sizeMatches = !selSize || *selSize == size;
            if (!faceMatches || !sizeMatches) {
                // Saved first, because the font writes need the whole text selected and the text
                // write leaves the caret at 0.
                const qint32 start = box->SelStart();
                const qint32 length = box->SelLength();
                box->setSelStart(0);
                box->setSelLength(box->textLength());
                // The font goes in before the text. Font writes raise no Change, so the nested
                // pass starts only at setText(), when both size and face are already in place.
                box->setSelFontSize(size);
                box->setSelFontName(face);
                box->setText(box->Text());
                box->setSelStart(start);
                box->setSelLength(length);
            }
        }
        --depth;
    }
};

// Only queues the two events, so nothing has happened when it returns: callers wait with
// QTRY_COMPARE, which runs the event loop. The queue takes ownership of the events, hence the
// allocation with new.
void postKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot with the same name without that ending.
class tst_RichTextBox : public QObject
{
    Q_OBJECT

private slots:
    // A failure here stops the whole run, with the names as its message. The font tests name
    // DejaVu faces, and their results would mean little with other fonts in their place.
    void initTestCase() { QVERIFY2(missingFonts().isEmpty(), qPrintable(missingFonts())); }
    void init();
    void cleanup();

    void lineBreaksReadBackAsCrlf_data();
    void lineBreaksReadBackAsCrlf();
    void textReadsWhatTheWidgetHolds_data();
    void textReadsWhatTheWidgetHolds();
    void writtenPositionsIndexTheCrlfText_data();
    void writtenPositionsIndexTheCrlfText();
    void widgetPositionsReadAsCrlf_data();
    void widgetPositionsReadAsCrlf();
    void everyWidgetPositionSurvivesARoundTrip();

    void selTextWriteReplacesSelection_data();
    void selTextWriteReplacesSelection();

    void findHonoursOptionsAndStart_data();
    void findHonoursOptionsAndStart();
    void findLeavesSelectionAlone();

    void changeIsRaisedForEveryKindOfEdit();
    void textWrittenInsideChangeRaisesItAgainAtOnce();
    void changeHandlingEndsAfterOneNestedPass_data();
    void changeHandlingEndsAfterOneNestedPass();
    void textWrittenToItselfActsAsAWholeWrite_data();
    void textWrittenToItselfActsAsAWholeWrite();
    void formatsChangedBehindTheAdapterAreNotKept();
    void fontWriteKeepsFaceAndSizeThroughTextRewrite_data();
    void fontWriteKeepsFaceAndSizeThroughTextRewrite();
    void mixedSelectionHasNoSingleValue_data();
    void mixedSelectionHasNoSingleValue();
    void baseFontShowsWhereNoFaceWasWritten();

    void geometryIsInTwips_data();
    void geometryIsInTwips();
    void rightMarginDecidesWrapping();
    void scrollBarsFollowTheSetting_data();
    void scrollBarsFollowTheSetting();
    void visibilityTabStopAndFocus();

    void clipboardKeysCutCopyPasteAndUndo();
    void pasteStaysPlainText();
    void pasteWithNothingToPasteChangesNothing_data();
    void pasteWithNothingToPasteChangesNothing();

private:
    // The only object cleanup() deletes. The box is built with this window as its parent and is
    // never deleted by itself.
    QWidget *m_window = nullptr;
    RichTextBox *m_box = nullptr;
};

void tst_RichTextBox::init()
{
    m_window = new QWidget;
    // The window is not shown here. A test that needs focus, exposure or a laid-out text shows it
    // and waits for it.
    m_window->resize(400, 300);
    m_box = new RichTextBox(m_window);
    m_box->widget()->setGeometry(0, 0, 400, 300);
}

void tst_RichTextBox::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_box = nullptr;
}

void tst_RichTextBox::lineBreaksReadBackAsCrlf_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("crlf kept") << QStringLiteral("ab\r\ncd") << QStringLiteral("ab\r\ncd");
    QTest::newRow("lone lf") << QStringLiteral("ab\ncd") << QStringLiteral("ab\r\ncd");
    QTest::newRow("lone cr") << QStringLiteral("ab\rcd") << QStringLiteral("ab\r\ncd");
    // The first CR is a break by itself and the CR LF after it is a second one, so four characters
    // between and around the letters become a, two full pairs, b: six in all.
    QTest::newRow("cr before crlf") << QStringLiteral("a\r\r\nb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("trailing break") << QStringLiteral("ab\r\n") << QStringLiteral("ab\r\n");
    QTest::newRow("only breaks") << QStringLiteral("\r\n\r\n") << QStringLiteral("\r\n\r\n");
    QTest::newRow("nbsp and tab")
        << (QStringLiteral("x") + nbsp + QStringLiteral("y\tz"))
        << (QStringLiteral("x") + nbsp + QStringLiteral("y\tz"));
    // The length is passed because the conversion would otherwise stop at the zero character and
    // write only "a".
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
}

void tst_RichTextBox::lineBreaksReadBackAsCrlf()
{
    QFETCH(QString, written);
    QFETCH(QString, readBack);

    m_box->setText(written);
    QCOMPARE(m_box->Text(), readBack);
    // The length counts CR LF as two. "ab\ncd" is written with five characters and must report
    // six.
    QCOMPARE(m_box->textLength(), readBack.size());
}

// Text is kept from a whole-text write and from a read until the document
// changes: after any edit, and for any character the widget may take for a
// line break, it must read what the widget holds now.
enum class EditAfterWrite { None, Typed, TypedThenUndone, SelText, Span, BehindTheAdapter };
Q_DECLARE_METATYPE(EditAfterWrite)

void tst_RichTextBox::textReadsWhatTheWidgetHolds_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<EditAfterWrite>("edit");

    // Six texts times six edits give 36 rows. U+FDD0 and U+FDD1 are the characters QTextDocument
    // uses for the ends of a frame, and inserting them starts a new block just as a paragraph
    // separator does.
    const struct { const char *name; QString text; } texts[] = {
        {"crlf", QStringLiteral("ab\r\ncd\r\n")},
        {"lone cr and lf", QStringLiteral("a\rb\nc\r\r\nd")},
        {"paragraph separator", QString::fromUtf16(u"ab\u2029cd")},
        {"line separator", QString::fromUtf16(u"ab\u2028cd")},
        {"frame characters", QString::fromUtf16(u"a\uFDD0b\uFDD1c")},
        {"nbsp and nul", QString::fromUtf16(u"x\u00A0y\0z", 5)},
    };
    const struct { const char *name; EditAfterWrite edit; } edits[] = {
        {"no edit", EditAfterWrite::None},
        {"typed", EditAfterWrite::Typed},
        {"typed and undone", EditAfterWrite::TypedThenUndone},
        {"SelText", EditAfterWrite::SelText},
        {"span rewritten", EditAfterWrite::Span},
        {"cursor of its own", EditAfterWrite::BehindTheAdapter},
    };
    for (const auto &t : texts) {
        for (const auto &e : edits)
            QTest::addRow("%s, %s", t.name, e.name) << t.text << e.edit;
    }
}

void tst_RichTextBox::textReadsWhatTheWidgetHolds()
{
    QFETCH(QString, written);
    QFETCH(EditAfterWrite, edit);

    QPlainTextEdit *widget = m_box->widget();
    // The reference reading, taken from the document each time and never from the box. Raw text
    // keeps no-break spaces and line separators as they are; only the U+2029 between blocks has to
    // become CR LF.
    const auto held = [widget] {
        return widget->document()->toRawText().replace(QChar::ParagraphSeparator,
                                                        QStringLiteral("\r\n"));
    };
    QString readInsideChange;
    // Reads inside the signal, so a text kept from before the edit must already have been dropped
    // when Change is raised. Dropping it afterwards would give the handler the old text.
    connect(m_box, &RichTextBox::Change, this, [&] { readInsideChange = m_box->Text(); });
    m_box->setText(written);
    QCOMPARE(readInsideChange, held());
    QCOMPARE(m_box->Text(), held());

    switch (edit) {
    case EditAfterWrite::None:
        break;
    case EditAfterWrite::Typed:
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Q);
        break;
    case EditAfterWrite::TypedThenUndone:
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Q);
        // This read matters: it lets the box keep the text with the typed letter, which the undo
        // below must then make it give up.
        QCOMPARE(m_box->Text(), held());
        widget->undo();
        break;
    case EditAfterWrite::SelText:
        // Position 1 is not the same kind of place in each row. In "ab\r\ncd" it is the letter b,
        // but in the row that starts with a lone CR it is the break, and the length of 1 then
        // grows to cover the whole pair.
        m_box->setSelStart(1);
        m_box->setSelLength(1);
        m_box->setSelText(QStringLiteral("XY"));
        break;
    case EditAfterWrite::Span:
        m_box->replaceAsWholeText(0, 1, QStringLiteral("Z"));
        break;
    case EditAfterWrite::BehindTheAdapter: {
        // This cursor belongs neither to the box nor to the widget, so only the document's own
        // notification can tell the box that its text has changed.
        QTextCursor cursor(widget->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("tail"));
        break;
    }
    }
    // Also shows that the edit raised Change: without it the handler's copy would still be the
    // text from before the edit. With no edit, the copy from setText() is still right.
    QCOMPARE(readInsideChange, held());
    QCOMPARE(m_box->Text(), held());
    QCOMPARE(m_box->textLength(), held().size());
}

void tst_RichTextBox::writtenPositionsIndexTheCrlfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("selText");

    const QString three = QStringLiteral("ab\r\ncd\r\nef");   // CR at 2 and 6
    QTest::newRow("start") << three << 0 << 0 << 0 << 0 << QString();
    QTest::newRow("at line end") << three << 2 << 0 << 2 << 0 << QString();
    // The widget has no place between CR and LF, so a start on the LF at 3 moves forward to the
    // next line, at 4.
    QTest::newRow("on the lf") << three << 3 << 0 << 4 << 0 << QString();
    QTest::newRow("next line start") << three << 4 << 0 << 4 << 0 << QString();
    QTest::newRow("across a break") << three << 1 << 5 << 1 << 5 << QStringLiteral("b\r\ncd");
    QTest::newRow("the break itself") << three << 2 << 2 << 2 << 2 << QStringLiteral("\r\n");
    // The end, 1 + 6 = 7, is the LF of the second break. It moves on to 8, and the length reads
    // back as 7.
    QTest::newRow("end on the lf") << three << 1 << 6 << 1 << 7 << QStringLiteral("b\r\ncd\r\n");
    QTest::newRow("half a break") << three << 6 << 1 << 6 << 2 << QStringLiteral("\r\n");
    // The length counts from where the start ended up, not from where it was asked for: 3 becomes
    // 4, and two characters from there are "cd".
    QTest::newRow("start on lf, length kept") << three << 3 << 2 << 4 << 2 << QStringLiteral("cd");
    QTest::newRow("last line") << three << 8 << 2 << 8 << 2 << QStringLiteral("ef");
    QTest::newRow("length past the end") << three << 8 << 100 << 8 << 2 << QStringLiteral("ef");
    // 9 plus the largest int does not fit in an int. The length has to be cut to what is left, one
    // character, before a sum can overflow.
    QTest::newRow("length overflows") << three << 9 << std::numeric_limits<int>::max()
                                      << 9 << 1 << QStringLiteral("f");
    QTest::newRow("past the end") << three << 100 << 0 << 10 << 0 << QString();
    QTest::newRow("negative start") << three << -5 << 2 << 0 << 2 << QStringLiteral("ab");
    QTest::newRow("negative length") << three << 4 << -3 << 4 << 0 << QString();

    const QString blank = QStringLiteral("a\r\n\r\nb");      // an empty line at 3
    QTest::newRow("empty line") << blank << 3 << 0 << 3 << 0 << QString();
    // The text has CR at 1 and 3, LF at 2 and 4, and b at 5. Starting on the LF at 4 therefore
    // moves to 5, and one character from there is "b".
    QTest::newRow("lf of the empty line") << blank << 4 << 1 << 5 << 1 << QStringLiteral("b");
    QTest::newRow("both breaks") << blank << 1 << 4 << 1 << 4 << QStringLiteral("\r\n\r\n");
    QTest::newRow("empty text") << QString() << 3 << 3 << 0 << 0 << QString();
}

void tst_RichTextBox::writtenPositionsIndexTheCrlfText()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, selText);

    m_box->setText(text);
    // Start before length: the length is measured from the start set last.
    m_box->setSelStart(start);
    m_box->setSelLength(length);
    QCOMPARE(m_box->SelStart(), selStart);
    QCOMPARE(m_box->SelLength(), selLength);
    QCOMPARE(m_box->SelText(), selText);
    // The numbers read back must index Text() directly, since callers cut the text with them.
    QCOMPARE(m_box->Text().mid(selStart, selLength), selText);
}

void tst_RichTextBox::widgetPositionsReadAsCrlf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");

    // In the widget a break counts 1: "ab|cd|ef" ends at 8.
    const QString three = QStringLiteral("ab\r\ncd\r\nef");
    QTest::newRow("caret at 0") << three << 0 << 0 << 0 << 0;
    QTest::newRow("caret at line end") << three << 2 << 2 << 2 << 0;
    QTest::newRow("caret on second line") << three << 3 << 3 << 4 << 0;
    QTest::newRow("caret at third line") << three << 6 << 6 << 8 << 0;
    QTest::newRow("caret at the end") << three << 8 << 8 << 10 << 0;
    // One break lies before widget position 3 and another before 6, so position 7 reads as 7 + 2 =
    // 9. Position 1 has none before it, which gives start 1 and length 8.
    QTest::newRow("selection across both") << three << 1 << 7 << 1 << 8;
    // The start is the lower end of the selection, whichever end holds the caret.
    QTest::newRow("backward selection") << three << 7 << 1 << 1 << 8;
    // Widget position 2 is the empty line and 3 is the b after it. They read as 3 and 5, so a
    // selection of one widget character has length 2.
    QTest::newRow("empty line") << QStringLiteral("a\r\n\r\nb") << 2 << 3 << 3 << 2;
}

void tst_RichTextBox::widgetPositionsReadAsCrlf()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, selStart);
    QFETCH(int, selLength);

    m_box->setText(text);
    QTextCursor cursor(m_box->widget()->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor objects are copies: moving one changes nothing on screen until it is handed back
    // here.
    m_box->widget()->setTextCursor(cursor);
    QCOMPARE(m_box->SelStart(), selStart);
    QCOMPARE(m_box->SelLength(), selLength);
}

void tst_RichTextBox::everyWidgetPositionSurvivesARoundTrip()
{
    m_box->setText(QStringLiteral("one\r\n\r\ntwo\nthree\r\r\n"));
    QTextDocument *doc = m_box->widget()->document();
    const QString text = m_box->Text();
    // The count includes the separator that ends the last block, so the last valid position is one
    // less. This text has 11 letters and 5 breaks, which gives positions 0 to 16.
    for (int position = 0; position < doc->characterCount(); ++position) {
        QTextCursor cursor(doc);
        cursor.setPosition(position);
        m_box->widget()->setTextCursor(cursor);
        const qint32 crlfPosition = m_box->SelStart();
        // A position right after a CR would lie inside a pair. The test for 0 comes first because
        // there is no character before it to look at.
        QVERIFY2(crlfPosition == 0 || text.at(crlfPosition - 1) != QLatin1Char('\r'),
                 qPrintable(QStringLiteral("position %1 read inside a pair").arg(position)));
        // Moves the caret away first. Otherwise a setSelStart() that did nothing would pass, as
        // the caret would already be where it should end.
        m_box->setSelStart(0);
        m_box->setSelStart(crlfPosition);
        QCOMPARE(m_box->widget()->textCursor().position(), position);
    }
}

void tst_RichTextBox::selTextWriteReplacesSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");

    QTest::newRow("word in a line") << QStringLiteral("one two three") << 4 << 3
                                    << QStringLiteral("2") << QStringLiteral("one 2 three") << 5;
    QTest::newRow("across a break") << QStringLiteral("ab\r\ncd") << 1 << 4 << QStringLiteral("X")
                                    << QStringLiteral("aXd") << 2;
    // The caret ends after what was inserted: 5 plus the four characters "1\r\n2" is 9.
    QTest::newRow("insert a crlf at the caret")
        << QStringLiteral("ab\r\ncd") << 5 << 0 << QStringLiteral("1\r\n2")
        << QStringLiteral("ab\r\nc1\r\n2d") << 9;
    // The caret moves by what the text holds afterwards, not by what was passed in: one LF becomes
    // a pair, so 1 becomes 3.
    QTest::newRow("lone lf becomes a break") << QStringLiteral("ab") << 1 << 0
                                             << QStringLiteral("\n") << QStringLiteral("a\r\nb") << 3;
    QTest::newRow("delete by empty text") << QStringLiteral("ab\r\ncd") << 2 << 2 << QString()
                                          << QStringLiteral("abcd") << 2;
    QTest::newRow("nbsp kept") << QStringLiteral("ab") << 2 << 0 << QString(nbsp)
                               << (QStringLiteral("ab") + nbsp) << 3;
}

void tst_RichTextBox::selTextWriteReplacesSelection()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QFETCH(QString, result);
    QFETCH(int, caret);

    m_box->setText(text);
    m_box->setSelStart(start);
    m_box->setSelLength(length);
    // Holds only because no row starts or ends inside a CR LF; the box would widen such a
    // selection and mid() would not.
    QCOMPARE(m_box->SelText(), text.mid(start, length));

    // The handler sees the text and caret of the finished write.
    QString textSeen;
    // No caret is ever at -1, so this value shows a handler that did not run.
    qint32 caretSeen = -1;
    int changes = 0;
    connect(m_box, &RichTextBox::Change, this, [&] {
        ++changes;
        textSeen = m_box->Text();
        caretSeen = m_box->SelStart();
    });
    m_box->setSelText(inserted);
    // Replacing a selection removes and then inserts, yet must be reported once, and only when
    // both steps are done.
    QCOMPARE(changes, 1);
    QCOMPARE(textSeen, result);
    QCOMPARE(caretSeen, caret);
    QCOMPARE(m_box->Text(), result);
    QCOMPARE(m_box->SelStart(), caret);
    QCOMPARE(m_box->SelLength(), 0);
}

void tst_RichTextBox::findHonoursOptionsAndStart_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found");

    // "Cat" 0, "cat" 4, "scat" 8, "cat_x" 13, "cat1" 19, "CAT" 24, CR LF 27, "cat" 29.
    const int whole = RichTextBox::WholeWord;
    // The flags are combined by adding them below, which equals a bitwise OR as long as they share
    // no bit.
    const int match = RichTextBox::MatchCase;
    QTest::newRow("any case from 0") << "cat" << 0 << 0 << 0;
    QTest::newRow("match case skips Cat") << "cat" << 0 << match << 4;
    QTest::newRow("start inside a word") << "cat" << 1 << 0 << 4;
    QTest::newRow("start on the match") << "cat" << 4 << 0 << 4;
    QTest::newRow("part of scat") << "cat" << 5 << 0 << 9;
    // The match at 9 has an s before it and is passed over. "cat_x" at 13 counts as a whole word:
    // an underscore ends a word here.
    QTest::newRow("whole word skips scat") << "cat" << 5 << whole << 13;
    // A digit, unlike the underscore, belongs to the word, so "cat1" at 19 is skipped and "CAT" at
    // 24 is found.
    QTest::newRow("whole word skips cat1") << "cat" << 14 << whole << 24;
    QTest::newRow("whole word and case") << "cat" << 14 << whole + match << 29;
    QTest::newRow("upper case only") << "CAT" << 0 << match << 24;
    QTest::newRow("mixed case misses") << "cAt" << 0 << match << -1;
    QTest::newRow("whole word misses a prefix") << "ca" << 0 << whole << -1;
    QTest::newRow("across the break") << "cat" << 25 << 0 << 29;
    QTest::newRow("start at the line end") << "cat" << 27 << 0 << 29;
    QTest::newRow("start on the lf") << "cat" << 28 << 0 << 29;
    QTest::newRow("after the last") << "cat" << 30 << 0 << -1;
    // The text is 32 characters long: 27 up to the break, 2 for the break and 3 for the last word.
    QTest::newRow("start at the end") << "cat" << 32 << 0 << -1;
    QTest::newRow("start past the end") << "cat" << 1000 << 0 << -1;
    QTest::newRow("negative start") << "cat" << -7 << 0 << 0;
    QTest::newRow("not there") << "dog" << 0 << 0 << -1;
    QTest::newRow("empty text") << "" << 0 << 0 << -1;
    // The text sought may hold a CR LF, and the result still counts in the box's positions: the T
    // is at 26.
    QTest::newRow("a break matches") << "T\r\nc" << 0 << 0 << 26;
}

void tst_RichTextBox::findHonoursOptionsAndStart()
{
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, options);
    QFETCH(int, found);

    m_box->setText(QStringLiteral("Cat cat scat cat_x cat1 CAT\r\ncat"));
    const qint32 at = m_box->Find(what, start, options);
    QCOMPARE(at, found);
    if (found >= 0)
        QCOMPARE(m_box->Text().mid(at, what.size()).compare(what, Qt::CaseInsensitive), 0);
}

void tst_RichTextBox::findLeavesSelectionAlone()
{
    m_box->setText(QStringLiteral("alpha\r\nbeta alpha"));
    // Selects "ha\r\nbe", across the break, so that a search which moved the selection and
    // restored it wrongly would show.
    m_box->setSelStart(3);
    m_box->setSelLength(6);
    QSignalSpy changes(m_box, &RichTextBox::Change);

    // Starting at 1 passes over the first "alpha". The second line begins at 7 and "beta " takes
    // five characters, hence 12.
    QCOMPARE(m_box->Find(QStringLiteral("alpha"), 1, 0), 12);
    QCOMPARE(m_box->SelStart(), 3);
    QCOMPARE(m_box->SelLength(), 6);
    QCOMPARE(m_box->Find(QStringLiteral("gamma"), 0, 0), -1);
    QCOMPARE(m_box->SelStart(), 3);
    QCOMPARE(m_box->SelLength(), 6);
    QCOMPARE(changes.size(), 0);
}

void tst_RichTextBox::changeIsRaisedForEveryKindOfEdit()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QSignalSpy changes(m_box, &RichTextBox::Change);

    m_box->setText(QStringLiteral("abc"));
    QCOMPARE(changes.size(), 1);
    // Must count as a change although nothing differs: writing a text to itself is how onChange()
    // above starts its nested pass.
    m_box->setText(QStringLiteral("abc"));   // the same text again
    QCOMPARE(changes.size(), 2);
    m_box->setText(QString());
    QCOMPARE(changes.size(), 3);

    m_box->setSelText(QStringLiteral("x"));
    QCOMPARE(changes.size(), 4);

    // One Change for each character typed. The caret stands after the x written before, so the
    // letters follow it.
    QTest::keyClicks(m_box->widget(), QStringLiteral("yz"));
    QCOMPARE(changes.size(), 6);
    QCOMPARE(m_box->Text(), QStringLiteral("xyz"));
    QTest::keyClick(m_box->widget(), Qt::Key_Backspace);
    QCOMPARE(changes.size(), 7);
    QCOMPARE(m_box->Text(), QStringLiteral("xy"));
}

void tst_RichTextBox::textWrittenInsideChangeRaisesItAgainAtOnce()
{
    int calls = 0;
    int depth = 0;
    int deepest = 0;
    QStringList seen;
    // Only the first call writes, which keeps the recursion to one level. Text is recorded before
    // that write, so "hi" comes first in the list and "hi!" second.
    connect(m_box, &RichTextBox::Change, this, [&] {
        ++calls;
        ++depth;
        deepest = std::max(deepest, depth);
        seen << m_box->Text();
        if (calls == 1)
            m_box->setText(m_box->Text() + QStringLiteral("!"));
        --depth;
    });

    m_box->setText(QStringLiteral("hi"));
    QCOMPARE(calls, 2);
    // A depth of 2 shows that the signal is raised inside setText(), before it returns. A queued
    // or delayed signal would also give two calls, but never a depth above 1.
    QCOMPARE(deepest, 2);
    QCOMPARE(seen, (QStringList{QStringLiteral("hi"), QStringLiteral("hi!")}));
    QCOMPARE(m_box->Text(), QStringLiteral("hi!"));
}

void tst_RichTextBox::changeHandlingEndsAfterOneNestedPass_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("size");

    // A face that the system draws with another font must still be read
    // back under the name it was given, or the cycle never ends.
    QTest::newRow("substituted face") << QStringLiteral("Courier") << 12.0;
    QTest::newRow("unknown face") << QStringLiteral("No Such Face") << 10.0;
    // FontKeeper compares sizes with ==, so a size in quarters of a point must come back exactly.
    // Rounded to 9.5 or 10 it would never match.
    QTest::newRow("installed face") << QStringLiteral("DejaVu Sans Mono") << 9.75;
}

void tst_RichTextBox::changeHandlingEndsAfterOneNestedPass()
{
    QFETCH(QString, face);
    QFETCH(double, size);

    // Face and size both differ from each row's, so the first Change is bound to find a mismatch.
    m_box->setFont({QStringLiteral("DejaVu Sans"), 8, false, false});
    FontKeeper keeper{m_box, face, size};
    connect(m_box, &RichTextBox::Change, this, [&keeper] { keeper.onChange(); });

    m_box->setText(QStringLiteral("first line\r\nsecond line"));
    // The first call finds the base font and rewrites the text; the second, nested in it, finds
    // everything in place.
    QCOMPARE(keeper.calls, 2);
    QCOMPARE(keeper.deepest, 2);
    QCOMPARE(m_box->Text(), QStringLiteral("first line\r\nsecond line"));

    m_box->setSelStart(0);
    m_box->setSelLength(m_box->textLength());
    QCOMPARE(m_box->SelFontName(), OptionalName(face));
    QCOMPARE(m_box->SelFontSize(), OptionalSize(size));

    // Once in place, the next text needs no second pass.
    keeper.calls = keeper.deepest = 0;
    m_box->setSelStart(7);
    m_box->setSelLength(4);
    m_box->setText(QStringLiteral("another\r\ntext"));
    QCOMPARE(keeper.calls, 1);

    // Typed text takes the kept font: no pass either, and the caret stays.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    keeper.calls = 0;
    // "another" takes 0 to 6 and the break 7 and 8, so 9 is the start of the second line and the
    // caret ends at 10.
    m_box->setSelStart(9);
    QTest::keyClick(m_box->widget(), Qt::Key_A);
    QCOMPARE(keeper.calls, 1);
    QCOMPARE(keeper.deepest, 1);
    QCOMPARE(m_box->Text(), QStringLiteral("another\r\natext"));
    QCOMPARE(m_box->SelStart(), 10);

    // Text in another size arrives: the whole text is brought back and the
    // caret ends where the insertion left it.
    keeper.size = 11;
    keeper.calls = keeper.deepest = 0;
    m_box->setSelStart(3);
    m_box->setSelText(QStringLiteral("Z"));
    QCOMPARE(keeper.calls, 2);
    QCOMPARE(keeper.deepest, 2);
    QCOMPARE(m_box->Text(), QStringLiteral("anoZther\r\natext"));
    // The insertion leaves the caret at 4 and the nested text write puts it at 0. It is back at 4
    // only because onChange() saved and restored it.
    QCOMPARE(m_box->SelStart(), 4);
    QCOMPARE(m_box->SelLength(), 0);
    m_box->setSelStart(0);
    m_box->setSelLength(m_box->textLength());
    QCOMPARE(m_box->SelFontSize(), OptionalSize(11.0));
}

void tst_RichTextBox::textWrittenToItselfActsAsAWholeWrite_data()
{
    QTest::addColumn<int>("fontStart");
    QTest::addColumn<int>("fontLength");   // -1: the whole text
    QTest::addColumn<bool>("typeFirst");
    QTest::addColumn<double>("size");      // what every character shows after

    QTest::newRow("after a font write over all") << 0 << -1 << false << 14.0;
    QTest::newRow("typed after a font write over all") << 0 << -1 << true << 14.0;
    // A part in its own size is not the caret's format: the whole-text write
    // gives every character the caret's.
    QTest::newRow("after a font write over one word") << 4 << 3 << false << 14.0;
    // Only "three" gets 14 points, and the caret is then moved to 0, where the text still has 10.
    // The rewrite must give 10 to all of it.
    QTest::newRow("caret outside a font write") << 9 << 5 << false << 10.0;
}

void tst_RichTextBox::textWrittenToItselfActsAsAWholeWrite()
{
    QFETCH(int, fontStart);
    QFETCH(int, fontLength);
    QFETCH(bool, typeFirst);
    QFETCH(double, size);

    m_box->setFont({QStringLiteral("DejaVu Sans"), 10, false, false});
    m_box->setText(QStringLiteral("one two\r\nthree"));
    m_box->setSelStart(fontStart);
    m_box->setSelLength(fontLength < 0 ? m_box->textLength() : fontLength);
    m_box->setSelFontSize(14);   // the caret ends after it, in 14 points
    // True only for the row that expects 10 points. In the other rows the caret stays in the text
    // of 14 points.
    if (fontLength >= 0 && size == 10.0)
        m_box->setSelStart(0);
    if (typeFirst) {
        m_box->setSelStart(m_box->textLength());
        QTest::keyClick(m_box->widget(), Qt::Key_X);
    }
    QTextDocument *doc = m_box->widget()->document();
    // Read before the write, because the expected result depends on it: a text that stays in place
    // must leave the undo history as it was.
    const bool undoBefore = doc->isUndoAvailable();

    const QString text = m_box->Text();
    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setText(text);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(m_box->Text(), text);
    QCOMPARE(m_box->SelStart(), 0);
    QCOMPARE(m_box->SelLength(), 0);
    // A fragment is a run of characters with one format, and its format holds only what was set on
    // it. Resolving it against the document's default font gives the size that is really shown.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().font().resolve(doc->defaultFont()).pointSizeF(),
                     size);
    // A text already in place keeps the history that led to it; one that
    // had to be formatted again starts afresh.
    QCOMPARE(doc->isUndoAvailable(), fontLength < 0 && undoBefore);
    if (typeFirst) {
        // One undo removes the typed x and nothing more, as the font write before it is no step in
        // the history.
        doc->undo();
        QCOMPARE(m_box->Text(), QStringLiteral("one two\r\nthree"));
    }

    // A text that differs in one character is written, not kept.
    QString other = m_box->Text();
    // Changes "one" to "onE". The length stays the same, so a check that compared lengths alone
    // would wrongly keep the old text.
    other[2] = QLatin1Char('E');
    m_box->setText(other);
    QCOMPARE(m_box->Text(), other);
    QVERIFY(!doc->isUndoAvailable());
}

void tst_RichTextBox::formatsChangedBehindTheAdapterAreNotKept()
{
    m_box->setText(QStringLiteral("one two\r\nthree"));
    m_box->setSelStart(0);
    m_box->setSelLength(m_box->textLength());
    m_box->setSelFontSize(14);

    // Anyone holding the widget may format a part of the text directly.
    QTextCursor word(m_box->widget()->document());
    // Both positions lie before the break, so the widget's count and the box's are the same here:
    // 4 to 7 is "two".
    word.setPosition(4);
    word.setPosition(7, QTextCursor::KeepAnchor);
    QTextCharFormat big;
    big.setFontPointSize(20);
    word.mergeCharFormat(big);

    // The text is the same and the last font write covered all of it, yet the box may not rely on
    // that: keeping the text in place would leave "two" at 20 points and the size read below would
    // be empty.
    m_box->setText(m_box->Text());
    m_box->setSelStart(0);
    m_box->setSelLength(m_box->textLength());
    QCOMPARE(m_box->SelFontSize(), OptionalSize(14.0));
}

void tst_RichTextBox::fontWriteKeepsFaceAndSizeThroughTextRewrite_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("one line") << QStringLiteral("plain words");
    QTest::newRow("several lines") << QStringLiteral("a\r\nb\r\n\r\nc");
    QTest::newRow("ends with a break") << QStringLiteral("a\r\nb\r\n");
}

void tst_RichTextBox::fontWriteKeepsFaceAndSizeThroughTextRewrite()
{
    QFETCH(QString, text);

    m_box->setText(text);
    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setSelStart(0);
    m_box->setSelLength(m_box->textLength());
    m_box->setSelFontSize(14);
    m_box->setSelFontName(QStringLiteral("Courier"));
    // Neither font write may raise Change. If one did, a handler that sets fonts, as FontKeeper
    // does, would be entered again before it had finished.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(m_box->Text(), text);

    m_box->setText(m_box->Text());
    QCOMPARE(changes.size(), 1);
    m_box->setSelStart(0);
    m_box->setSelLength(m_box->textLength());
    QCOMPARE(m_box->SelFontName(), OptionalName(QStringLiteral("Courier")));
    QCOMPARE(m_box->SelFontSize(), OptionalSize(14.0));

    // Every character shows it, not only the ones a selection read sees,
    // and so does text typed later.
    QTextDocument *doc = m_box->widget()->document();
    // Walks the characters themselves. A line without text has no fragments, so the empty line in
    // one of the rows is passed over.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QFont shown = it.fragment().charFormat().font().resolve(doc->defaultFont());
            QCOMPARE(shown.pointSizeF(), 14.0);
            // The family asked for, not the one the system picked to draw it with, so this holds
            // even where Courier is not installed.
            QCOMPARE(shown.family(), QStringLiteral("Courier"));
        }
    QVERIFY(!doc->isUndoAvailable());   // formatting is no edit to undo
}

void tst_RichTextBox::mixedSelectionHasNoSingleValue_data()
{
    QTest::addColumn<bool>("changeFace");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<OptionalName>("name");
    QTest::addColumn<OptionalSize>("size");

    // "one two\r\nthree four": "two" at 4 and "four" at 15 get the other font.
    const OptionalName base(QStringLiteral("DejaVu Sans"));
    const OptionalName other(QStringLiteral("DejaVu Serif"));
    QTest::newRow("sizes mixed") << false << 0 << 7 << base << OptionalSize();
    QTest::newRow("faces mixed") << true << 0 << 7 << OptionalName() << OptionalSize(10.0);
    // Covers "wo", the break and "th": 5 to 11. The two lines differ in size, so there is no
    // single answer.
    QTest::newRow("across the break") << false << 5 << 6 << base << OptionalSize();
    QTest::newRow("only the other size") << false << 4 << 3 << base << OptionalSize(20.0);
    QTest::newRow("only the other face") << true << 15 << 4 << other << OptionalSize(10.0);
    QTest::newRow("only plain text") << false << 9 << 6 << base << OptionalSize(10.0);
    // The selection ends at 4, just before the t of "two". The character after the end must not
    // count.
    QTest::newRow("ends where other begins") << false << 0 << 4 << base << OptionalSize(10.0);
    // With nothing selected, the caret shows the format of the character before it, here the o of
    // "two".
    QTest::newRow("caret after other") << false << 7 << 0 << base << OptionalSize(20.0);
}

void tst_RichTextBox::mixedSelectionHasNoSingleValue()
{
    QFETCH(bool, changeFace);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(OptionalName, name);
    QFETCH(OptionalSize, size);

    m_box->setFont({QStringLiteral("DejaVu Sans"), 10, false, false});
    m_box->setText(QStringLiteral("one two\r\nthree four"));
    // Formatting does not change the length of the text, so 15 is still right after the first word
    // has been formatted.
    for (int at : {4, 15}) {
        m_box->setSelStart(at);
        m_box->setSelLength(at == 4 ? 3 : 4);
        if (changeFace)
            m_box->setSelFontName(QStringLiteral("DejaVu Serif"));
        else
            m_box->setSelFontSize(20);
    }

    m_box->setSelStart(start);
    m_box->setSelLength(length);
    QCOMPARE(m_box->SelFontName(), name);
    QCOMPARE(m_box->SelFontSize(), size);
}

void tst_RichTextBox::baseFontShowsWhereNoFaceWasWritten()
{
    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setText(QStringLiteral("text"));
    m_box->setFont({QStringLiteral("Courier"), 9.75, true, true});
    m_box->Refresh();
    // The one Change comes from setText(). Neither setFont() nor Refresh() may add to it.
    QCOMPARE(changes.size(), 1);

    const RichTextBox::FontSpec font = m_box->Font();
    QCOMPARE(font.Name, QStringLiteral("Courier"));
    QCOMPARE(font.Size, 9.75);
    QVERIFY(font.Bold);
    QVERIFY(font.Italic);
    // The base font is the document's default font, which shows wherever a character has no face
    // or size of its own.
    QCOMPARE(m_box->widget()->document()->defaultFont().bold(), true);

    m_box->setSelStart(0);
    m_box->setSelLength(4);
    QCOMPARE(m_box->SelFontName(), OptionalName(QStringLiteral("Courier")));
    QCOMPARE(m_box->SelFontSize(), OptionalSize(9.75));

    // The four characters are still selected and have no format of their own, so the same
    // selection must now read the new base font.
    m_box->setFont({QStringLiteral("DejaVu Sans"), 12, false, false});
    QCOMPARE(m_box->SelFontName(), OptionalName(QStringLiteral("DejaVu Sans")));
    QCOMPARE(m_box->SelFontSize(), OptionalSize(12.0));
    QVERIFY(!m_box->Font().Bold);
}

void tst_RichTextBox::geometryIsInTwips_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("whole inches") << 1440 << 2880 << 4320 << 1440;
    QTest::newRow("origin") << 0 << 0 << 3000 << 1500;
    // At 96 dots per inch a pixel is 15 twips, so this row gives x -100, y -20, width 40 and
    // height 60. Negative positions are kept, not cut to 0.
    QTest::newRow("negative position") << -1500 << -300 << 600 << 900;
}

void tst_RichTextBox::geometryIsInTwips()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);

    const double dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const double dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    m_box->setLeft(left);
    m_box->setTop(top);
    m_box->setWidth(width);
    m_box->setHeight(height);

    const QRect pixels = m_box->widget()->geometry();
    QCOMPARE(pixels.x(), qRound(left * dpiX / twipsPerInch));
    QCOMPARE(pixels.y(), qRound(top * dpiY / twipsPerInch));
    QCOMPARE(pixels.width(), qRound(width * dpiX / twipsPerInch));
    QCOMPARE(pixels.height(), qRound(height * dpiY / twipsPerInch));

    // Read back within half a pixel of what was written.
    QVERIFY(qAbs(m_box->Left() - left) <= twipsPerInch / dpiX / 2);
    QVERIFY(qAbs(m_box->Top() - top) <= twipsPerInch / dpiY / 2);
    QVERIFY(qAbs(m_box->Width() - width) <= twipsPerInch / dpiX / 2);
    QVERIFY(qAbs(m_box->Height() - height) <= twipsPerInch / dpiY / 2);
    // The plain factor of 15 is true at 96 dots per inch alone, so other screens skip this check.
    if (qFuzzyCompare(dpiX, 96.0))
        QCOMPARE(pixelsToTwipsX(pixels.width()), pixels.width() * 15);
}

void tst_RichTextBox::rightMarginDecidesWrapping()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Far wider than the window's 400 pixels, with a single space in the middle where a line can
    // break between words.
    m_box->setText(QString(300, QLatin1Char('w')) + QStringLiteral(" ") + QString(300, QLatin1Char('x')));
    const QTextBlock line = m_box->widget()->document()->firstBlock();

    m_box->setRightMargin(0);
    QCOMPARE(m_box->RightMargin(), 0);
    QCOMPARE(m_box->widget()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Lines are laid out as events are handled, so the count is tried again until it fits. The
    // block stays valid because only the wrapping changes, not the text.
    QTRY_VERIFY(line.layout()->lineCount() > 1);

    m_box->setRightMargin(5000000);
    QCOMPARE(m_box->RightMargin(), 5000000);
    QCOMPARE(m_box->widget()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QTRY_COMPARE(line.layout()->lineCount(), 1);
}

void tst_RichTextBox::scrollBarsFollowTheSetting_data()
{
    QTest::addColumn<RichTextBox::ScrollBars>("bars");
    QTest::addColumn<Qt::ScrollBarPolicy>("horizontal");
    QTest::addColumn<Qt::ScrollBarPolicy>("vertical");

    // A bar that is switched on is expected to be shown as needed, not permanently, in each of
    // these rows.
    QTest::newRow("none") << RichTextBox::ScrollBars::None << Qt::ScrollBarAlwaysOff
                          << Qt::ScrollBarAlwaysOff;
    QTest::newRow("vertical only") << RichTextBox::ScrollBars::Vertical << Qt::ScrollBarAlwaysOff
                                   << Qt::ScrollBarAsNeeded;
    QTest::newRow("horizontal only") << RichTextBox::ScrollBars::Horizontal
                                     << Qt::ScrollBarAsNeeded << Qt::ScrollBarAlwaysOff;
    QTest::newRow("both") << RichTextBox::ScrollBars::Both << Qt::ScrollBarAsNeeded
                          << Qt::ScrollBarAsNeeded;
}

void tst_RichTextBox::scrollBarsFollowTheSetting()
{
    QFETCH(RichTextBox::ScrollBars, bars);
    QFETCH(Qt::ScrollBarPolicy, horizontal);
    QFETCH(Qt::ScrollBarPolicy, vertical);

    m_box->setScrollBars(bars);
    QCOMPARE(m_box->scrollBars(), bars);
    QCOMPARE(m_box->widget()->horizontalScrollBarPolicy(), horizontal);
    QCOMPARE(m_box->widget()->verticalScrollBarPolicy(), vertical);
}

void tst_RichTextBox::visibilityTabStopAndFocus()
{
    auto *other = new QLineEdit(m_window);
    other->setGeometry(0, 0, 10, 10);
    // Set while the window itself is still hidden: Visible() must report what was set, and showing
    // the window later must not bring the editor back.
    m_box->setVisible(false);
    QVERIFY(!m_box->Visible());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QVERIFY(!m_box->widget()->isVisible());

    m_box->setVisible(true);
    QVERIFY(m_box->Visible());
    QVERIFY(m_box->widget()->isVisible());

    // Tab from the other control reaches the editor only with its tab stop.
    m_box->setTabStop(false);
    QVERIFY(!m_box->TabStop());
    other->setFocus();
    // Focus arrives with the window system's events and only in an active window, so it is waited
    // for before a key is sent.
    QTRY_VERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Tab);
    // The line edit is the only other control, so with no tab stop on the editor the key has
    // nowhere else to go.
    QVERIFY(!m_box->widget()->hasFocus());

    m_box->setTabStop(true);
    QVERIFY(m_box->TabStop());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Tab);
    QTRY_VERIFY(m_box->widget()->hasFocus());

    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    m_box->SetFocus();
    QTRY_VERIFY(m_box->widget()->hasFocus());
}

void tst_RichTextBox::clipboardKeysCutCopyPasteAndUndo()
{
    m_window->show();
    m_window->activateWindow();
    m_box->SetFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_VERIFY(m_box->widget()->hasFocus());
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without this, text left over from an earlier test could satisfy the check that the posted
    // key has not been handled yet.
    clipboard->clear();

    const QString text = QStringLiteral("alpha\r\nbeta") + nbsp + QStringLiteral("gamma");
    m_box->setText(text);
    QSignalSpy changes(m_box, &RichTextBox::Change);

    m_box->setSelStart(3);
    m_box->setSelLength(9);   // "ha\r\nbeta" and the no-break space
    postKey(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QString());   // handled only once events run
    // On the clipboard a break is a single LF, while the box reads it as CR LF. The no-break space
    // must arrive unchanged.
    QTRY_COMPARE(clipboard->text(), QStringLiteral("ha\nbeta") + nbsp);
    QCOMPARE(m_box->Text(), text);

    postKey(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    // The copy left the selection in place, so the cut takes the same nine characters and joins
    // "alp" with "gamma".
    QTRY_COMPARE(m_box->Text(), QStringLiteral("alpgamma"));
    QCOMPARE(changes.size(), 1);

    m_box->setSelStart(m_box->textLength());
    postKey(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(m_box->Text(), QStringLiteral("alpgammaha\r\nbeta") + nbsp);
    QCOMPARE(m_box->SelStart(), m_box->textLength());

    // Cut and paste are one undo step each: the first Ctrl+Z takes back the paste, the second the
    // cut.
    postKey(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(m_box->Text(), QStringLiteral("alpgamma"));
    postKey(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(m_box->Text(), text);
}

void tst_RichTextBox::pasteStaysPlainText()
{
    m_window->show();
    m_box->SetFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_VERIFY(m_box->widget()->hasFocus());
    m_box->setFont({QStringLiteral("DejaVu Sans Mono"), 10, false, false});
    m_box->setText(QStringLiteral("ab"));
    m_box->setSelStart(1);

    // Offers markup and plain text together, so the box has a choice and must take the plain text.
    // The clipboard becomes the owner of the object.
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<span style=\"font-family:'DejaVu Serif'; font-size:30pt\">"
                                 "big</span>"));
    data->setText(QStringLiteral("big"));
    QGuiApplication::clipboard()->setMimeData(data);
    postKey(m_box->widget(), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(m_box->Text(), QStringLiteral("abigb"));

    m_box->setSelStart(0);
    m_box->setSelLength(m_box->textLength());
    // An empty optional here would mean that the pasted letters brought their own face and the
    // text is now mixed.
    QCOMPARE(m_box->SelFontName(), OptionalName(QStringLiteral("DejaVu Sans Mono")));
    QCOMPARE(m_box->SelFontSize(), OptionalSize(10.0));

    // And what it copies carries no markup for the next paste.
    postKey(m_box->widget(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abigb"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
}

void tst_RichTextBox::pasteWithNothingToPasteChangesNothing_data()
{
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Two clipboard states times two key combinations give four rows.
    for (const bool cleared : {true, false}) {
        const char *clipboard = cleared ? "cleared clipboard" : "source without formats";
        QTest::addRow("Ctrl+V, %s", clipboard)
            << cleared << Qt::Key_V << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::addRow("Shift+Insert, %s", clipboard)
            << cleared << Qt::Key_Insert << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
}

// The system's clipboard, once the program that copied has ended, offers a
// source without any format; a cleared one offers none.
void tst_RichTextBox::pasteWithNothingToPasteChangesNothing()
{
    QFETCH(bool, cleared);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    m_window->show();
    m_box->SetFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_VERIFY(m_box->widget()->hasFocus());
    m_box->setText(QStringLiteral("kept"));
    // Selects the p. Pasting an empty text over it would delete the letter, so the selection makes
    // a paste of nothing visible.
    m_box->setSelStart(2);
    m_box->setSelLength(1);
    if (cleared)
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QSignalSpy changes(m_box, &RichTextBox::Change);

    postKey(m_box->widget(), key, modifiers);
    // A key typed after the paste shows that the paste has been handled.
    postKey(m_box->widget(), Qt::Key_End, Qt::ControlModifier);
    // Events posted to one widget are handled in order, so once Ctrl+End has moved the caret from
    // 2 to 4, the end of "kept", the paste before it is over.
    QTRY_COMPARE(m_box->SelStart(), 4);
    QCOMPARE(m_box->Text(), QStringLiteral("kept"));
    QCOMPARE(changes.size(), 0);
    // A paste that removed the letter and put it back would leave the text right but an undo step
    // behind.
    QVERIFY(!m_box->widget()->document()->isUndoAvailable());
}

// Creates the QApplication that widgets, focus and the clipboard need before it runs the tests.
QTEST_MAIN(tst_RichTextBox)
#include "tst_RichTextBox.moc"
