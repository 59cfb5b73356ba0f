// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's Text after edits, mended from the text kept since the last
// read, against the document read afresh.
#include "platform/RichTextBox.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

using Step = std::function<void(RichTextBox &, QPlainTextEdit &)>;

// What the document holds, read without the adapter: every block
// separator as CR LF.
QString documentText(const QPlainTextEdit &edit)
{
    // toRawText keeps no-break spaces as they are, where toPlainText would turn them into plain
    // spaces and hide a difference the tests look for.
    QString text = edit.document()->toRawText();
    return text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void key(QPlainTextEdit &edit, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&edit, k, modifiers);
}

// Typed as one key press that brings the whole text, as an input method
// brings what is not on a key.
void type(QPlainTextEdit &edit, const QString &text)
{
    // QTest::keyClick takes one key, so the events are sent by hand: the press carries the whole
    // string and the document sees one insertion, even for several characters.
    QTest::sendKeyEvent(QTest::Press, &edit, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, &edit, Qt::Key_unknown, text, Qt::NoModifier);
}

// The caret at a widget position, with an anchor when select is true.
void caret(QPlainTextEdit &edit, int position, int anchor = -1)
{
    QTextCursor cursor = edit.textCursor();
    // The anchor goes down first and the position is then moved with KeepAnchor. caret(e, 9, 2)
    // selects widget positions 2 to 9 with the caret at 9; a negative anchor means no selection.
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0)
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so nothing moves in the editor until the cursor is set back.
    edit.setTextCursor(cursor);
}

int end(const QPlainTextEdit &edit)
{
    // characterCount() counts the separator that closes the last block, hence the minus one. An
    // empty document gives 0, and "one\r\n" gives 4, as a break is one position here but two
    // characters in Text().
    return edit.document()->characterCount() - 1;
}

const QString surrogates = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x90\x90\xB7");   // two pairs

} // namespace

// Needed for Step to be a test data column. It must stand outside the unnamed namespace, because
// it specializes a Qt template.
Q_DECLARE_METATYPE(Step)

class tst_KeptText : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, so no text, undo history or kept text
    // passes from one row to the next.
    void init();
    void cleanup();

    void textAfterAnEditIsTheDocument_data();
    void textAfterAnEditIsTheDocument();
    void randomEditsKeepTextExact_data();
    void randomEditsKeepTextExact();
    void textInPiecesIsNeverMended();
    void textLoadedInPiecesIsMendedExactly();

private:
    // The box is given this window as its parent, and cleanup deletes the window alone.
    QWidget *m_window = nullptr;
    RichTextBox *m_box = nullptr;
};

void tst_KeptText::init()
{
    m_window = new QWidget;
    m_window->resize(400, 300);
    m_box = new RichTextBox(m_window);
    m_box->widget()->setGeometry(0, 0, 400, 300);
    m_window->show();
    m_box->SetFocus();
}

void tst_KeptText::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_box = nullptr;
}

// Each row is a starting text and a step to run on it. In the widget, "one\r\ntwo\r\nthree" has
// breaks at 3 and 7 and ends at 13, while its Text is 15 characters long; mending has to bridge
// that difference.
void tst_KeptText::textAfterAnEditIsTheDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Step>("step");
    const QString lines = QStringLiteral("one\r\ntwo\r\nthree");

    QTest::newRow("Backspace over a break") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        // Position 4 is the start of "two". One widget position goes, but two characters leave
        // Text, which becomes "onetwo\r\nthree".
        caret(e, 4);
        key(e, Qt::Key_Backspace);
    });
    QTest::newRow("Delete over the last break") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        caret(e, 7);
        key(e, Qt::Key_Delete);
    });
    QTest::newRow("Enter at the end") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        // Nothing follows the edit, so only text before it can be kept; the row below is the
        // reverse case.
        caret(e, end(e));
        key(e, Qt::Key_Return);
    });
    QTest::newRow("Enter at the start") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        caret(e, 0);
        key(e, Qt::Key_Return);
    });
    QTest::newRow("typed after a closing break")
        << QStringLiteral("one\r\n") << Step([](RichTextBox &, QPlainTextEdit &e) {
               // The caret is in the empty last block, at position 4, and the result is
               // "one\r\nx".
               caret(e, end(e));
               type(e, QStringLiteral("x"));
           });
    QTest::newRow("lines pasted inside a line") << lines << Step([](RichTextBox &b, QPlainTextEdit &) {
        b.setSelStart(6);
        // One paste with breaks spelled CR LF, LF and CR. Whatever blocks the document makes of
        // them, Text() must show each separator as CR LF.
        b.setSelText(QStringLiteral("A\r\nB\nC\rD\r\n"));
    });
    QTest::newRow("selection over breaks typed over") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        // Both breaks lie inside the selection: positions 2 to 8 are replaced and "onzhree"
        // remains, a single line.
        caret(e, 9, 2);
        type(e, QStringLiteral("z"));
    });
    QTest::newRow("paste undone") << lines << Step([](RichTextBox &b, QPlainTextEdit &e) {
        b.setSelStart(3);
        b.setSelText(QStringLiteral("\r\nX\r\n"));
        (void)b.Text();
        // The read just before mends the paste, so the undo is the only change left for the next
        // read. Without it, paste and undo would be mended together.
        e.undo();
    });
    QTest::newRow("paste undone and redone") << lines << Step([](RichTextBox &b, QPlainTextEdit &e) {
        b.setSelStart(3);
        b.setSelText(QStringLiteral("\r\nX\r\n"));
        (void)b.Text();
        e.undo();
        (void)b.Text();
        e.redo();
    });
    QTest::newRow("one-step replacement") << lines << Step([](RichTextBox &b, QPlainTextEdit &) {
        b.replaceAsWholeText(3, 5, QStringLiteral("-\r\n-"));
    });
    QTest::newRow("edits at both ends") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        caret(e, 0);
        type(e, QStringLiteral("a"));
        // No read comes between the two insertions, so a single mend has to take in changes at the
        // first and the last position.
        caret(e, end(e));
        type(e, QStringLiteral("b"));
    });
    QTest::newRow("edits far apart, one read") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        caret(e, 1);
        key(e, Qt::Key_Return);
        // end(e) is asked again because Enter moved it from 13 to 14. Backspace then takes one
        // position away, so the widget length is 13 as at the start although the text differs: an
        // equal length does not mean an unchanged text.
        caret(e, end(e) - 1);
        key(e, Qt::Key_Backspace);
    });
    QTest::newRow("a part's format written") << lines << Step([](RichTextBox &b, QPlainTextEdit &) {
        b.setSelStart(2);
        b.setSelLength(6);
        // No character changes here, yet Qt's document reports a format change as a range removed
        // and added again. Mending that range must give the same text.
        b.setSelFontSize(20);
    });
    QTest::newRow("surrogate pair removed by Backspace")
        << (QStringLiteral("a") + surrogates + QStringLiteral("\r\nb"))
        << Step([](RichTextBox &, QPlainTextEdit &e) {
               // Position 3 lies between the two pairs, after "a" and the first of them. Backspace
               // must take both halves of that pair, two UTF-16 units for one key.
               caret(e, 3);
               key(e, Qt::Key_Backspace);
           });
    QTest::newRow("a file of LF breaks, edited")
        << QStringLiteral("x\ny\n\nz") << Step([](RichTextBox &, QPlainTextEdit &e) {
               // Removes "y" and leaves three breaks in a row. Text() is expected to give CR LF
               // even though the text was set with LF.
               caret(e, 2);
               key(e, Qt::Key_Delete);
           });
    QTest::newRow("no-break spaces kept") << (QStringLiteral("a") + QChar(0x00A0) + QStringLiteral("\r\nb"))
                                          << Step([](RichTextBox &, QPlainTextEdit &e) {
                                                 caret(e, 3);
                                                 // A plain space is typed at the start of the second
                                                 // line; the no-break space before the break must not
                                                 // become one too.
                                                 type(e, QStringLiteral(" "));
                                             });
    QTest::newRow("all selected and deleted") << lines << Step([](RichTextBox &, QPlainTextEdit &e) {
        key(e, Qt::Key_A, Qt::ControlModifier);
        // Leaves an empty document, so the typing that follows in the test body starts from a kept
        // text of length zero.
        key(e, Qt::Key_Delete);
    });
    QTest::newRow("written anew after an edit") << lines << Step([](RichTextBox &b, QPlainTextEdit &e) {
        caret(e, 4);
        type(e, QStringLiteral("q"));
        // The typed "q" has not been read yet. It must not be mended into the new text.
        b.setText(QStringLiteral("new\r\ntext"));
    });
    QTest::newRow("wrapping switched") << lines << Step([](RichTextBox &b, QPlainTextEdit &e) {
        b.setRightMargin(5000000);
        // The typing sits between two margin changes and is read only after both, so neither may
        // lose the pending edit or show up in the text.
        caret(e, 5);
        type(e, QStringLiteral("w"));
        b.setRightMargin(0);
    });
}

// Three reads in turn: one that fills the kept text, one after the row's step, and one after a
// further edit. If only the last comparison fails, the text stored after the step was wrong though
// the text returned was right.
void tst_KeptText::textAfterAnEditIsTheDocument()
{
    QFETCH(QString, text);
    QFETCH(Step, step);
    m_box->setText(text);
    QPlainTextEdit &edit = *m_box->widget();
    // Kept from the read, then mended.
    QCOMPARE(m_box->Text(), documentText(edit));
    step(*m_box, edit);
    QCOMPARE(m_box->Text(), documentText(edit));
    // Once more: the mended text is what is kept for the next edit.
    caret(edit, end(edit) / 2);
    type(edit, QStringLiteral("k"));
    QCOMPARE(m_box->Text(), documentText(edit));
}

void tst_KeptText::randomEditsKeepTextExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("seed");
    // Mixes what makes positions and characters differ: surrogate pairs, an empty line, a no-break
    // space and letters outside ASCII.
    const QString mixed = QStringLiteral("Gr\u00FC\u00DFe, caf\u00E9\r\n") + surrogates
                          + QStringLiteral(" wide\r\n\r\nlast line") + QChar(0x00A0) + QStringLiteral("x");
    const QString lf = QStringLiteral("first\nsecond\n\nthird\n");
    for (quint32 seed = 1; seed <= 4; ++seed) {
        QTest::addRow("CR LF text, seed %u", seed) << mixed << seed;
        QTest::addRow("LF text, seed %u", seed) << lf << seed;
    }
    // The u suffix matters: the value's type must match the quint32 column. From an empty text the
    // first edits have nothing around them to keep.
    QTest::addRow("empty text") << QString() << 7u;
}

// Random edits of every kind the editor meets, with the text read after
// some of them (so that some reads mend several edits at once) and every
// read compared with the document.
void tst_KeptText::randomEditsKeepTextExact()
{
    QFETCH(QString, text);
    QFETCH(quint32, seed);
    // A fixed seed gives the same sequence of numbers on each run, so the step named in a failure
    // can be looked for again.
    QRandomGenerator random(seed);
    m_box->setText(text);
    QPlainTextEdit &edit = *m_box->widget();
    const QStringList pastes = {QStringLiteral("p"), QStringLiteral("two\r\nlines"),
                                QStringLiteral("\r\n"), QStringLiteral("a\nb\nc\n"),
                                surrogates + QStringLiteral("\r\n\u00E9")};
    // bounded() leaves out its upper limit, so the + 1 lets the caret reach the very end. In an
    // empty document it becomes bounded(1), which is 0.
    const auto position = [&] { return int(random.bounded(end(edit) + 1)); };
    for (int stepNumber = 0; stepNumber < 400; ++stepNumber) {
        // Kinds 0 to 12 have their own case and 13 falls to default. A step that does nothing
        // leaves done empty, and a failure then shows empty brackets.
        const int kind = int(random.bounded(14));
        QString done;
        switch (kind) {
        case 0:
            caret(edit, position());
            type(edit, QStringLiteral("t\u00FC"));
            done = QStringLiteral("typing");
            break;
        case 1:
            caret(edit, position());
            key(edit, Qt::Key_Return);
            done = QStringLiteral("Enter");
            break;
        case 2:
            caret(edit, position());
            key(edit, Qt::Key_Backspace);
            done = QStringLiteral("Backspace");
            break;
        case 3:
            caret(edit, position());
            key(edit, Qt::Key_Delete);
            done = QStringLiteral("Delete");
            break;
        case 4: {
            m_box->setSelStart(qint32(random.bounded(m_box->textLength() + 1)));
            m_box->setSelText(pastes[random.bounded(int(pastes.size()))]);
            done = QStringLiteral("paste");
            break;
        }
        case 5:
            // Two separate draws, so the selection can run backwards; when they are equal it is
            // empty and the typing only inserts.
            caret(edit, position(), position());
            type(edit, QStringLiteral("r"));
            done = QStringLiteral("selection typed over");
            break;
        case 6:
            edit.undo();
            done = QStringLiteral("Undo");
            break;
        case 7:
            edit.redo();
            done = QStringLiteral("Redo");
            break;
        case 8:
            // Emptying the text is kept rare, 1 in 14 times 1 in 8, or about three or four times
            // in 400 steps. More often, and the other kinds would mostly meet a nearly empty
            // document.
            if (random.bounded(8) == 0) {
                key(edit, Qt::Key_A, Qt::ControlModifier);
                key(edit, Qt::Key_Delete);
                done = QStringLiteral("Select All, Delete");
            }
            break;
        case 9:
            caret(edit, position(), position());
            m_box->setSelFontSize(random.bounded(2) ? 14 : 9);
            done = QStringLiteral("format of a part");
            break;
        case 10:
            m_box->setRightMargin(m_box->RightMargin() == 0 ? 5000000 : 0);
            done = QStringLiteral("Word Wrap");
            break;
        case 11: {
            // The length drawn next is 0 to 5. Zero makes a pure insertion, and near the end the
            // range asked for can reach past the text.
            const qint32 start = qint32(random.bounded(m_box->textLength() + 1));
            m_box->replaceAsWholeText(start, qint32(random.bounded(6)),
                                      pastes[random.bounded(int(pastes.size()))]);
            done = QStringLiteral("one-step replacement");
            break;
        }
        case 12:
            if (random.bounded(20) == 0) {
                m_box->setText(documentText(edit));
                done = QStringLiteral("Text = Text");
            } else {
                // Checks freshText() by itself; the Text() check after the switch may still follow
                // in the same step.
                QVERIFY2(m_box->freshText() == documentText(edit),
                         qPrintable(QStringLiteral("step %1 (read whole)").arg(stepNumber)));
            }
            break;
        default:
            caret(edit, position());
            key(edit, random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete, Qt::ControlModifier);
            done = QStringLiteral("word deleted");
            break;
        }
        // About one step in three goes unread, so changes pile up: two unread steps in a row come
        // about once in nine.
        if (random.bounded(3) != 0)
            QVERIFY2(m_box->Text() == documentText(edit),
                     qPrintable(QStringLiteral("step %1 (%2)").arg(stepNumber).arg(done)));
    }
}

// A text shown in pieces maps to the document otherwise: a text kept before
// or during it is never mended across the switch.
void tst_KeptText::textInPiecesIsNeverMended()
{
    QPlainTextEdit &edit = *m_box->widget();
    m_box->setText(QStringLiteral("short\r\ntext"));
    QCOMPARE(m_box->Text(), QStringLiteral("short\r\ntext"));
    caret(edit, 2);
    type(edit, QStringLiteral("o"));   // an edit still to mend

    QString giant = QStringLiteral("head\r\n");
    // The loop adds no break, so the middle is one line of about 1.2 million characters.
    while (giant.size() < 1200000)
        giant += QStringLiteral("word ");
    giant += QStringLiteral("\r\ntail");
    m_box->setText(giant);
    QVERIFY(m_box->ReadOnly());
    // Compared with the string that was set and not with documentText(), as the document does not
    // match the text one to one here.
    QCOMPARE(m_box->Text(), giant);
    m_box->replaceAsWholeText(2, 5, QStringLiteral("X\r\nY"));
    // QString::replace counts CR LF as two characters: "ad\r\nw" goes out and "heX\r\nYord" is
    // left. The adapter's start and length must be counted the same way.
    giant.replace(2, 5, QStringLiteral("X\r\nY"));
    QCOMPARE(m_box->Text(), giant);

    m_box->setText(QStringLiteral("one\r\ntwo"));
    QVERIFY(!m_box->ReadOnly());
    caret(edit, 5);
    key(edit, Qt::Key_Return);
    QCOMPARE(m_box->Text(), documentText(edit));
    // The literal is checked as well, since the comparison above would also pass if adapter and
    // document were wrong alike.
    QCOMPARE(m_box->Text(), QStringLiteral("one\r\nt\r\nwo"));
}

// A large text goes into the document in pieces with the document's signals
// held: the text kept once all of it is in must be the whole one, and edits
// after it, on either side of the first piece's end, mend it exactly.
void tst_KeptText::textLoadedInPiecesIsMendedExactly()
{
    QString large;
    for (int line = 0; large.size() < 2500000; ++line)
        large += QStringLiteral("line %1 caf\u00E9 ").arg(line) + surrogates + QStringLiteral("\r\n");
    m_box->setText(large);
    // Proves that the text is big enough to be loaded in pieces; otherwise the rest of the test
    // would check an ordinary load.
    QVERIFY(m_box->loading());
    // Runs the event loop while it waits, which lets the remaining pieces arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->loading(), 60000);
    QPlainTextEdit &edit = *m_box->widget();
    QCOMPARE(m_box->Text(), large);
    // The list is built once, before any edit. Each round adds two positions, so by the last round
    // the document has grown by six and that caret stands nine from the end, not three.
    for (const int position : {10, 70000, end(edit) / 2, end(edit) - 3}) {
        caret(edit, position);
        type(edit, QStringLiteral("x"));
        key(edit, Qt::Key_Return);
        QCOMPARE(m_box->Text(), documentText(edit));
    }
    // Edited while the rest is still on its way: the edit waits for it.
    m_box->setText(large);
    QVERIFY(m_box->loading());
    caret(edit, 5);
    type(edit, QStringLiteral("y"));
    // No event loop has run since the check above, so the load must have been completed within the
    // caret move or the key press.
    QVERIFY(!m_box->loading());
    QCOMPARE(m_box->Text(), documentText(edit));
    // insert() changes the string it is called on, hence the copy. Widget position 5 is also index
    // 5 in the string because no break comes before it.
    QCOMPARE(m_box->Text(), QString(large).insert(5, u'y'));
}

// Provides the main function with a QApplication, which the widgets need.
QTEST_MAIN(tst_KeptText)
#include "tst_KeptText.moc"
