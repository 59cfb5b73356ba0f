// SPDX-License-Identifier: GPL-3.0-or-later
// Every document is shown in the stored font, whatever its size and
// however it arrives: read back from the editor's own formats.

#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace {

// Checks that a text file loaded into the main window is laid out in the font held in the
// settings, at about 200 bytes and at 6 MB, wrapped or not, by the start-up path or through Open.
// Each row stores its font and wrap setting, writes doc.txt, loads it, and then walks the laid-out
// text and types a little more. A new window and folder are made before each row and dropped after
// it, so no row sees another's document.
struct StoredFont
{
    QString face;
    int size;
    bool bold;
    bool italic;
};

// Every setting is stored as text, flags as "1" or "0". The bold italic font with wrap on gives
// "DejaVu Serif", "12", "1", "1" and "1".
void storeFont(const StoredFont &font, bool wrap)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    storeSettings({{QStringLiteral("lfFontFace"), font.face},
                   {QStringLiteral("lfFontSize"), QString::number(font.size)},
                   {QStringLiteral("lfFontBold"), flag(font.bold)},
                   {QStringLiteral("lfFontItalic"), flag(font.italic)},
                   {QStringLiteral("lfWordWrap"), flag(wrap)}});
}

// Lines of words, CR LF after each, until the text holds bytes bytes.
QByteArray document(qsizetype bytes)
{
    const QByteArray line = "the quick brown fox jumps over the lazy dog, a letter to the editor\r\n";
    QByteArray text;
    // The loop stops at the first whole line that reaches bytes, so it overshoots by less than one
    // line, and the extra room covers that. A line is 69 bytes: asking for 200 gives three lines,
    // 207 bytes.
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

} // namespace

// Lets the struct be a column type in the test data. It stands outside the unnamed namespace
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(StoredFont)

class tst_DocumentFont : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyDocumentShowsTheStoredFont_data();
    void everyDocumentShowsTheStoredFont();

private:
    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_DocumentFont::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    m_main->recreate();
}

void tst_DocumentFont::cleanup()
{
    m_main.reset();
}

void tst_DocumentFont::everyDocumentShowsTheStoredFont_data()
{
    QTest::addColumn<StoredFont>("font");
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("atStart");   // on the command line, else through Open

    // The two fonts differ in every field, so a fixed font used in place of the stored one could
    // satisfy the rows of one of them at most.
    const StoredFont plain{QStringLiteral("Liberation Mono"), 14, false, false};
    const StoredFont boldItalic{QStringLiteral("DejaVu Serif"), 12, true, true};
    const qsizetype small = 200;
    const qsizetype large = 6 * 1000 * 1000;
    QTest::newRow("small at start") << plain << small << false << true;
    QTest::newRow("6 MB at start") << plain << large << false << true;
    QTest::newRow("small, bold italic, opened") << boldItalic << small << false << false;
    QTest::newRow("6 MB, bold italic, opened") << boldItalic << large << false << false;
    QTest::newRow("small, wrapped") << boldItalic << small << true << true;
    QTest::newRow("6 MB, wrapped") << boldItalic << large << true << false;
}

void tst_DocumentFont::everyDocumentShowsTheStoredFont()
{
    QFETCH(StoredFont, font);
    QFETCH(qsizetype, bytes);
    QFETCH(bool, wrap);
    QFETCH(bool, atStart);

    storeFont(font, wrap);
    const QString path = m_main->dir->filePath(QStringLiteral("doc.txt"));
    {
        // The inner scope closes the file, which flushes it, before the window reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray text = document(bytes);
        QCOMPARE(file.write(text), text.size());
    }
    if (atStart) {
        QVERIFY(m_main->window->Load(path));
    } else {
        QVERIFY(m_main->window->Load(QString()));
        // Open then has to replace a document that already holds typed text, not an untouched
        // empty one.
        QTest::keyClicks(m_main->window->visibleEditor().widget(), QStringLiteral("typed first"));
        // The dialog's outcome is queued before the click, because the menu command runs the
        // dialog within the call.
        m_main->dialog->outcomes = {chosenFile(path)};
        m_main->window->mnuFileOpt_Click(20);
    }
    RichTextBox &editor = m_main->window->visibleEditor();
    QCOMPARE(&editor == m_main->window->txtWrap, wrap);
    // The text is plain ASCII, so characters equal bytes, with each CR LF counted as two: 207 for
    // the small document.
    QCOMPARE(editor.textLength(), document(bytes).size());

    // Every character, as the widget lays it out.
    const QTextDocument *doc = editor.widget()->document();
    qsizetype fragments = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it, ++fragments) {
            // A fragment's format holds just the properties set on it. Resolving against the
            // document's default font fills in the rest, so the check holds whether the font was
            // set on the text or on the document.
            const QFont shown = it.fragment().charFormat().font().resolve(doc->defaultFont());
            if (shown.family() != font.face || shown.pointSizeF() != font.size
                || shown.bold() != font.bold || shown.italic() != font.italic) {
                QFAIL(qPrintable(QStringLiteral("line %1 shows %2 %3 bold %4 italic %5")
                                     .arg(block.blockNumber()).arg(shown.family())
                                     .arg(shown.pointSizeF()).arg(shown.bold())
                                     .arg(shown.italic())));
            }
        }
    }
    // Keeps the loop from passing without having looked at any text. The text ends with a break,
    // so its last block is empty and has no fragment: three lines make four blocks and at least
    // three fragments.
    QVERIFY(fragments >= doc->blockCount() - 1);
    // And what is typed next.
    QTest::keyClicks(editor.widget(), QStringLiteral("more"));
    // After typing, the cursor's format is that of the character just before it, the last letter
    // typed.
    const QFont typed = editor.widget()->textCursor().charFormat().font().resolve(doc->defaultFont());
    QCOMPARE(typed.family(), font.face);
    QCOMPARE(typed.pointSizeF(), double(font.size));
    QCOMPARE(typed.bold(), font.bold);
}

QTEST_MAIN(tst_DocumentFont)
#include "tst_DocumentFont.moc"
