// SPDX-License-Identifier: GPL-3.0-or-later
// A large text written into the editor arrives in pieces: the first screen
// at once, the rest from the event loop. Once in, it must be exactly what
// one whole write gives; while it arrives, whatever needs the rest must
// get it first.

#include "platform/GradualLoad.h"
#include "platform/LinePieces.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// line repeated until the text is long enough for several pieces, then
// ending.
QString large(const QString &line, const QString &ending = QString())
{
    QString text;
    text.reserve(GradualLoad::fromLength + 3 * GradualLoad::pieceLength);
    // The text ends up longer than the loading threshold by more than two pieces, so the load
    // cannot be over after one turn. Whole lines are added, so it passes the limit by less than
    // one line.
    while (text.size() < GradualLoad::fromLength + 2 * GradualLoad::pieceLength + 12345)
        text += line;
    return text + ending;
}

// A line the editor shows in pieces (LinePieces.h): words to past
// piecesFromLength characters, and no line break.
QString giantLine()
{
    QString line;
    line.reserve(piecesFromLength + 64);
    // The comparison includes equality, so the result is longer than piecesFromLength, by 1 to 12
    // characters, as each round adds 12.
    while (line.size() <= piecesFromLength)
        line += QStringLiteral("giant words ");
    return line;
}

// A text large enough to load in pieces with a giant line in it: shorter
// lines before, the giant one, and line repeated after it, then ending.
QString withGiantLine(const QString &line, const QString &ending = QString(), qsizetype before = 100000)
{
    QString text;
    while (text.size() < before)
        text += line;
    // No break separates the giant line from what follows, so the first repetition of line still
    // belongs to it. With before at 0 the loop adds nothing and the giant line opens the text.
    return text + giantLine() + large(line, ending);
}

// What Text reads back: every line break, in whatever spelling, as CR LF.
QString asCrlf(const QString &text)
{
    QString out;
    // Each character gives at most two, so twice the size is enough even for a text of nothing but
    // lone breaks.
    out.reserve(text.size() * 2);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // The CR of a pair is skipped and its LF writes both characters. "a\r\n\rb" becomes
        // "a\r\n\r\nb": the pair counts once, the lone CR once.
        if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
            continue;
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator)
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

// Where the two documents differ in text, lines or formats; empty when
// they do not.
QString difference(const QTextDocument &got, const QTextDocument &want)
{
    // The raw text keeps the paragraph separators between blocks, so it is compared without any
    // conversion of line breaks.
    if (got.toRawText() != want.toRawText())
        return QStringLiteral("text");
    if (got.blockCount() != want.blockCount())
        return QStringLiteral("%1 lines, not %2").arg(got.blockCount()).arg(want.blockCount());
    // Only a is tested for its end. That is enough because the block counts were found equal
    // above, so b ends at the same step.
    for (QTextBlock a = got.begin(), b = want.begin(); a.isValid(); a = a.next(), b = b.next()) {
        if (a.charFormat() != b.charFormat() || a.blockFormat() != b.blockFormat())
            return QStringLiteral("the format of line %1").arg(a.blockNumber());
        auto i = a.begin();
        auto j = b.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            // Positions and lengths count as well as formats: the same look split into other
            // fragments is reported as a difference.
            if (i.fragment().position() != j.fragment().position()
                || i.fragment().length() != j.fragment().length()
                || i.fragment().charFormat() != j.fragment().charFormat())
                return QStringLiteral("a fragment of line %1").arg(a.blockNumber());
        }
        // The loop stops at the shorter line, so a fragment left over on either side means the
        // numbers of fragments differ.
        if (!i.atEnd() || !j.atEnd())
            return QStringLiteral("the fragments of line %1").arg(a.blockNumber());
    }
    return QString();
}

// Has no line break and is not part of the repeated lines, so finding it shows that the end of the
// text has arrived. Its 16 characters also give the offset where the last line starts.
const QString lastLine = QStringLiteral("omega at the end");

// The characters the document held when the watched widget was first
// painted; -1 before that.
class FirstPaint : public QObject
{
public:
    // Only a reference to the document is kept, so the document must outlive this object.
    FirstPaint(QWidget &widget, const QTextDocument &doc) : m_doc(doc)
    {
        widget.installEventFilter(this);
    }
    int characters = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // An event filter runs before the widget handles the event, so the count is taken before
        // anything is drawn. Once it is no longer negative, later paints leave it alone.
        if (event->type() == QEvent::Paint && characters < 0)
            characters = m_doc.characterCount();
        // False passes the event on; the widget still paints itself.
        return false;
    }

private:
    const QTextDocument &m_doc;
};

// The ways a test asks for text that may not have arrived. Length is the exception: it is answered
// while the load goes on.
enum class Reader { Text, Length, Find, SelectAll, CaretPastLoaded, TypedKey, CtrlEnd, PasteKey, FontSize };

} // namespace

// Lets Reader be the type of a test data column. The macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Reader)

class tst_GradualLoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void piecesEndJustAfterALineBreak_data();
    void piecesEndJustAfterALineBreak();
    void theLastLineGoesWithThePieceBefore_data();
    void theLastLineGoesWithThePieceBefore();
    void loadEndsAsOneWholeWrite_data();
    void loadEndsAsOneWholeWrite();
    void loadTakesTheFormatAtTheCaret();
    void piecesLoadEndAsOneWholeWrite_data();
    void piecesLoadEndAsOneWholeWrite();
    void whatNeedsTheRestWaitsForIt_data();
    void whatNeedsTheRestWaitsForIt();
    void aNewTextDropsTheRest_data();
    void aNewTextDropsTheRest();
    void anEditorClosedDuringTheLoadEndsIt_data();
    void anEditorClosedDuringTheLoadEndsIt();
    void theCaretAtTheLoadedEndStaysThere();
    void theFirstScreenIsDrawnBeforeTheRest();
    void anEditorNotDrawnLoadsAllTheSame();

private:
    // Parent of the editor: deleting the window takes the box with it, so m_box is never deleted
    // by itself.
    QWidget *m_window = nullptr;
    RichTextBox *m_box = nullptr;
};

// A new window and editor for each data row, so that no load or undo history carries over. Waiting
// for exposure means the window is on screen before a test starts writing.
void tst_GradualLoad::init()
{
    m_window = new QWidget;
    m_window->resize(400, 300);
    m_box = new RichTextBox(m_window);
    m_box->widget()->setGeometry(0, 0, 400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_GradualLoad::cleanup()
{
    // Null here after the test that closes the window itself, and deleting null does nothing.
    delete m_window;
    m_window = nullptr;
    m_box = nullptr;
}

void tst_GradualLoad::piecesEndJustAfterALineBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("end");
    QTest::newRow("after an LF") << QStringLiteral("ab\ncd\nef") << 0 << 1 << 3;
    // The search starts at index 2, the CR. The end is 4 and not 3, because a cut inside the pair
    // would make two line breaks out of one.
    QTest::newRow("a CR LF pair stays whole") << QStringLiteral("ab\r\ncd") << 0 << 2 << 4;
    QTest::newRow("after a lone CR") << QStringLiteral("ab\rcd") << 0 << 1 << 3;
    QTest::newRow("a CR that ends the text") << QStringLiteral("ab\r") << 0 << 1 << 3;
    QTest::newRow("after a paragraph separator")
        << QStringLiteral("ab") + QChar::ParagraphSeparator + QStringLiteral("cd") << 0 << 1 << 3;
    QTest::newRow("no break: the rest") << QStringLiteral("abcdef") << 0 << 2 << 6;
    QTest::newRow("length past the end") << QStringLiteral("ab\ncd") << 0 << 10 << 5;
    // The end is an offset into the whole text, not counted from the start of the piece: from 2
    // with length 0, the next break is at 3 and the end is 4.
    QTest::newRow("from inside the text") << QStringLiteral("a\nb\nc\n") << 2 << 0 << 4;
    QTest::newRow("a break at the length itself") << QStringLiteral("abc\ndef") << 0 << 3 << 4;
}

void tst_GradualLoad::piecesEndJustAfterALineBreak()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(int, end);
    QCOMPARE(GradualLoad::pieceEnd(text, from, length), qsizetype(end));
}

void tst_GradualLoad::theLastLineGoesWithThePieceBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("end");
    // The first break comes far too early to end the piece. Index firstLength falls among the x
    // characters, so the search goes on to the break that each row puts after them.
    const QString screen = QStringLiteral("a\n") + QString(GradualLoad::firstLength, u'x');
    QTest::newRow("a line after the first piece")
        << screen + QStringLiteral("\nb\nlast") << int(screen.size() + 1);
    // A negative end stands for the size of the text: with just the last line remaining, one piece
    // takes everything.
    QTest::newRow("only the last line after it") << screen + QStringLiteral("\nlast") << -1;
    QTest::newRow("nothing after it") << screen + QStringLiteral("\n") << -1;
}

void tst_GradualLoad::theLastLineGoesWithThePieceBefore()
{
    QFETCH(QString, text);
    QFETCH(int, end);
    QCOMPARE(GradualLoad::firstPieceEnd(text), end < 0 ? text.size() : qsizetype(end));
}

void tst_GradualLoad::loadEndsAsOneWholeWrite_data()
{
    QTest::addColumn<QString>("text");
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog");
    QTest::newRow("CR LF") << large(words + QStringLiteral("\r\n"), lastLine);
    QTest::newRow("LF") << large(words + QStringLiteral("\n"), lastLine);
    QTest::newRow("lone CR") << large(words + QStringLiteral("\r"), lastLine);
    QTest::newRow("mixed breaks and paragraph separators")
        << large(words + QStringLiteral("\r\n\n\r\r\n") + QChar::ParagraphSeparator, lastLine);
    // The text finishes with a break, so the document must have an empty block at its end.
    QTest::newRow("an empty last line") << large(words + QStringLiteral("\r\n"));
    QTest::newRow("empty lines between")
        << large(words + QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("\r\n\r\n"));
    // Lines far past the first screen, which the editor shows wrapped.
    QTest::newRow("a line of 150,000 characters")
        << large(words + QStringLiteral("\r\n"),
                 QString(150000, u'x') + QStringLiteral("\r\n") + lastLine);
    QTest::newRow("non-ASCII")
        << large(QStringLiteral("\u00e4\u00f6\u00fc \u00df \u20ac\u00a0caf\u00e9\r\n"), lastLine);
    QTest::newRow("surrogate pairs")
        << large(QStringLiteral("\U0001F600 \U0001D11E clef\r\n"), QStringLiteral("\U0001F600"));
}

void tst_GradualLoad::loadEndsAsOneWholeWrite()
{
    QFETCH(QString, text);
    // The yardstick: a plain editor given the same text in one call. The loaded document must
    // match it in text, lines, formats and undo state.
    QPlainTextEdit whole;
    whole.setPlainText(text);
    const QString expected = asCrlf(text);
    const QTextDocument *doc = m_box->widget()->document();

    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setText(text);
    // Change comes once, inside setText, while the rest is still waiting. It is counted again
    // after the load, since later pieces must not announce themselves as edits.
    QCOMPARE(changes.size(), 1);
    QVERIFY(m_box->loading());
    QVERIFY(doc->characterCount() < whole.document()->characterCount());
    // The length is already that of the whole text, with line breaks counted as CR LF, although
    // the document holds just a part.
    QCOMPARE(m_box->textLength(), qint32(expected.size()));
    QCOMPARE(m_box->SelStart(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->loading(), 60000);

    QCOMPARE(changes.size(), 1);
    QCOMPARE(difference(*doc, *whole.document()), QString());
    QCOMPARE(m_box->Text(), expected);
    QCOMPARE(m_box->textLength(), qint32(expected.size()));
    QCOMPARE(m_box->SelStart(), 0);
    QCOMPARE(m_box->SelLength(), 0);
    QVERIFY(doc->isUndoRedoEnabled());
    QCOMPARE(doc->isUndoAvailable(), whole.document()->isUndoAvailable());
    QCOMPARE(doc->isModified(), whole.document()->isModified());

    // An edit, then the text written to itself: a text that reads as one
    // whole write keeps its history, and one undo takes the edit back.
    m_box->setSelText(QStringLiteral("x"));
    m_box->setText(m_box->Text());
    m_box->widget()->undo();
    QCOMPARE(m_box->Text(), expected);
    // One undo took back the edit and left nothing further to undo, so the pieces added no steps
    // of their own.
    QVERIFY(!doc->isUndoAvailable());
}

void tst_GradualLoad::loadTakesTheFormatAtTheCaret()
{
    // A size written at the caret is the format a whole write gives every
    // character, the pieces' as well.
    const QString text = large(QStringLiteral("sized\r\nlines\r\n"), lastLine);
    QPlainTextEdit whole;
    whole.setPlainText(QStringLiteral("ab"));
    QTextCharFormat sized;
    sized.setFontPointSize(21);
    // The size is set with no selection, so it goes to the caret's format, which the following
    // setPlainText gives to the new text.
    whole.mergeCurrentCharFormat(sized);
    whole.setPlainText(text);
    m_box->setText(QStringLiteral("ab"));
    m_box->setSelStart(1);
    m_box->setSelFontSize(21);
    m_box->setText(text);
    QVERIFY(m_box->loading());
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->loading(), 60000);
    QCOMPARE(difference(*m_box->widget()->document(), *whole.document()), QString());
    // One character before the end, within the last line, which came with a later piece and not
    // with the first.
    m_box->setSelStart(qint32(text.size()) - 1);
    QCOMPARE(m_box->SelFontSize(), std::optional<double>(21));
}

// A text with a line of millions of characters, shown in pieces, arrives as
// the same pieces, the continuations with them, and reads back exactly.
void tst_GradualLoad::piecesLoadEndAsOneWholeWrite_data()
{
    QTest::addColumn<QString>("text");
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog");
    QTest::newRow("CR LF") << withGiantLine(words + QStringLiteral("\r\n"), lastLine);
    QTest::newRow("LF") << withGiantLine(words + QStringLiteral("\n"), lastLine);
    QTest::newRow("lone CR") << withGiantLine(words + QStringLiteral("\r"), lastLine);
    QTest::newRow("mixed breaks and paragraph separators")
        << withGiantLine(words + QStringLiteral("\r\n\n\r\r\n") + QChar::ParagraphSeparator, lastLine);
    QTest::newRow("the giant line first") << withGiantLine(words + QStringLiteral("\r\n"), lastLine, 0);
    QTest::newRow("the giant line last, no break after it")
        << QString(words + QStringLiteral("\r\n")).repeated(30000) + giantLine() + giantLine();
    QTest::newRow("two giant lines, an empty line between")
        << withGiantLine(words + QStringLiteral("\r\n"),
                         QStringLiteral("\r\n\r\n") + giantLine() + QStringLiteral("\r\n"));
}

void tst_GradualLoad::piecesLoadEndAsOneWholeWrite()
{
    QFETCH(QString, text);
    std::vector<int> continuations;
    QPlainTextEdit whole;
    // The cut text is what the editor shows. The call also fills continuations with the numbers of
    // the blocks that carry on the line before them.
    whole.setPlainText(cutIntoPieces(text, continuations));
    const QString expected = asCrlf(text);
    const qint32 length = qint32(expected.size());
    const QTextDocument *doc = m_box->widget()->document();

    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setText(text);
    QCOMPARE(changes.size(), 1);
    QVERIFY(m_box->loading());
    // Read-only from the start and still so after the load: a text shown in pieces does not take
    // edits.
    QVERIFY(m_box->ReadOnly());
    QVERIFY(doc->characterCount() < whole.document()->characterCount() / 4);

    // While it arrives: the length is the whole text's, and the part in
    // reads as the same part of the text, across the ends of its pieces.
    const QDeadlineTimer deadline(60000);
    int looks = 0;
    while (m_box->loading() && !deadline.hasExpired()) {
        QCOMPARE(m_box->textLength(), length);
        QTextCursor end(m_box->widget()->document());
        end.movePosition(QTextCursor::End);
        m_box->widget()->setTextCursor(end);
        // With the caret at the end of what has arrived, SelStart gives the loaded length in the
        // coordinates of the whole text.
        const qint32 loaded = m_box->SelStart();
        QVERIFY(loaded > 30 && loaded < length);
        // Takes 25 characters from 30 before the loaded end, so the selection stops 5 short of it.
        // With 1000 loaded, that is 970 to 995.
        m_box->setSelStart(loaded - 30);
        m_box->setSelLength(25);
        QCOMPARE(m_box->SelText(), expected.mid(loaded - 30, 25));
        m_box->setSelStart(0);
        // Looking at the loaded part must not fetch the rest, or the loop would see one stage
        // only.
        QVERIFY(m_box->loading());
        ++looks;
        // Gives the event loop a turn, in which the next piece can go in.
        QCoreApplication::processEvents();
    }
    QVERIFY(!m_box->loading());
    // More than one look proves that the text was seen at several stages and did not arrive in a
    // single step.
    QVERIFY(looks > 1);

    QCOMPARE(changes.size(), 1);
    QCOMPARE(difference(*doc, *whole.document()), QString());
    QVERIFY(m_box->ReadOnly());
    QCOMPARE(m_box->Text(), expected);
    QCOMPARE(m_box->textLength(), length);
    for (int block = 0; block < doc->blockCount(); ++block) {
        // binary_search needs the numbers in ascending order. Both answers are checked: blocks
        // that continue a line and blocks that start one.
        QCOMPARE(m_box->continuesLine(block),
                 std::binary_search(continuations.begin(), continuations.end(), block));
    }
    QCOMPARE(m_box->SelStart(), 0);
    QVERIFY(doc->isUndoRedoEnabled());
    QCOMPARE(doc->isUndoAvailable(), whole.document()->isUndoAvailable());
    QCOMPARE(doc->isModified(), whole.document()->isModified());
}

void tst_GradualLoad::whatNeedsTheRestWaitsForIt_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<bool>("pieces");
    for (const bool pieces : {false, true}) {
        const char *const shown = pieces ? ", shown in pieces" : "";
        QTest::addRow("Text%s", shown) << Reader::Text << pieces;
        QTest::addRow("its length%s", shown) << Reader::Length << pieces;
        QTest::addRow("Find%s", shown) << Reader::Find << pieces;
        QTest::addRow("select all%s", shown) << Reader::SelectAll << pieces;
        QTest::addRow("the caret past the loaded part%s", shown) << Reader::CaretPastLoaded << pieces;
        QTest::addRow("a typed key%s", shown) << Reader::TypedKey << pieces;
        QTest::addRow("Ctrl+End%s", shown) << Reader::CtrlEnd << pieces;
        QTest::addRow("the paste key%s", shown) << Reader::PasteKey << pieces;
        QTest::addRow("a size over the whole text%s", shown) << Reader::FontSize << pieces;
    }
}

// Each case starts in the middle of a load and does one thing that reaches past the loaded part.
// The shared checks at the end then demand that the load is over, which the action itself must
// have brought about, since no case waits for it.
void tst_GradualLoad::whatNeedsTheRestWaitsForIt()
{
    QFETCH(Reader, reader);
    QFETCH(bool, pieces);
    const QString line = QStringLiteral("lorem ipsum dolor sit amet\r\n");
    const QString ending = QStringLiteral("\r\n") + lastLine;
    const QString text = pieces ? withGiantLine(line, ending) : large(line, ending);
    // The lines here end in CR LF already, so the size of text is also the length the editor
    // reports, with no conversion.
    const qint32 length = qint32(text.size());
    const qint32 lastAt = length - qint32(lastLine.size());
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    m_box->SetFocus();
    QTRY_VERIFY(m_box->widget()->hasFocus());
    // Set up before setText, so the write itself counts as the first Change and a typed key as the
    // second.
    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setText(text);
    QVERIFY(m_box->loading());
    QCOMPARE(m_box->ReadOnly(), pieces);

    switch (reader) {
    case Reader::Text:
        QCOMPARE(m_box->Text(), text);
        break;
    case Reader::Length:
        // Known without the rest.
        QCOMPARE(m_box->textLength(), length);
        QVERIFY(m_box->loading());
        // Leaves before the shared checks, which would fail here because the load is rightly still
        // going on.
        return;
    case Reader::Find:
        QCOMPARE(m_box->Find(lastLine, 0, RichTextBox::MatchCase), lastAt);
        break;
    case Reader::SelectAll:
        m_box->setSelStart(0);
        // The selection is made from the known length, before the rest is in; setting it has to
        // bring in the remaining text.
        m_box->setSelLength(m_box->textLength());
        QCOMPARE(m_box->SelLength(), length);
        QCOMPARE(m_box->SelText(), text);
        break;
    case Reader::CaretPastLoaded:
        m_box->setSelStart(lastAt);
        QCOMPARE(m_box->SelStart(), lastAt);
        m_box->setSelLength(4);
        QCOMPARE(m_box->SelText(), QStringLiteral("omeg"));
        break;
    case Reader::TypedKey:
        // The caret is still at 0, so an accepted key puts "z" in front of the text.
        QTest::keyClick(m_box->widget(), Qt::Key_Z);
        if (pieces) {
            // Refused, once the rest is in.
            QCOMPARE(m_box->Text(), text);
            QCOMPARE(changes.size(), 1);
            break;
        }
        QCOMPARE(m_box->Text(), QLatin1Char('z') + text);
        QCOMPARE(changes.size(), 2);
        // The history is that of one whole write and the key.
        m_box->widget()->undo();
        QCOMPARE(m_box->Text(), text);
        QVERIFY(!m_box->widget()->document()->isUndoAvailable());
        break;
    case Reader::CtrlEnd:
        QTest::keyClick(m_box->widget(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_box->SelStart(), length);
        break;
    case Reader::PasteKey:
        // Position 2 lies in the loaded part, yet the paste must still find the whole text in
        // place. Ordinary text becomes "lo" + "pasted" + "rem ipsum..."; a text in pieces stays as
        // it was.
        m_box->setSelStart(2);
        QTest::keyClick(m_box->widget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_box->Text(), pieces ? text : text.left(2) + QStringLiteral("pasted") + text.mid(2));
        break;
    case Reader::FontSize:
        m_box->setSelStart(0);
        m_box->setSelLength(length);
        m_box->setSelFontSize(17);
        QCOMPARE(m_box->SelFontSize(), std::optional<double>(17));
        // Asks again at the last line alone, which had not arrived when the size was applied.
        m_box->setSelStart(lastAt);
        QCOMPARE(m_box->SelFontSize(), std::optional<double>(17));
        break;
    }
    QVERIFY(!m_box->loading());
    // The length is known ahead of the text, so it is compared once more with what Text really
    // returns.
    QCOMPARE(m_box->textLength(), qint32(m_box->Text().size()));
}

void tst_GradualLoad::aNewTextDropsTheRest_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("nextInPieces");
    const QString ordinary = large(QStringLiteral("first\r\n"));
    const QString inPieces = withGiantLine(QStringLiteral("first\r\n"));
    QTest::newRow("a short text") << ordinary << QStringLiteral("short\r\ntext") << false;
    QTest::newRow("nothing (New)") << ordinary << QString() << false;
    QTest::newRow("another large text") << ordinary << large(QStringLiteral("second\r\n")) << false;
    QTest::newRow("from pieces, a short text") << inPieces << QStringLiteral("short\r\ntext") << false;
    QTest::newRow("from pieces, a large text") << inPieces << large(QStringLiteral("second\r\n")) << false;
    // The giant line comes first, so the new load begins with pieces just where the old one had
    // ordinary lines.
    QTest::newRow("from pieces, other pieces")
        << inPieces << withGiantLine(QStringLiteral("second\r\n"), QString(), 0) << true;
    QTest::newRow("a large text, then pieces")
        << ordinary << withGiantLine(QStringLiteral("second\r\n")) << true;
}

void tst_GradualLoad::aNewTextDropsTheRest()
{
    QFETCH(QString, first);
    QFETCH(QString, next);
    QFETCH(bool, nextInPieces);
    m_box->setText(first);
    QVERIFY(m_box->loading());
    // Created after the first write, so it counts the second alone.
    QSignalSpy changes(m_box, &RichTextBox::Change);
    m_box->setText(next);
    QCOMPARE(changes.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->loading(), 60000);
    // Whatever timer the first load left must not add to the second.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    // The texts here use CR LF throughout, so Text must return next unchanged, with nothing of
    // first in front or behind.
    QCOMPARE(m_box->Text(), next);
    QCOMPARE(m_box->textLength(), qint32(next.size()));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(m_box->ReadOnly(), nextInPieces);
    // Its history works as after any whole write.
    QTextDocument *doc = m_box->widget()->document();
    QVERIFY(doc->isUndoRedoEnabled());
    QVERIFY(!doc->isUndoAvailable());
    std::vector<int> continuations;
    if (nextInPieces) {
        QCOMPARE(doc->toRawText(), cutIntoPieces(next, continuations));
        for (int block = 0; block < doc->blockCount(); ++block) {
            QCOMPARE(m_box->continuesLine(block),
                     std::binary_search(continuations.begin(), continuations.end(), block));
        }
        return;
    }
    // Marks of continued lines from the earlier text must be gone. After the empty text there is
    // no block 1, and the answer must still be false.
    QVERIFY(!m_box->continuesLine(1));
    m_box->setSelText(QStringLiteral("y"));
    m_box->widget()->undo();
    QCOMPARE(m_box->Text(), next);
}

void tst_GradualLoad::anEditorClosedDuringTheLoadEndsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ordinary lines") << large(QStringLiteral("closing\r\n"));
    QTest::newRow("shown in pieces") << withGiantLine(QStringLiteral("closing\r\n"));
}

void tst_GradualLoad::anEditorClosedDuringTheLoadEndsIt()
{
    QFETCH(QString, text);
    m_box->setText(text);
    QVERIFY(m_box->loading());
    delete m_window;
    // Cleared at once, because cleanup() deletes m_window again after the test.
    m_window = nullptr;
    m_box = nullptr;
    // The pieces' timer went with the editor: nothing runs on a deleted one.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
}

void tst_GradualLoad::theCaretAtTheLoadedEndStaysThere()
{
    const QString text = large(QStringLiteral("caret\r\n"));
    m_box->setText(text);
    QVERIFY(m_box->loading());
    // The end of the first piece, a line start in the whole text too.
    QTextCursor end(m_box->widget()->document());
    // A text cursor standing where text is inserted moves behind it by default, so a caret here
    // would be carried along by the next piece unless the load holds it in place.
    end.movePosition(QTextCursor::End);
    m_box->widget()->setTextCursor(end);
    const qint32 at = m_box->SelStart();
    // Rules out a caret at the start of the text, where staying put would prove nothing.
    QVERIFY(at > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->loading(), 60000);
    QCOMPARE(m_box->SelStart(), at);
    QCOMPARE(m_box->SelLength(), 0);
}

void tst_GradualLoad::theFirstScreenIsDrawnBeforeTheRest()
{
    // A piece holds the event loop for tens of milliseconds: the screen the
    // first one fills is drawn before the next goes in, also in a window
    // just shown, which its first paint reaches only after the server.
    QWidget window;
    // The window from init() is already exposed, so this test makes its own, to catch the very
    // first paint.
    window.resize(400, 300);
    RichTextBox box(&window);
    box.widget()->setGeometry(0, 0, 400, 300);
    const QTextDocument *doc = box.widget()->document();
    // The viewport is the widget on which the text is drawn. The filter goes in before show(), so
    // that no paint is missed.
    FirstPaint painted(*box.widget()->viewport(), *doc);
    window.show();
    box.setText(large(QStringLiteral("drawn first\r\n")));
    QVERIFY(box.loading());
    // No events have run since setText, so this is the size of the first piece. A larger count at
    // the first paint would mean that another piece went in before the screen was drawn.
    const int first = doc->characterCount();
    QTRY_VERIFY(painted.characters >= 0);
    QCOMPARE(painted.characters, first);
    QTRY_VERIFY_WITH_TIMEOUT(!box.loading(), 60000);
}

void tst_GradualLoad::anEditorNotDrawnLoadsAllTheSame()
{
    // A window under others or minimized is not drawn: the pieces go on
    // without waiting for a paint.
    const QString text = large(QStringLiteral("undrawn\r\n"));
    // With updates off the viewport gets no paint events, so a load that waited for one without
    // limit would run into the timeout below.
    m_box->widget()->viewport()->setUpdatesEnabled(false);
    m_box->setText(text);
    QVERIFY(m_box->loading());
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->loading(), 60000);
    QCOMPARE(m_box->Text(), text);
}

QTEST_MAIN(tst_GradualLoad)
#include "tst_GradualLoad.moc"
