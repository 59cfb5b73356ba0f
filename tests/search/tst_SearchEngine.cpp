// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchEngine.h"

#include "platform/RichTextBox.h"
#include "platform/Services.h"
#include "platform/TextMatch.h"
#include "search/ReplaceAll.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Shows line breaks in failure messages.
QString shown(QString text)
{
    // The parameter is a copy, so the caller's text keeps its breaks. A text of several lines then
    // fits on one line of a failure message.
    return text.replace(QLatin1String("\r\n"), QLatin1String("|"));
}

// Text and selection together, so that one comparison catches a change in any of them. Positions
// count a line break as two characters: in "a\r\nb" the b is at 3.
struct State
{
    QString text;
    qint32 selStart;
    qint32 selLength;
    bool operator==(const State &) const = default;
};

QString describe(const State &s)
{
    // Gives, for example, "a|b" sel 1+2 for a selection that starts at 1 and is 2 long.
    return QStringLiteral("\"%1\" sel %2+%3").arg(shown(s.text)).arg(s.selStart).arg(s.selLength);
}

char *toString(const State &s)
{
    // QCOMPARE picks up this overload to print both values when they differ. It frees the result
    // with delete[], so it needs a copy from qstrdup() and not a pointer into a temporary.
    return qstrdup(qPrintable(describe(s)));
}

} // namespace

// Every case runs on txtWrap (word wrap on) and on txtNoWrap (off): the
// engine must pick the visible editor and leave the other alone.
class tst_SearchEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findSelectsTheNextOccurrence_data();
    void findSelectsTheNextOccurrence();
    void repeatedReplaceWalksCatAndcat();
    void replaceLeavesTextAndSelection_data();
    void replaceLeavesTextAndSelection();
    void replaceAllDoesWhatTheLoopDoes();
    void replaceAllIsOneUndoStep();
    void replaceAllShowsTheBusyPointer();
    void badSearchTextsFindNothing();
    void replaceAllThatWouldGrowTooLargeChangesNothing();

private:
    // The wrap flag is filled in here, so a test using this must declare it as its first column;
    // fill adds the rest in the order of their addColumn() calls.
    void addBothEditors(const char *name, std::function<void(QTestData &)> fill);
    void use(bool wrap);
    State state() const;
    void setState(const State &s);
    // A second, simpler way to do Replace All, written here so that the engine's result can be
    // compared with something independent of it.
    State loopReplaceAll(const QString &findText, const QString &replaceText, int options);

    // These are plain owning pointers: init() creates the objects and cleanup() deletes them.
    // m_box and m_hidden own nothing and just name the two editors by their present role.
    QWidget *m_window = nullptr;
    RichTextBox *m_wrap = nullptr;
    RichTextBox *m_noWrap = nullptr;
    RichTextBox *m_box = nullptr;      // the visible one
    RichTextBox *m_hidden = nullptr;
    SearchEngine *m_engine = nullptr;
};

void tst_SearchEngine::init()
{
    m_window = new QWidget;
    m_window->resize(400, 300);
    m_wrap = new RichTextBox(m_window);
    // The right margin is what sets the editors apart: 0 for the wrapping one and a very large
    // value for the other, whose lines then don't wrap.
    m_wrap->setRightMargin(0);
    m_noWrap = new RichTextBox(m_window);
    m_noWrap->setRightMargin(5000000);
    m_engine = new SearchEngine(*m_wrap, *m_noWrap);
    // Tests that never call use() themselves, such as the one for the busy pointer, run on the
    // wrapping editor.
    use(true);
}

void tst_SearchEngine::cleanup()
{
    // The engine goes before the editors it was given, and the editors before the window they were
    // built on.
    delete m_engine;
    delete m_wrap;
    delete m_noWrap;
    delete m_window;
}

// Visibility and pointers have to change together. The engine goes by which editor is visible, so
// with only one of the two changed a test would watch the editor the engine leaves alone.
void tst_SearchEngine::use(bool wrap)
{
    m_wrap->setVisible(wrap);
    m_noWrap->setVisible(!wrap);
    m_box = wrap ? m_wrap : m_noWrap;
    m_hidden = wrap ? m_noWrap : m_wrap;
}

State tst_SearchEngine::state() const
{
    return {m_box->Text(), m_box->SelStart(), m_box->SelLength()};
}

void tst_SearchEngine::setState(const State &s)
{
    // The order matters: the start is a position in the new text, and the length counts from that
    // start.
    m_box->setText(s.text);
    m_box->setSelStart(s.selStart);
    m_box->setSelLength(s.selLength);
}

void tst_SearchEngine::addBothEditors(const char *name, std::function<void(QTestData &)> fill)
{
    // addRow() formats the name, so "match case" becomes the rows "match case, wrap" and "match
    // case, no wrap".
    fill(QTest::addRow("%s, wrap", name) << true);
    fill(QTest::addRow("%s, no wrap", name) << false);
}

// The loop as the dialog would run it over the editor, one CallFind and one
// SelText at a time, stopping once it has come back round to where it
// began: the reference for the one-pass Replace All.
State tst_SearchEngine::loopReplaceAll(const QString &findText, const QString &replaceText,
                                       int options)
{
    // The point where the round ends: the end of the selection, since this is where searching
    // begins. An occurrence that is selected at the start is therefore replaced last.
    qint32 startPoint = m_box->SelStart() + m_box->SelLength();
    bool wrapped = false;
    for (;;) {
        qint32 at = m_box->Find(findText, m_box->SelStart() + m_box->SelLength(), options);
        if (at == -1) {
            // The first miss sends the search back to the top; a miss after that means the round
            // is complete.
            if (wrapped)
                break;
            wrapped = true;
            at = m_box->Find(findText, 0, options);
            if (at == -1)
                break;
        }
        // Without this the loop would never end when the replacement contains the search text, as
        // "cats" does "cat", or when a word in another case is found again and again.
        if (wrapped && at >= startPoint)
            break;
        m_box->setSelStart(at);
        m_box->setSelLength(qint32(findText.size()));
        // Find() may return "Cat" for "cat", but only an exact match is replaced. The other stays
        // selected, and the next search starts behind it.
        if (m_box->SelText() == findText) {
            // The length is measured before and after instead of using the size of the
            // replacement, because the editor may store more than it is given: a lone LF becomes
            // CR LF.
            const qint32 before = m_box->textLength();
            m_box->setSelText(replaceText);
            if (wrapped)
                startPoint += m_box->textLength() - before;
        }
    }
    return state();
}

void tst_SearchEngine::findSelectsTheNextOccurrence_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("newStart");

    const QString cats = QStringLiteral("Cat and cat\r\nscat");   // Cat 0, cat 8, scat 13
    // A row gives the selection before and the place expected after. Where nothing is found that
    // place is the old start, since the selection has to stay.
    const auto row = [&](const char *name, const QString &text, int start, int length,
                         const char *what, int options, bool found, int newStart) {
        addBothEditors(name, [=](QTestData &d) {
            d << text << start << length << QString::fromUtf8(what) << options << found << newStart;
        });
    };
    row("caret at the end, one earlier", cats, 17, 0, "and", 0, true, 4);
    row("only occurrence selected", cats, 4, 3, "and", 0, true, 4);
    row("absent text", cats, 5, 2, "dog", 0, false, 5);
    // The caret is within the word at 8, so the search starts at 9 and misses it. The next hit is
    // the "cat" inside "scat", at 14.
    row("caret inside, next one after", cats, 9, 0, "cat", 4, true, 14);
    row("caret inside the last, wraps to the first", cats, 15, 0, "cat", 4, true, 8);
    row("caret inside the only one", cats, 5, 0, "and", 0, true, 4);
    row("any case finds Cat", cats, 0, 0, "cat", 0, true, 0);
    row("match case skips Cat", cats, 0, 0, "cat", 4, true, 8);
    // From 9, the "cat" at 14 has an s before it and is no whole word. The search wraps and takes
    // "Cat" at 0, as case is ignored.
    row("whole word skips scat", cats, 9, 0, "cat", 2, true, 0);
    row("from the selection's end", cats, 0, 3, "cat", 0, true, 8);
    // The text found runs from 8 to 14: three letters, two characters for the break and two more
    // letters.
    row("across a line break", cats, 0, 0, "cat\r\nsc", 0, true, 8);
    row("empty text", cats, 3, 0, "", 0, false, 3);
    row("empty document", QString(), 0, 0, "cat", 0, false, 0);
}

void tst_SearchEngine::findSelectsTheNextOccurrence()
{
    QFETCH(bool, wrap);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(int, options);
    QFETCH(bool, found);
    QFETCH(int, newStart);

    use(wrap);
    setState({text, selStart, selLength});
    QCOMPARE(m_engine->CallFind(what, qint16(options)), found);
    QCOMPARE(m_box->SelStart(), newStart);
    // A hit selects as many characters as were searched for, while a miss keeps the old length.
    QCOMPARE(m_box->SelLength(), found ? int(what.size()) : selLength);
    if (found)
        QCOMPARE(m_box->SelText().compare(what, Qt::CaseInsensitive), 0);
    QCOMPARE(m_box->Text(), text);
    // The other editor was never given a text, so anything in it would mean that the engine had
    // used the wrong one.
    QCOMPARE(m_hidden->Text(), QString());
}

void tst_SearchEngine::repeatedReplaceWalksCatAndcat()
{
    for (const bool wrap : {true, false}) {
        use(wrap);
        setState({QStringLiteral("Cat sat. The cat"), 0, 0});
        const QString cat = QStringLiteral("cat");
        const QString dog = QStringLiteral("dog");
        // Find Next selects Cat; Replace leaves it and selects cat; the next
        // Replace takes cat, and nothing equal is left.
        QVERIFY(m_engine->CallFind(cat, 0));
        QCOMPARE(state(), (State{QStringLiteral("Cat sat. The cat"), 0, 3}));
        // The return value tells whether the search afterwards found something, not whether
        // anything was replaced. This call returns true and leaves the text as it was.
        QVERIFY(m_engine->CallReplace(cat, dog, 0, false));
        QCOMPARE(state(), (State{QStringLiteral("Cat sat. The cat"), 13, 3}));
        QVERIFY(m_engine->CallReplace(cat, dog, 0, false));
        QCOMPARE(state(), (State{QStringLiteral("Cat sat. The dog"), 0, 3}));
        // "Cat" is selected but not equal to "cat", so it stays, and the search wraps round to the
        // very same word. With case ignored this would repeat for ever, each time returning true.
        QVERIFY(m_engine->CallReplace(cat, dog, 0, false));
        QCOMPARE(state(), (State{QStringLiteral("Cat sat. The dog"), 0, 3}));
    }
}

void tst_SearchEngine::replaceLeavesTextAndSelection_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newLength");

    bool all = false;
    // The lambda holds all by reference, so setting it to true further down turns the later rows
    // into Replace All rows. The inner lambda copies the value it has when the row is added.
    const auto row = [&](const char *name, const char *text, int start, int length,
                         const char *what, const char *with, int options, bool result,
                         const char *after, int newStart, int newLength) {
        // Kept in a variable of its own because addBothEditors() gets a bare pointer to its
        // characters, which must stay valid through the call.
        const QByteArray tag = (all ? "Replace All: " : "Replace: ") + QByteArray(name);
        addBothEditors(tag.constData(), [=](QTestData &d) {
            d << all << QString::fromUtf8(text) << start << length << QString::fromUtf8(what)
              << QString::fromUtf8(with) << options << result << QString::fromUtf8(after)
              << newStart << newLength;
        });
    };
    // Replace: the result is that of the search after it.
    row("nothing selected only moves", "a cat, a cat", 0, 0, "cat", "dog", 0, true,
        "a cat, a cat", 2, 3);
    // Replacing leaves the caret at 5, behind "dog", and the search from there selects the "cat"
    // at 9.
    row("selected occurrence replaced, next selected", "a cat, a cat", 2, 3, "cat", "dog", 0,
        true, "a dog, a cat", 9, 3);
    row("other case is not replaced", "a Cat, a cat", 2, 3, "cat", "dog", 0, true,
        "a Cat, a cat", 9, 3);
    row("empty replacement deletes", "a cat, a cat", 2, 3, "cat", "", 0, true, "a , a cat", 6, 3);
    // One word is replaced and still the result is false, as the search after it finds nothing.
    // The caret stays behind the new word, at 5.
    row("last occurrence: replaced, then nothing left", "a cat.", 2, 3, "cat", "dog", 0, false,
        "a dog.", 5, 0);
    // The search goes on from 4, behind "cats", finds nothing there and wraps to the "cat" within
    // the new word.
    row("the replacement holds the text", "cat", 0, 3, "cat", "cats", 0, true, "cats", 0, 3);
    row("over a line break", "end.\r\nthe end", 2, 6, "d.\r\nth", "d. Th", 0, false,
        "end. The end", 7, 0);
    row("empty search text replaces nothing", "abc", 1, 0, "", "X", 0, false, "abc", 1, 0);
    row("the whole document emptied", "word", 0, 4, "word", "", 0, false, "", 0, 0);

    // Replace All, always true. It ends after one round, leaving the caret
    // after the last replacement or the last occurrence that stayed selected.
    all = true;
    // From the middle: the last one replaced is the one just before the
    // starting point, so the caret ends after it.
    row("from the middle", "cat cat cat cat", 6, 0, "cat", "dog", 0, true, "dog dog dog dog", 7, 0);
    row("nothing to replace", "a dog", 1, 2, "cat", "x", 0, true, "a dog", 1, 2);
    // "Cat" at 0 and "CAT" at 8 are passed over and the "cat" between them replaced. Coming round
    // to 0 meets the starting point, so "CAT" remains selected.
    row("other case stays, the loop ends", "Cat cat CAT", 0, 0, "cat", "dog", 0, true,
        "Cat dog CAT", 8, 3);
    row("only other case", "Cat", 0, 0, "cat", "dog", 0, true, "Cat", 0, 3);
    row("replacement equals the text", "cat cat", 2, 0, "cat", "cat", 0, true, "cat cat", 3, 0);
    row("replacement holds the text", "cat, cat", 0, 0, "cat", "cats", 0, true, "cats, cats", 10, 0);
    row("replacement holds it, from the middle", "cat cat", 4, 0, "cat", "concat", 0, true,
        "concat concat", 6, 0);
    // From 1, the second and third letters are doubled first, then the one at 0. This moves the
    // starting point from 1 to 2, where the next hit ends the round with the caret at 2.
    row("replacement doubles it", "aaa", 1, 0, "a", "aa", 0, true, "aaaaaa", 2, 0);
    row("replacement forms one with what follows", "ab ab", 0, 0, "ab", "a", 0, true, "a a", 3, 0);
    row("empty replacement", "a cat, a cat.", 0, 0, "cat", "", 0, true, "a , a .", 6, 0);
    row("the whole document emptied", "word word", 0, 0, "word", "", 0, true, " ", 1, 0);
    row("only the document", "word", 2, 0, "word", "", 0, true, "", 0, 0);
    row("whole words", "cat scat cat", 0, 0, "cat", "dog", 2, true, "dog scat dog", 12, 0);
    row("match case", "Cat cat", 0, 0, "cat", "dog", 4, true, "Cat dog", 7, 0);
    row("line breaks", "end.\r\nthe end.\r\nthe", 0, 0, "end.\r\nthe", "end. The", 0, true,
        "end. The end. The", 17, 0);
    row("every line break", "a\r\nb\r\n\r\nc", 0, 0, "\r\n", " ", 0, true, "a b  c", 5, 0);
    // The LF is stored as CR LF, so the caret lands at 3 and not at 2.
    row("line breaks into the replacement", "a,b", 0, 0, ",", "\n", 0, true, "a\r\nb", 3, 0);
    // The starting point is inside the word. The search from 2 misses it, but its first letter, at
    // 1, is before that point, so it is replaced after the wrap.
    row("occurrence across the starting point", "xcatx", 2, 0, "cat", "dog", 0, true, "xdogx", 4, 0);
    row("the selected occurrence", "a cat, a cat", 2, 3, "cat", "dog", 0, true, "a dog, a dog", 5, 0);
    row("empty search text", "abc", 1, 1, "", "X", 0, true, "abc", 1, 1);
}

void tst_SearchEngine::replaceLeavesTextAndSelection()
{
    QFETCH(bool, wrap);
    QFETCH(bool, all);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(int, options);
    QFETCH(bool, result);
    QFETCH(QString, after);
    QFETCH(int, newStart);
    QFETCH(int, newLength);

    use(wrap);
    setState({text, selStart, selLength});
    QCOMPARE(m_engine->CallReplace(what, with, qint16(options), all), result);
    const State expected{after, newStart, newLength};
    QCOMPARE(state(), expected);
    QCOMPARE(m_hidden->Text(), QString());
    // Runs the same case through the reference loop, from the same state. A wrong expectation in
    // the table then shows up as well, and not just a wrong engine.
    if (all && !what.isEmpty()) {
        setState({text, selStart, selLength});
        QCOMPARE(loopReplaceAll(what, with, options), expected);
    }
}

// Random texts, search texts, replacements and starting points: the one
// pass must leave the text and the selection as the loop leaves them.
void tst_SearchEngine::replaceAllDoesWhatTheLoopDoes()
{
    // The pieces are few and short on purpose, so that hits, neighbouring hits, words in the other
    // case and double line breaks turn up often.
    static const char *const pieces[] = {"a", "A", "b", " ", ".", "\r\n", "ab", "\r\n\r\n"};
    static const char *const replacements[] = {"", "a", "A", "aa", "ba", "x", " ", "\r\n", "\n",
                                               ".", "a\r\n"};
    // The seed is fixed, so each run goes through the same 600 cases and a failure can be
    // repeated.
    QRandomGenerator random(11);
    int changed = 0;
    for (int round = 0; round < 600; ++round) {
        use(round % 2 == 0);
        QString text;
        const int count = random.bounded(0, 30);
        for (int i = 0; i < count; ++i)
            text += QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
        QString what = QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
        if (random.bounded(3) == 0)
            what += QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
        QString with = QLatin1String(replacements[random.bounded(int(std::size(replacements)))]);
        // In about a quarter of the rounds the replacement is the search text itself or begins
        // with it, the cases in which replaced text could be found again.
        if (random.bounded(4) == 0)
            with = random.bounded(2) ? what : what + with;
        // Gives 0, 2, 4 or 6, which are all combinations of whole words and match case.
        const int options = 2 * random.bounded(4);
        // bounded() leaves out its upper limit, so the + 1 allows a caret at the very end, and
        // makes an empty text possible. In the same way the length can reach the end of the text
        // but not go past it.
        const int start = random.bounded(int(text.size()) + 1);
        const int length = random.bounded(int(text.size()) - start + 1);

        setState({text, start, length});
        // Read back from the editor and used again for the second run, so the loop and the engine
        // start from precisely the same state.
        const State initial = state();
        const State loop = loopReplaceAll(what, with, options);
        changed += loop.text != initial.text;
        setState(initial);
        QVERIFY(m_engine->CallReplace(what, with, qint16(options), true));
        const State ours = state();
        if (ours != loop)
            QFAIL(qPrintable(QStringLiteral("from %1, \"%2\" -> \"%3\", options %4: loop %5, ours %6")
                                 .arg(describe(initial), shown(what), shown(with))
                                 .arg(options)
                                 .arg(describe(loop), describe(ours))));
    }
    // The cases must mostly replace something to show anything.
    QVERIFY2(changed > 200, qPrintable(QString::number(changed)));
}

void tst_SearchEngine::replaceAllIsOneUndoStep()
{
    for (const bool wrap : {true, false}) {
        use(wrap);
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("the cat and the dog\r\n");
        setState({text, 30, 0});
        // Puts an x into the "and" of the second line, where it splits no "the". This separate
        // edit shows whether Replace All gets merged with the one before it.
        m_box->setSelText(QStringLiteral("x"));   // an edit of its own before
        const QString typed = m_box->Text();
        QVERIFY(m_engine->CallReplace(QStringLiteral("the"), QStringLiteral("a"), 0, true));
        QVERIFY(!m_box->Text().contains(QLatin1String("the")));
        // The first undo has to take back all 400 replacements and leave the x; the second then
        // removes the x alone.
        m_box->widget()->undo();
        QCOMPARE(m_box->Text(), typed);
        m_box->widget()->undo();
        QCOMPARE(m_box->Text(), text);
    }
}

void tst_SearchEngine::replaceAllShowsTheBusyPointer()
{
    setState({QStringLiteral("a cat"), 0, 0});
    QList<Services::MousePointer> seen;
    // Connected after setState(), so the change made by setting the text is not recorded.
    connect(m_box, &RichTextBox::Change, this, [&] { seen.append(Services::mousePointer()); });
    QVERIFY(m_engine->CallReplace(QStringLiteral("cat"), QStringLiteral("dog"), 0, true));
    // One entry proves two things: the text changed in a single step, and the hourglass was
    // already up when it did.
    QCOMPARE(seen, QList<Services::MousePointer>{Services::MousePointer::Hourglass});
    QCOMPARE(Services::mousePointer(), Services::MousePointer::Default);
    // Someone else's hourglass stays up.
    Services::setMousePointer(Services::MousePointer::Hourglass);
    QVERIFY(m_engine->CallReplace(QStringLiteral("dog"), QStringLiteral("cat"), 0, true));
    // The pointer goes back to what it was before the call, not simply to the default.
    QCOMPARE(Services::mousePointer(), Services::MousePointer::Hourglass);
    // The pointer is shared by the whole program, so it must be reset here or the next test would
    // start with an hourglass.
    Services::setMousePointer(Services::MousePointer::Default);
}

void tst_SearchEngine::badSearchTextsFindNothing()
{
    const State start{QStringLiteral("one line\r\nanother line\r\n"), 3, 2};
    QString breaks;
    // Half a million breaks of two characters each make this as long as the text of a million
    // letters.
    for (int i = 0; i < 500000; ++i)
        breaks += QStringLiteral("\r\n");
    const QString texts[] = {QString(1000000, QLatin1Char('e')), breaks, QString(QChar(0xDC00)),
                             QString()};
    for (const QString &what : texts) {
        setState(start);
        QVERIFY(!m_engine->CallFind(what, 0));
        QVERIFY(!m_engine->CallReplace(what, QStringLiteral("x"), 0, false));
        // Replace All reports success even with nothing to replace, while the two calls before it
        // return false for want of a hit.
        QVERIFY(m_engine->CallReplace(what, QStringLiteral("x"), 0, true));
        QCOMPARE(state(), start);
    }
}

void tst_SearchEngine::replaceAllThatWouldGrowTooLargeChangesNothing()
{
    // A second engine over the same two editors, with a limit of 20 characters.
    SearchEngine small(*m_wrap, *m_noWrap, 20);
    const State start{QStringLiteral("a cat, a cat"), 3, 1};
    setState(start);
    // Each "elephants" adds 6 characters, so 12 would grow to 24. The refusal must come before the
    // first replacement, leaving text and selection as they were.
    QVERIFY(!small.CallReplace(QStringLiteral("cat"), QStringLiteral("elephants"), 0, true));
    QCOMPARE(state(), start);
    // 20 characters exactly is still allowed.
    QVERIFY(small.CallReplace(QStringLiteral("cat"), QStringLiteral("dingo"), 0, true));
    QCOMPARE(m_box->Text(), QStringLiteral("a dingo, a dingo"));
    // The step before made the text 16 characters long. Two more for each word give 20, which just
    // fits the limit.
    QVERIFY(small.CallReplace(QStringLiteral("dingo"), QStringLiteral("dingoes"), 0, true));
    QCOMPARE(m_box->Text(), QStringLiteral("a dingoes, a dingoes"));
}

QTEST_MAIN(tst_SearchEngine)
#include "tst_SearchEngine.moc"
