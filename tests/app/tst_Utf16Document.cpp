// SPDX-License-Identifier: GPL-3.0-or-later
// Files that begin with a UTF-16 byte order mark: read in that order and
// written back the same way, mark included, through the codec and through
// the window's Open and Save; and the UTF-8 mark the same way.

#include "app/DocumentCodec.h"
#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The mark and the code units of text, low byte first or high byte first.
QByteArray le(QStringView text)
{
    // The mark itself, low byte first. It is written even for an empty text.
    QByteArray bytes("\xff\xfe");
    // Goes by code unit and checks nothing, so a surrogate without its pair passes through as it
    // is; the rows for invalid files are built on that. U+20AC becomes AC 20, and U+1F600 becomes
    // its two units, 3D D8 00 DE.
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

QByteArray be(QStringView text)
{
    QByteArray bytes("\xfe\xff");
    // The same units as in le() with the bytes of each one exchanged: U+20AC becomes 20 AC. The
    // units of a pair keep their order, so U+1F600 becomes D8 3D DE 00.
    for (const QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return bytes;
}

} // namespace

// Two groups of tests share this class. Those from codecKeepsEveryByte to
// breaksBecomeCrLfWhileDecoding call the codec functions directly on bytes built by le() and be().
// The others write a file, open and save it through the window's menu handler with scripted dialog
// answers, and compare the bytes on disk. init() loads a window before each row of both groups,
// and cleanup() destroys it.
class tst_Utf16Document : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codecKeepsEveryByte_data();
    void codecKeepsEveryByte();
    void invalidUtf16IsRefused_data();
    void invalidUtf16IsRefused();
    void unpairedSurrogateIsSavedAsReplacement_data();
    void unpairedSurrogateIsSavedAsReplacement();
    void breaksBecomeCrLfWhileDecoding_data();
    void breaksBecomeCrLfWhileDecoding();

    void openAndSaveKeepTheBytes_data();
    void openAndSaveKeepTheBytes();
    void editedTextIsSavedInUtf16();
    void invalidFileIsNotOpened_data();
    void invalidFileIsNotOpened();
    void newDocumentAfterUtf16UsesTheSystemPage();
    void utf8MarkIsLeftOutOfTheTextAndWrittenAgain();

private:
    // Returns nothing about success: a refused file shows in what the window holds afterwards and
    // in the questions it asked.
    void openThroughTheDialog(const QString &path);

    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_Utf16Document::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    // Done after the folder is made and before the window is created and loaded, so start-up meets
    // the settings of this row.
    storeSettings({});
    m_main->recreate();
    QVERIFY(m_main->window->Load(QString()));
}

void tst_Utf16Document::cleanup()
{
    m_main.reset();
}

void tst_Utf16Document::openThroughTheDialog(const QString &path)
{
    // The choice has to be in place before the click, because the handler asks the dialog while it
    // runs. In this class index 20 opens, 30 saves and 10 starts a new document.
    m_main->dialog->outcomes = {chosenFile(path)};
    m_main->window->mnuFileOpt_Click(20);
}

void tst_Utf16Document::codecKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<DocumentEncoding>("encoding");

    const auto little = DocumentEncoding::Utf16LE;
    const auto big = DocumentEncoding::Utf16BE;
    QTest::newRow("little endian, as reported")
            << QByteArray::fromHex("fffe680069002000750074006600310036000d000a00")
            << QStringLiteral("hi utf16\r\n") << little;
    // The two literals join in the middle of a code unit: the 00 that ends the first one and the
    // 0d that starts the second make 000D, followed by 000A.
    QTest::newRow("big endian")
            << QByteArray::fromHex("feff0068006900200075007400660031003600" "0d000a")
            << QStringLiteral("hi utf16\r\n") << big;
    // Mixes characters of one unit, a pair of two units, and an LF, a CR and a paragraph separator
    // that don't form a CR LF. decodeDocument has to hand the breaks over unchanged.
    const QString mixed = QStringLiteral("caf\u00e9 \u20ac\u2603 \U0001F600\n\r\u2029end");
    QTest::newRow("little endian, pairs and lone breaks") << le(mixed) << mixed << little;
    QTest::newRow("big endian, pairs and lone breaks") << be(mixed) << mixed << big;
    // No text is left once the mark is taken off, yet the byte order has to be remembered so that
    // encoding writes the mark again.
    QTest::newRow("only the mark, little") << QByteArray("\xff\xfe") << QString() << little;
    QTest::newRow("only the mark, big") << QByteArray("\xfe\xff") << QString() << big;
    // A second mark is a character of the text.
    QTest::newRow("mark twice") << le(u"\ufeffx") << QStringLiteral("\ufeffx") << little;
    // The length of 4 is given outright because the NUL would otherwise end the text after its
    // first character. The units are a, NUL, U+FFFF and b.
    QTest::newRow("NUL and noncharacter")
            << be(QStringView(u"a\0\uffffb", 4)) << QStringView(u"a\0\uffffb", 4).toString() << big;
}

void tst_Utf16Document::codecKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(DocumentEncoding, encoding);

    const DecodedDocument d = decodeDocument(bytes);
    QCOMPARE(d.text, text);
    QCOMPARE(d.encoding, encoding);
    // An empty problem is how the codec says that the bytes were valid.
    QCOMPARE(d.problem, QString());
    const EncodedDocument e = encodeDocument(d.text, d.encoding);
    // Compared as spaced hex so that a failure shows which byte differs. The whole file is
    // compared, mark included.
    QCOMPARE(e.bytes.toHex(' '), bytes.toHex(' '));
    QCOMPARE(e.encoding, encoding);
}

void tst_Utf16Document::invalidUtf16IsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("readable");   // what is left to read, for the checker

    const QString odd = QStringLiteral("It is marked as UTF-16 but its length is an odd number of bytes.");
    // The byte is counted from the start of the file, so the mark takes up 0 and 1 and the first
    // character stands at 2.
    const QString unpaired = QStringLiteral("It is marked as UTF-16 but holds a surrogate without its pair at byte %1.");
    // Two bytes of mark, four of text and one left over make seven. The byte without a partner
    // reads as one U+FFFD.
    QTest::newRow("odd length, little") << le(u"ab") + 'c' << odd << QStringLiteral("ab\ufffd");
    QTest::newRow("odd length, big") << be(u"ab") + 'c' << odd << QStringLiteral("ab\ufffd");
    QTest::newRow("a lone byte after the mark") << QByteArray("\xff\xfe\x41") << odd
                                                << QStringLiteral("\ufffd");
    // The surrogate comes after the mark and two characters: 2 + 2 * 2 = 6.
    QTest::newRow("high surrogate at the end") << le(u"ab\xd83d") << unpaired.arg(6)
                                               << QStringLiteral("ab\ufffd");
    QTest::newRow("low surrogate first") << be(u"\xde00z") << unpaired.arg(2)
                                         << QStringLiteral("\ufffdz");
    // The letter y after the high surrogate is kept, and the pair behind it is still read as one
    // character. The fault is at 2 + 2 = 4, after the mark and x.
    QTest::newRow("high before a letter, pair after")
            << le(u"x\xd83dy\U0001F600") << unpaired.arg(4) << QStringLiteral("x\ufffdy\U0001F600");
    // The first high surrogate has no partner and is replaced. The second one forms a pair with
    // the low one after it, so decoding has to start afresh at the unit that broke the pair.
    QTest::newRow("two highs then a low") << le(u"\xd83d\xd83d\xde00") << unpaired.arg(2)
                                          << QStringLiteral("\ufffd\U0001F600");
    // The first fault is told when both are there.
    QTest::newRow("unpaired and odd") << le(u"\xdc00") + 'q' << unpaired.arg(2)
                                      << QStringLiteral("\ufffd\ufffd");
}

void tst_Utf16Document::invalidUtf16IsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QFETCH(QString, readable);

    const DecodedDocument d = decodeDocument(bytes);
    QCOMPARE(d.problem, problem);
    // The text is filled in even when a problem is reported, so a caller that wants valid
    // documents alone has to look at problem and not at whether text is empty.
    QCOMPARE(d.text, readable);
    // This function returns the text by itself, with no word of the problem.
    QCOMPARE(decodeDocumentWithCrLf(bytes), readable);
}

// Text that came in some other way than from a UTF-16 file: what is saved
// must open again.
void tst_Utf16Document::unpairedSurrogateIsSavedAsReplacement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DocumentEncoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");

    // The literal is split because \x takes as many hex digits as follow, and b is one of them: in
    // one piece it would be read as \xd800b.
    QTest::newRow("high then letter, little") << QStringView(u"a\xd800" u"b").toString() << DocumentEncoding::Utf16LE
                                              << le(u"a\ufffdb");
    QTest::newRow("low at the end, pair kept, big")
            << QStringView(u"\U0001F600\xdc00").toString() << DocumentEncoding::Utf16BE << be(u"\U0001F600\ufffd");
}

void tst_Utf16Document::unpairedSurrogateIsSavedAsReplacement()
{
    QFETCH(QString, text);
    QFETCH(DocumentEncoding, encoding);
    QFETCH(QByteArray, bytes);

    const EncodedDocument e = encodeDocument(text, encoding);
    QCOMPARE(e.bytes.toHex(' '), bytes.toHex(' '));
    QCOMPARE(e.encoding, encoding);
    // Shows why the surrogate is replaced on saving: written as it stands, it would make
    // decodeDocument report a problem with the file.
    QCOMPARE(decodeDocument(e.bytes).problem, QString());
}

void tst_Utf16Document::breaksBecomeCrLfWhileDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Each kind of break becomes one CR LF, and a CR LF that is there already isn't doubled.
    QTest::newRow("lone LF, lone CR, CR LF, little")
            << le(u"a\nb\rc\r\nd") << QStringLiteral("a\r\nb\r\nc\r\nd");
    // CR CR LF counts as two breaks, a lone CR and then a CR LF. LF CR is two as well, since that
    // order is not a pair.
    QTest::newRow("CR CR LF and LF CR, big") << be(u"\r\r\n|\n\r") << QStringLiteral("\r\n\r\n|\r\n\r\n");
    // The last CR has nothing after it to look at and still has to become CR LF.
    QTest::newRow("paragraph separator, CR at the end")
            << be(u"one\u2029two\r") << QStringLiteral("one\r\ntwo\r\n");
    QTest::newRow("line separator stays") << le(u"a\u2028b") << QStringLiteral("a\u2028b");
    // The bytes 0D 00 0A 00 are CR and LF only as code units.
    QTest::newRow("CR and LF bytes inside characters")
            << le(u"\u0d0a\u0a0d") << QStringLiteral("\u0d0a\u0a0d");
}

void tst_Utf16Document::breaksBecomeCrLfWhileDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The counterpart to codecKeepsEveryByte: decodeDocument leaves the breaks as they are in the
    // file, while this function changes them on the way.
    QCOMPARE(decodeDocumentWithCrLf(bytes), text);
}

void tst_Utf16Document::openAndSaveKeepTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("saved");   // by the first save and every later one
    QTest::addColumn<DocumentEncoding>("encoding");

    const auto little = DocumentEncoding::Utf16LE;
    const auto big = DocumentEncoding::Utf16BE;
    const QString lines = QStringLiteral("hi utf16\r\ncaf\u00e9 \U0001F600\r\n");
    QTest::newRow("little endian") << le(lines) << lines << le(lines) << little;
    QTest::newRow("big endian") << be(lines) << lines << be(lines) << big;
    // With LF and CR mixed, the save writes CR LF throughout, and a last line without a break gets
    // one: the text ends in c and the file in c CR LF.
    QTest::newRow("lone breaks become CR LF")
            << le(u"a\nb\rc") << QStringLiteral("a\r\nb\r\nc") << le(u"a\r\nb\r\nc\r\n") << little;
    // The editor shows CR LF, but the file had LF alone and is saved with LF again, including the
    // one added at the end.
    QTest::newRow("LF breaks stay LF")
            << be(u"a\nb") << QStringLiteral("a\r\nb") << be(u"a\nb\n") << big;
    // An empty text gets no line break added, so the file stays at its two bytes.
    QTest::newRow("only the mark") << QByteArray("\xfe\xff") << QString() << QByteArray("\xfe\xff")
                                   << big;
}

void tst_Utf16Document::openAndSaveKeepTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, saved);
    QFETCH(DocumentEncoding, encoding);

    const QString doc = m_main->dir->filePath(QStringLiteral("utf16.txt"));
    QVERIFY(writeFile(doc, bytes));
    openThroughTheDialog(doc);
    QCOMPARE(m_main->window->currentPath, doc);
    QCOMPARE(m_main->window->visibleEditor().Text(), text);
    QCOMPARE(m_main->window->documentEncoding(), encoding);
    m_main->window->mnuFileOpt_Click(30);
    // Neither opening nor saving may have asked anything, such as whether to give up the encoding.
    QVERIFY(m_main->prompter->asked.isEmpty());
    QCOMPARE(readFile(doc).toHex(' '), saved.toHex(' '));
    QCOMPARE(m_main->window->documentEncoding(), encoding);

    // Opened again and saved again: the same bytes, still in UTF-16.
    openThroughTheDialog(doc);
    m_main->window->mnuFileOpt_Click(30);
    // The second save must add nothing: the break put at the end the first time is found there and
    // not doubled.
    QCOMPARE(readFile(doc).toHex(' '), saved.toHex(' '));
}

void tst_Utf16Document::editedTextIsSavedInUtf16()
{
    const QString doc = m_main->dir->filePath(QStringLiteral("utf16.txt"));
    QVERIFY(writeFile(doc, be(u"x")));
    openThroughTheDialog(doc);
    RichTextBox &editor = m_main->window->visibleEditor();
    editor.setSelStart(editor.textLength());
    // With the caret at the end this adds to the x. The text holds a snowman and a surrogate pair,
    // to show that typed characters go out in the file's own byte order.
    editor.setSelText(QStringLiteral(" \u2603\U0001F600 \u00e9"));
    m_main->window->mnuFileOpt_Click(30);
    QCOMPARE(readFile(doc).toHex(' '), be(u"x \u2603\U0001F600 \u00e9\r\n").toHex(' '));
}

void tst_Utf16Document::invalidFileIsNotOpened_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // The mark, four characters and one more byte make 2 + 8 + 1 = 11.
    QTest::newRow("odd length")
            << le(u"hi\r\n") + 'x'
            << QStringLiteral("It is marked as UTF-16 but its length is an odd number of bytes.");
    // The mark and the two letters come before the surrogate: 2 + 2 * 2 = 6.
    QTest::newRow("unpaired surrogate")
            << be(u"hi\xd800!")
            << QStringLiteral("It is marked as UTF-16 but holds a surrogate without its pair at byte 6.");
}

void tst_Utf16Document::invalidFileIsNotOpened()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    // A readable document is opened first, so that there is a text, a path, a title and an
    // encoding that the refused file could wrongly replace.
    const QString before = m_main->dir->filePath(QStringLiteral("before.txt"));
    QVERIFY(writeFile(before, QByteArray("kept\r\n")));
    openThroughTheDialog(before);
    const QString doc = m_main->dir->filePath(QStringLiteral("broken.txt"));
    QVERIFY(writeFile(doc, bytes));
    // Answers the question about saving before.txt, so that the window goes on to read the chosen
    // file.
    m_main->prompter->answers = {Answer::No};
    openThroughTheDialog(doc);

    QCOMPARE(m_main->prompter->asked.size(), 2);   // the save question, then why not
    const Question expected{QStringLiteral("The file \"%1\" could not be opened.\n%2")
                                    .arg(QDir::toNativeSeparators(doc), reason),
                            QStringLiteral("Error"), Buttons::OK, Icon::Critical};
    QCOMPARE(m_main->prompter->asked[1], expected);
    QCOMPARE(m_main->window->visibleEditor().Text(), QStringLiteral("kept\r\n"));
    QCOMPARE(m_main->window->currentPath, before);
    QCOMPARE(m_main->window->windowTitle(), QStringLiteral("before.txt - Penwick"));
    // The refused file was marked as UTF-16. Taking over its encoding would write before.txt in
    // UTF-16 at the next save.
    QCOMPARE(m_main->window->documentEncoding(), DocumentEncoding::System);
    // Compared to show that the refused file is left on disk byte for byte.
    QCOMPARE(readFile(doc), bytes);
}

void tst_Utf16Document::newDocumentAfterUtf16UsesTheSystemPage()
{
    const QString doc = m_main->dir->filePath(QStringLiteral("utf16.txt"));
    QVERIFY(writeFile(doc, le(u"wide")));
    openThroughTheDialog(doc);
    // Makes sure that there is a UTF-16 state for New to drop; without it the rest could pass for
    // the wrong reason.
    QCOMPARE(m_main->window->documentEncoding(), DocumentEncoding::Utf16LE);
    m_main->window->mnuFileOpt_Click(10);
    m_main->window->visibleEditor().setText(QStringLiteral("caf\u00e9"));
    const QString fresh = m_main->dir->filePath(QStringLiteral("fresh.txt"));
    // The new document has no path, so Save asks the dialog for one.
    m_main->dialog->outcomes = {chosenFile(fresh)};
    m_main->window->mnuFileOpt_Click(30);
    QCOMPARE(readFile(fresh), QStringLiteral("caf\u00e9\r\n").toLocal8Bit());
    // The file opened earlier is unchanged, so New has let go of its path as well as its encoding.
    QCOMPARE(readFile(doc), le(u"wide"));
}

void tst_Utf16Document::utf8MarkIsLeftOutOfTheTextAndWrittenAgain()
{
    const QString doc = m_main->dir->filePath(QStringLiteral("marked.txt"));
    const QByteArray bytes("\xef\xbb\xbfTeh caf\xc3\xa9\r\nend\r\n");
    QVERIFY(writeFile(doc, bytes));
    openThroughTheDialog(doc);
    RichTextBox &editor = m_main->window->visibleEditor();
    QCOMPARE(editor.Text(), QStringLiteral("Teh caf\u00e9\r\nend\r\n"));
    QCOMPARE(m_main->window->documentEncoding(), DocumentEncoding::Utf8Bom);
    m_main->window->mnuFileOpt_Click(30);
    // Saved without an edit: the mark isn't part of the editor's text, so it has to come back from
    // the remembered encoding.
    QCOMPARE(readFile(doc), bytes);

    editor.setSelStart(0);
    editor.setSelText(QStringLiteral("\u2603 "));
    m_main->window->mnuFileOpt_Click(30);
    // Text inserted at position 0 goes behind the mark. sliced(3) drops the mark's three bytes
    // from the old content, as the new literal already begins with them.
    QCOMPARE(readFile(doc), QByteArray("\xef\xbb\xbf\xe2\x98\x83 ") + bytes.sliced(3));
    QCOMPARE(m_main->window->documentEncoding(), DocumentEncoding::Utf8Bom);
}

QTEST_MAIN(tst_Utf16Document)
#include "tst_Utf16Document.moc"
