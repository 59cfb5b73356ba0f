// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "edit/FontCommand.h"
#include "settings/AppSettings.h"
#include "settings/basRegistry.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// Builds the answer of a user who confirms the font dialog. Tests append it to the dialog's
// outcomes before triggering the command; with no outcome queued the dialog counts as dismissed.
// The size is passed on unrounded, because rounding is part of what is tested.
ScriptedCommonDialog::Outcome font(const QString &name, double size, bool bold, bool italic)
{
    ScriptedCommonDialog::Outcome o;
    o.accepted = true;
    o.FontName = name;
    o.FontSize = size;
    o.FontBold = bold;
    o.FontItalic = italic;
    return o;
}

} // namespace

// Follows a font from the dialog to the three places it must reach: the settings in memory, the
// stored values and the visible editor. Most tests queue an outcome, trigger the menu entry and
// compare those places; valuesAreWrittenFaceSizeBoldItalic() calls the command directly with a
// writer of its own.
class tst_FontCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholePoints_data();
    void wholePoints();
    void dialogOpensOnTheStoredFont();
    void chosenFontReachesTheEditorAndTheStore_data();
    void chosenFontReachesTheEditorAndTheStore();
    void cancelStillAppliesAndStoresTheFont();
    void valuesAreWrittenFaceSizeBoldItalic();
    void onlyTheVisibleEditorChanges();
    void storedFontOutlivesARestart();

private:
    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_FontCommand::init()
{
    // The order counts: the fixture sets up its own settings folder, the values are stored next,
    // and only then does the window start and read them. Tests that need other values store them
    // and start again.
    m_f = std::make_unique<MainWindowFixture>();
    MainWindowFixture::storeAll(false);
    QVERIFY(m_f->start());
}

void tst_FontCommand::cleanup()
{
    m_f.reset();
}

// Sizes are rounded to whole points, with a half going to the even neighbour. A result that is not
// a usable size in 16 bits becomes 0.
void tst_FontCommand::wholePoints_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("points");
    QTest::newRow("whole") << 12.0 << 12;
    // 10.5 lies midway between 10 and 11 and goes to the even 10, while 11.5 goes up to 12.
    // Rounding halves up would give 11 here.
    QTest::newRow("10.5 to the even 10") << 10.5 << 10;
    QTest::newRow("11.5 to the even 12") << 11.5 << 12;
    QTest::newRow("below a half") << 9.49 << 9;
    QTest::newRow("above a half") << 9.51 << 10;
    // The even neighbour of 0.5 is 0, so rounding alone already ends at the value for no size.
    QTest::newRow("0.5 is no size") << 0.5 << 0;
    // Qt reports a point size of -1 for a font whose size was set in pixels.
    QTest::newRow("pixel-sized font") << -1.0 << 0;
    QTest::newRow("too large for 16 bits") << 40000.0 << 0;
    // The upper limit of a signed 16-bit number is still accepted.
    QTest::newRow("largest") << 32767.0 << 32767;
    // Comparisons with NaN are false, so a range check that only looks for values too small or too
    // large would let it through.
    QTest::newRow("not a number") << qQNaN() << 0;
}

void tst_FontCommand::wholePoints()
{
    QFETCH(double, size);
    QFETCH(int, points);
    // The leading :: selects the function under test; without it the name would mean this test
    // method.
    QCOMPARE(int(::wholePoints(size)), points);
}

void tst_FontCommand::dialogOpensOnTheStoredFont()
{
    MainWindowFixture::storeValue(QStringLiteral("lfFontBold"), QStringLiteral("1"));
    MainWindowFixture::storeValue(QStringLiteral("lfFontItalic"), QStringLiteral("-1"));
    // The window from init() has already read its settings, so a new start is needed for the two
    // changed values to count.
    QVERIFY(m_f->start());
    // No outcome is queued, so the dialog is dismissed, but the call is still recorded with the
    // values it opened on.
    m_f->window->mnuFormatFont->trigger();
    QCOMPARE(m_f->dialog->calls.size(), 1);
    const ScriptedCommonDialog::Call &call = m_f->dialog->calls.first();
    QCOMPARE(call.kind, ScriptedCommonDialog::Kind::Font);
    QCOMPARE(call.DialogTitle, QStringLiteral("Font"));
    QCOMPARE(call.Flags, 3);
    QCOMPARE(call.FontName, QStringLiteral("Liberation Mono"));
    QCOMPARE(call.FontSize, 14.0);
    QVERIFY(call.FontBold);
    QVERIFY(!call.FontItalic);   // only 1 is on
}

// The points column is the chosen size after rounding, so 10.5 must arrive as 10 and 11.5 as 12 in
// the settings, the store and the editor.
void tst_FontCommand::chosenFontReachesTheEditorAndTheStore_data()
{
    QTest::addColumn<double>("chosen");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("points");
    QTest::newRow("12 regular") << 12.0 << false << false << 12;
    QTest::newRow("10.5 bold") << 10.5 << true << false << 10;
    QTest::newRow("11.5 italic") << 11.5 << false << true << 12;
    QTest::newRow("16 bold italic") << 16.0 << true << true << 16;
}

void tst_FontCommand::chosenFontReachesTheEditorAndTheStore()
{
    QFETCH(double, chosen);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, points);

    RichTextBox &editor = m_f->editor();
    // The selection runs from 3 to 12, across the line break. It is there so that the empty
    // selection checked later shows that the text was assigned anew.
    m_f->textWithSelection(QStringLiteral("first line\r\nsecond line"), 3, 9);
    m_f->dialog->outcomes.append(font(QStringLiteral("DejaVu Serif"), chosen, bold, italic));
    // Created after the text is set, so that assignment is not counted.
    QSignalSpy changes(&editor, &RichTextBox::Change);
    m_f->window->mnuFormatFont->trigger();

    const AppSettings &s = appSettings();
    QCOMPARE(s.lfFontFace, QStringLiteral("DejaVu Serif"));
    QCOMPARE(int(s.lfFontSize), points);
    // On is kept as 1, not -1: when the settings are read, only 1 counts as on.
    QCOMPARE(s.lfFontBold, qint16(bold ? 1 : 0));
    QCOMPARE(s.lfFontItalic, qint16(italic ? 1 : 0));
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontFace")), QStringLiteral("DejaVu Serif"));
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontSize")), QString::number(points));
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontBold")), bold ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontItalic")), italic ? QStringLiteral("1") : QStringLiteral("0"));

    // The text written again: the same text, all of it in the new face and
    // size, the selection gone, laid out once.
    QCOMPARE(editor.Text(), QStringLiteral("first line\r\nsecond line"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(editor.SelLength(), 0);
    // Font() gives the editor's own font, while the Sel properties below describe the characters.
    // Both are checked, as one could change without the other.
    const RichTextBox::FontSpec base = editor.Font();
    QCOMPARE(base.Name, QStringLiteral("DejaVu Serif"));
    QCOMPARE(base.Size, double(points));
    QCOMPARE(base.Bold, bold);
    QCOMPARE(base.Italic, italic);
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("DejaVu Serif")));
    QCOMPARE(editor.SelFontSize(), std::optional<double>(points));
}

void tst_FontCommand::cancelStillAppliesAndStoresTheFont()
{
    // A stored value the store did not write itself: after Cancel it is
    // written back in the program's own form.
    MainWindowFixture::storeValue(QStringLiteral("lfFontBold"), QStringLiteral("-1"));
    QVERIFY(m_f->start());
    RichTextBox &editor = m_f->editor();
    m_f->textWithSelection(QStringLiteral("some text"), 2, 3);
    QSignalSpy changes(&editor, &RichTextBox::Change);
    m_f->window->mnuFormatFont->trigger();   // no outcome scripted: dismissed

    QCOMPARE(m_f->dialog->calls.size(), 1);
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontFace")), QStringLiteral("Liberation Mono"));
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontSize")), QStringLiteral("14"));
    // The stored -1 was read as off, so the command writes 0 even though the dialog was dismissed.
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontBold")), QStringLiteral("0"));
    QCOMPARE(MainWindowFixture::storedValue(QStringLiteral("lfFontItalic")), QStringLiteral("0"));
    QCOMPARE(editor.Text(), QStringLiteral("some text"));
    QCOMPARE(changes.size(), 1);              // re-assigned all the same
    QCOMPARE(editor.SelLength(), 0);
    QCOMPARE(editor.Font().Name, QStringLiteral("Liberation Mono"));
    QCOMPARE(editor.Font().Size, 14.0);
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Mono")));
}

// The command gets a local dialog, local settings and a function that records each write, so the
// order of the writes can be compared, which the store itself would not show.
void tst_FontCommand::valuesAreWrittenFaceSizeBoldItalic()
{
    ScriptedCommonDialog dialog;
    dialog.outcomes.append(font(QStringLiteral("DejaVu Sans"), 10.5, true, true));
    AppSettings settings;
    QStringList writes;
    setFontCommand(dialog, settings, *m_f->window->txtWrap, *m_f->window->txtNoWrap,
                   [&](const QString &path, const QString &value) {
                       // Keeps path and value in one string, so a single list comparison checks
                       // names, values and order together.
                       writes.append(path + QLatin1Char('=') + value);
                       return true;
                   });
    // The size is already rounded when it is written: 10.5 appears as 10.
    QCOMPARE(writes, (QStringList{settingPath(QStringLiteral("lfFontFace")) + QStringLiteral("=DejaVu Sans"),
                                  settingPath(QStringLiteral("lfFontSize")) + QStringLiteral("=10"),
                                  settingPath(QStringLiteral("lfFontBold")) + QStringLiteral("=1"),
                                  settingPath(QStringLiteral("lfFontItalic")) + QStringLiteral("=1")}));
}

void tst_FontCommand::onlyTheVisibleEditorChanges()
{
    // init() started the window without word wrap, so it has to be started again for txtWrap to be
    // the visible editor.
    MainWindowFixture::storeAll(true);
    QVERIFY(m_f->start());
    QVERIFY(m_f->window->txtWrap->Visible());
    // Taken before the command as the reference for the hidden editor.
    const RichTextBox::FontSpec before = m_f->window->txtNoWrap->Font();
    m_f->editor().setText(QStringLiteral("wrapped text"));
    QSignalSpy hiddenChanges(m_f->window->txtNoWrap, &RichTextBox::Change);
    m_f->dialog->outcomes.append(font(QStringLiteral("DejaVu Serif"), 20, true, false));
    m_f->window->mnuFormatFont->trigger();

    QCOMPARE(m_f->window->txtWrap->Font().Name, QStringLiteral("DejaVu Serif"));
    QVERIFY(m_f->window->txtWrap->Font().Bold);
    const RichTextBox::FontSpec after = m_f->window->txtNoWrap->Font();
    QCOMPARE(after.Name, before.Name);
    QCOMPARE(after.Size, before.Size);
    QCOMPARE(after.Bold, before.Bold);
    // The hidden editor's text is not assigned again either, as that would emit Change.
    QCOMPARE(hiddenChanges.size(), 0);
}

void tst_FontCommand::storedFontOutlivesARestart()
{
    m_f->dialog->outcomes.append(font(QStringLiteral("DejaVu Serif"), 12, true, true));
    m_f->window->mnuFormatFont->trigger();
    // The new window has to get the font from the store, since the dialog outcome was used up
    // before.
    QVERIFY(m_f->start());

    m_f->window->mnuFormatFont->trigger();   // dismissed: shows what it opened on
    // This is the opening after the restart; the one before it opened on Liberation Mono at 14. It
    // refers into the dialog's log, so it is read before the next start.
    const ScriptedCommonDialog::Call &call = m_f->dialog->calls.first();
    QCOMPARE(call.FontName, QStringLiteral("DejaVu Serif"));
    QCOMPARE(call.FontSize, 12.0);
    QVERIFY(call.FontBold);
    QVERIFY(call.FontItalic);

    // Dismissing the dialog writes the font as well, so this start also shows that the write kept
    // bold and italic on.
    QVERIFY(m_f->start());
    RichTextBox &editor = m_f->editor();
    QVERIFY(editor.Font().Bold);
    QVERIFY(editor.Font().Italic);
    // Typed into the fresh window, so the font comes from the editor's own setting and not from
    // text assigned by a command.
    QTest::keyClicks(editor.widget(), QStringLiteral("typed"));
    editor.setSelStart(0);
    editor.setSelLength(editor.textLength());
    QCOMPARE(editor.SelFontName(), std::optional<QString>(QStringLiteral("DejaVu Serif")));
    QCOMPARE(editor.SelFontSize(), std::optional<double>(12));
}

QTEST_MAIN(tst_FontCommand)
#include "tst_FontCommand.moc"
