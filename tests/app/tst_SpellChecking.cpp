// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmMain.h"
#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include "dictionary/frmInit.h"
#include "dictionary/mdSpellcheck.h"
#include "platform/CommonDialog.h"
#include "platform/GradualLoad.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/UrlOpener.h"
#include "spell/SpellingEntries.h"
#include "spell/WrongWordList.h"
#include "spell/frmSpelling.h"
#include "spell/TypingCheck.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <unistd.h>

#include <functional>
#include <memory>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Twenty-eight words, so the word count in a report is 28 and the last index is 27. The near
// neighbours of helo and zat are here on purpose for the suggestion tests, and cat appears in two
// letter cases to show that suggestions fold them into one. A new word can change the expected
// suggestions, so look through those tests before adding one.
const QStringList fixtureWords = {
    QStringLiteral("a"),     QStringLiteral("an"),    QStringLiteral("and"),  QStringLiteral("apple"),
    QStringLiteral("banana"), QStringLiteral("end"),  QStringLiteral("hour"), QStringLiteral("pear"),
    QStringLiteral("the"),   QStringLiteral("cat"),   QStringLiteral("sat"),  QStringLiteral("on"),
    QStringLiteral("mat"),   QStringLiteral("this"),  QStringLiteral("is"),   QStringLiteral("hello"),
    QStringLiteral("help"),  QStringLiteral("held"),  QStringLiteral("hell"), QStringLiteral("hero"),
    QStringLiteral("halo"),  QStringLiteral("tea"),   QStringLiteral("ten"),  QStringLiteral("book"),
    QStringLiteral("bat"),   QStringLiteral("Cat"),   QStringLiteral("hat"),  QStringLiteral("foo"),
};

// The marks off unless asked for: with them on, start-up starts the engine,
// which most tests here leave to the menu.
void storeAll(const QString &spellCheck, const QString &asYouType)
{
    // Settings go to the shared store before a window loads, because the window reads them from
    // there. The two flags are strings, "0" or "1"; the remaining values are fixed so that one
    // test's window does not depend on what an earlier one stored.
    QSettings s = store();
    s.setValue(QStringLiteral("lfCheckAsYouType"), asYouType);
    const QList<std::pair<const char *, QString>> values = {
        {"lfFontFace", QStringLiteral("Courier")}, {"lfFontSize", QStringLiteral("10")},
        {"lfFontBold", QStringLiteral("0")},       {"lfFontItalic", QStringLiteral("0")},
        {"lfWordWrap", QStringLiteral("1")},       {"lfSpellCheck", spellCheck},
        {"pgHeight", QStringLiteral("6000")},      {"pgWidth", QStringLiteral("9000")},
        {"xPos", QStringLiteral("1500")},          {"yPos", QStringLiteral("750")},
    };
    for (const auto &[name, value] : values)
        s.setValue(QLatin1String(name), value);
    // Written out at once, so that a settings object opened later sees these values.
    s.sync();
}

// Builds the box that ends a check. The numbers go in one after another, the lowest marker first,
// so report(2, 1, 50, 28) reads "2 words checked", "1 wrong words found! (50%)" and "searched in
// 28 words". The percent sign after the third marker has no digit behind it and stays as text.
Question report(int tokens, int entries, int percent, int words)
{
    return {QStringLiteral("%1 words checked: \r\n\r\n%2 wrong words found! (%3%)\r\n"
                           "----------------------------------\r\nsearched in %4 words")
                .arg(tokens)
                .arg(entries)
                .arg(percent)
                .arg(words),
            QStringLiteral("Penwick"), Buttons::OK, Icon::Information};
}

const Question initFailure{QStringLiteral("Could not initialize spell checker dictionary."),
                           QStringLiteral("Error"), Buttons::OK, Icon::Critical};

// Row texts from top to bottom, so a comparison checks the order as well as the content.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The same for the list of wrong words, which is its own class and gives its rows by text(i)
// rather than through items.
QStringList texts(const WrongWordList *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->text(i);
    return out;
}

// A prompter that answers from a script and, at every question, notes what
// the tests want to know about the moment it was asked.
class ProbingPrompter : public ScriptedPrompter
{
public:
    using ScriptedPrompter::ScriptedPrompter;
    // The hook runs before the scripted answer is given, so it sees the window in the middle of
    // the call that asked: a notice still up, a pointer still busy. By the time the call returns
    // to the test, that state is gone.
    Answer ask(const Question &question) override
    {
        if (onAsk)
            onAsk(question);
        return ScriptedPrompter::ask(question);
    }
    // Left empty, it is skipped. The tests set it to a lambda that holds their local variables by
    // reference, so it is good only for questions asked while that test function is running.
    std::function<void(const Question &)> onAsk;
};

// Makes a folder refuse new files and renames, also to root, for as long
// as it lives.
class LockedFolder
{
public:
    // Takes effect at once and is undone by the destructor, so the object's scope is the time for
    // which writes fail.
    explicit LockedFolder(QString folder) : m_folder(std::move(folder))
    {
        // Permission bits do not stop root, so root sets the file system's immutable flag instead.
        // A chattr that is missing or that the file system refuses gives a result other than 0 and
        // leaves m_locked false. Other users just lose the write bit.
        if (geteuid() == 0)
            m_locked = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_folder}) == 0;
        else
            m_locked = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Undoes the lock by the same branch that made it. Without this the temporary folder could not
    // be emptied and removed when the fixture goes.
    ~LockedFolder()
    {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
        else
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Whether a file can no longer be made there.
    bool locked() const
    {
        // Tries a real write instead of relying on the result of the lock command alone. When the
        // lock failed, the open is not attempted, so no probe file is left behind.
        QFile probe(m_folder + QStringLiteral("/probe"));
        return m_locked && !probe.open(QIODevice::WriteOnly);
    }

private:
    QString m_folder;
    bool m_locked = false;
};

} // namespace

// Drives the main window and its spelling dialog as a user would, through the menu, mouse and
// keys, and compares lists, boxes, editor text and dictionary file. Qt Test calls init before and
// cleanup after each test and each data row, so each starts with a new folder and a good
// dictionary. A test then calls start, which stores settings and loads the window, and check,
// which opens the dialog on a text; the click helpers need that dialog to exist. Functions ending
// in _data supply the rows for the test of the same name.
class tst_SpellChecking : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void engineStartsOnceBehindItsNotice();
    void firstRunQuestionsFromTheMenu_data();
    void firstRunQuestionsFromTheMenu();
    void damagedDictionaryIsReportedAndTheEngineStillStarts();
    void initializeOnStartupLastsAcrossARestart();

    void dialogHasItsCaptionsSizesAndStates();
    void checkSpellingListsAndReports_data();
    void checkSpellingListsAndReports();
    void checkOfATextStillArrivingCoversAllOfIt();
    void checkIsCentredAndRepeatable();
    void entriesCannotBeEditedInTheList();

    void wrongWordShowsSuggestionsAndFindsIt();
    void suggestionsComeOnceEachInTheRulesOrder();
    void articleAndCapitalizationEntriesOfferOneSuggestion_data();
    void articleAndCapitalizationEntriesOfferOneSuggestion();
    void replaceChangesTheFirstExactOccurrence_data();
    void replaceChangesTheFirstExactOccurrence();
    void replaceLeavesTheEditorAsAWholeTextWrite();
    void replaceWithoutAnOccurrenceStillRemovesTheEntry();
    void doubleClickOnASuggestionReplaces();
    void addStoresTheWordAndItIsFoundAgain();
    void addFailuresAreShownAndKeepTheEntry_data();
    void addFailuresAreShownAndKeepTheEntry();
    void ignoreRemovesAndTheLastOneHides();
    void quitHidesAndTheNextCheckReusesTheWindow();
    void buttonsWithNothingSelectedDoNothing();
    void closingTheProgramClosesTheOpenDialog();
    void boxesAreTheDialogsAndTheReportLeavesTheKeysInTheList();
    void escapeQuitsAndEnterOnASuggestionReplaces_data();
    void escapeQuitsAndEnterOnASuggestionReplaces();
    void ignoreHidesTheMarksOfAWrongWord_data();
    void ignoreHidesTheMarksOfAWrongWord();
    void theFirstDownInAListPicksItsFirstRow();

private:
    // Must come before check, since it loads the window. A second call would write the settings
    // again, which is why the restart test loads its second window by hand.
    frmMain &start(const QString &spellCheck = QStringLiteral("0"),
                   const QString &asYouType = QStringLiteral("0"));
    // Makes a new window over the same folder and stored settings, which is how a restart is
    // played.
    void recreate() { m_main->recreate(); }
    ::frmSpelling *dialog() const { return qobject_cast<::frmSpelling *>(m_main->window->frmSpelling.data()); }
    // Check Spelling on text, from the menu.
    ::frmSpelling &check(const QString &text);
    void clickEntry(const QString &entry);
    void clickSuggestion(const QString &suggestion);
    QString dictionaryPath() const { return m_main->dir->filePath(QStringLiteral("Dictionary.db")); }

    // Owns the window, the prompter, the record of opened addresses and the temporary folder.
    // References taken from it, such as the dialog or the editor, end with it in cleanup.
    std::unique_ptr<ScriptedMainWindow<ProbingPrompter>> m_main;
};

// The order matters: the dictionary path lies inside the folder, and the word file has to be there
// before a window looks for it. Tests about a missing or damaged dictionary delete or overwrite
// the file afterwards.
void tst_SpellChecking::init()
{
    m_main = std::make_unique<ScriptedMainWindow<ProbingPrompter>>(Answer::OK, QString());
    QVERIFY(m_main->newFolder());
    QVERIFY(writeFile(dictionaryPath(), encoded(wordFile(fixtureWords))));
    recreate();
}

// Closing the main window sets appClosing, a global that outlives the fixture. It is cleared after
// the window has gone, so that the next test does not begin as a program that is shutting down.
void tst_SpellChecking::cleanup()
{
    m_main.reset();
    appClosing = false;
}

// A failed load only warns here, because the QVERIFY macros return without a value and cannot be
// used in a function that returns a reference. The tests' own comparisons have to catch what
// follows.
frmMain &tst_SpellChecking::start(const QString &spellCheck, const QString &asYouType)
{
    storeAll(spellCheck, asYouType);
    if (!m_main->window->Load(QString()))
        qWarning("Load failed");
    return *m_main->window;
}

::frmSpelling &tst_SpellChecking::check(const QString &text)
{
    // Puts in the whole text and triggers the menu action, which works through to the end before
    // it returns: the engine start on first use, the listing and the report box. The caller can
    // therefore read the lists straight away. The dialog exists afterwards even for an empty text,
    // which is what makes the dereference below valid.
    m_main->window->visibleEditor().setText(text);
    m_main->window->mnuSpellCheck_Check->trigger();
    return *dialog();
}

// Sends a real mouse click to the middle of the row, so the list's own selection and click
// handling run as they do for a user. A missing entry marks the test as failed but returns only
// from this helper; the calling test goes on to its next line.
void tst_SpellChecking::clickEntry(const QString &entry)
{
    WrongWordList *list = dialog()->lstWrong;
    const int row = list->findRow(entry);
    QVERIFY2(row >= 0, qPrintable(entry));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

// Matches the whole text of a suggestion, so Hell does not pick Hello. When there is no such row,
// the failure message shows the suggestions that are there, joined by bars.
void tst_SpellChecking::clickSuggestion(const QString &suggestion)
{
    QListWidget *list = dialog()->lstSug;
    const QList<QListWidgetItem *> items = list->findItems(suggestion, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(texts(list).join(QLatin1Char('|'))));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void tst_SpellChecking::engineStartsOnceBehindItsNotice()
{
    // The marks and the start-up option are both off, so loading the window must not create the
    // notice or start the engine.
    start();
    QVERIFY(!m_main->window->frmInit);
    // The load's message shows while the notice is up and the pointer busy.
    QVERIFY(writeFile(dictionaryPath(), "not a container"));
    // The notice is up only during InitializeEngine. The unreadable file makes the load ask a
    // question, and that moment is when the hook can look at the notice and the pointer; the
    // results are kept here and checked after the call.
    bool noticeShown = false;
    bool busy = false;
    m_main->prompter->onAsk = [&](const Question &) {
        auto *notice = qobject_cast<frmInit *>(m_main->window->frmInit.data());
        noticeShown = notice && notice->isVisible()
                      && notice->Label1->text() == QStringLiteral("Initializing spell check engine...")
                      && notice->size() == QSize(twipsToPixelsX(2130), twipsToPixelsY(1215))
                      // Its text whole, however the font wraps it.
                      && notice->Label1->heightForWidth(notice->Label1->width())
                             <= notice->Label1->height();
        busy = Services::mousePointer() == Services::MousePointer::Hourglass;
    };
    m_main->window->InitializeEngine();
    QCOMPARE(m_main->prompter->asked.size(), 1);
    QVERIFY(m_main->prompter->asked[0].text.startsWith(QStringLiteral("An error has occured while loading")));
    QVERIFY(noticeShown);
    QVERIFY(busy);
    // A dictionary that cannot be read still counts as a started engine. The flag is what keeps a
    // later call from loading again.
    QCOMPARE(m_main->window->engineInitialized, qint16(1));
    QVERIFY(!m_main->window->frmInit->isVisible());
    QCOMPARE(Services::mousePointer(), Services::MousePointer::Default);
    QVERIFY(!m_main->window->frmInit->isModal());
    const QRect main = m_main->window->frameGeometry();
    // One pixel of play, because centring a window over another with an odd difference in size has
    // to round.
    QVERIFY(qAbs(m_main->window->frmInit->frameGeometry().center().x() - main.center().x()) <= 1);
    QVERIFY(qAbs(m_main->window->frmInit->frameGeometry().center().y() - main.center().y()) <= 1);

    // Started once: a good file now is not read again, and nothing shows.
    QVERIFY(writeFile(dictionaryPath(), encoded(wordFile(fixtureWords))));
    // The file is good by now, so a second load would fill the words. Their absence, with the
    // count of questions still 1, shows that the call did nothing.
    m_main->window->InitializeEngine();
    QCOMPARE(m_main->prompter->asked.size(), 1);
    QVERIFY(!m_main->window->dictionary().words);
    QVERIFY(m_main->window->mnuSpellCheck->menuAction()->isEnabled());
}

void tst_SpellChecking::firstRunQuestionsFromTheMenu_data()
{
    // Each row lists the answers in the order of the questions. Yes to the download opens the
    // address and leaves the engine unstarted; No leads to the offer of a new word list, where
    // only Yes starts the engine. The closing OK answers the failure box in the first two rows and
    // the report in the last.
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("opened");
    QTest::newRow("download") << QList<Answer>{Answer::Yes, Answer::OK, Answer::OK} << false << true;
    QTest::newRow("no, no") << QList<Answer>{Answer::No, Answer::No, Answer::OK} << false << false;
    QTest::newRow("no, create") << QList<Answer>{Answer::No, Answer::Yes, Answer::OK} << true << false;
}

void tst_SpellChecking::firstRunQuestionsFromTheMenu()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, started);
    QFETCH(bool, opened);
    // The missing file is what brings up the first-run questions. They come at the menu's check
    // and not at start, since start leaves the engine alone.
    QVERIFY(QFile::remove(dictionaryPath()));
    start();
    m_main->prompter->answers = answers;
    m_main->window->visibleEditor().setText(QStringLiteral("helo"));
    m_main->window->mnuSpellCheck_Check->trigger();

    const QList<Question> &asked = m_main->prompter->asked;
    // Guards the indexes below: the first three questions are read by position, and the fourth
    // only after its branch has compared the exact size.
    QVERIFY(asked.size() >= 3);
    QCOMPARE(asked[0], (Question{QStringLiteral("An actual Wordlist can be downloaded at: ") + wordListUrl()
                                     + QStringLiteral(" \r\nShould I execute this link?"),
                                 QStringLiteral("Download Wordlist"), Buttons::YesNo, Icon::Information}));
    // The address is opened only after Yes; in the other rows the record must stay empty.
    QCOMPARE(m_main->urls->opened, opened ? QList<QString>{wordListUrl()} : QList<QString>{});
    if (opened) {
        QCOMPARE(asked[1], (Question{QStringLiteral("When you have downloaded this file, unpack it to: ")
                                         + QDir::toNativeSeparators(m_main->dir->path()) + QDir::separator()
                                         + QStringLiteral("\r\nand restart the program!\r\n\r\n"
                                                          "Thanks to Tessaly for the Webspace!"),
                                     QStringLiteral("Penwick"), Buttons::OK, Icon::None}));
    } else {
        QCOMPARE(asked[1], (Question{QStringLiteral("Word list couldn't be found!\r\nShould a new one be created?"),
                                     QStringLiteral("Error"), Buttons::YesNo, Icon::Critical}));
    }
    // The flag and the menu go together. When no dictionary came about, the Spelling menu and its
    // items are disabled, although the check that was under way still runs to its report.
    QCOMPARE(m_main->window->engineInitialized, qint16(started ? 1 : 0));
    QCOMPARE(m_main->window->mnuSpellCheck->menuAction()->isEnabled(), started);
    QCOMPARE(m_main->window->mnuSpellCheck_Check->isEnabled(), started);
    QCOMPARE(m_main->window->mnuSpellCheck_Initialize->isEnabled(), started);
    if (started) {
        // The new dictionary holds "dictionary" alone, so helo is wrong.
        QCOMPARE(readFile(dictionaryPath()).size(), 44);
        QCOMPARE(asked.size(), 3);
        // One word checked, one wrong, 100 percent, in a dictionary of one word.
        QCOMPARE(asked[2], report(1, 1, 100, 1));
        QCOMPARE(texts(dialog()->lstWrong), QStringList{QStringLiteral("helo")});
    } else {
        QVERIFY(!QFile::exists(dictionaryPath()));
        // The failure, then the check once all the same: with no dictionary
        // every word counts as found.
        QCOMPARE(asked.size(), 4);
        // The order is fixed: first the failure box, then the report of the check, which names 0
        // wrong words and 0 words searched.
        QCOMPARE(asked[2], initFailure);
        QCOMPARE(asked[3], report(1, 0, 0, 0));
        QVERIFY(!dialog()->isVisible());
    }
}

void tst_SpellChecking::damagedDictionaryIsReportedAndTheEngineStillStarts()
{
    QByteArray container = encoded(wordFile(fixtureWords));
    // Flipping one bit changes the byte whatever its value was, so the stored checksum no longer
    // fits the content, while the words themselves are untouched.
    container[4] = char(container[4] ^ 1); // the checksum byte
    QVERIFY(writeFile(dictionaryPath(), container));
    start();
    m_main->window->InitializeEngine();
    QCOMPARE(m_main->prompter->asked.size(), 1);
    // Only the end of the message is compared, as the part before it is not what this test is
    // about.
    QVERIFY2(m_main->prompter->asked[0].text.endsWith(
                 QStringLiteral("The data might be corrupted (checksum did not match expected value)")),
             qPrintable(m_main->prompter->asked[0].text));
    QCOMPARE(m_main->window->engineInitialized, qint16(1));
    QVERIFY(m_main->window->mnuSpellCheck->menuAction()->isEnabled());
}

void tst_SpellChecking::initializeOnStartupLastsAcrossARestart()
{
    start();
    QAction *item = m_main->window->mnuSpellCheck_Initialize;
    QVERIFY(!item->isChecked());
    // One trigger both ticks the item and writes the setting, so no save at closing is needed for
    // it to last.
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(store().value(QStringLiteral("lfSpellCheck")).toString(), QStringLiteral("1"));
    // It only decides the next start.
    QCOMPARE(m_main->window->engineInitialized, qint16(0));

    // The new window is loaded directly and not through start, because start would store "0" over
    // the choice that was just made.
    recreate();
    if (!m_main->window->Load(QString()))
        QFAIL("Load failed");
    QCOMPARE(m_main->window->engineInitialized, qint16(1));
    // The index counts from 0, so 28 words give 27. This also shows that the start-up itself read
    // the dictionary, with no menu command given.
    QCOMPARE(m_main->window->dictionary().lastIndex, qint32(fixtureWords.size() - 1));
    QVERIFY(m_main->window->mnuSpellCheck_Initialize->isChecked());

    m_main->window->mnuSpellCheck_Initialize->trigger();
    QVERIFY(!m_main->window->mnuSpellCheck_Initialize->isChecked());
    QCOMPARE(store().value(QStringLiteral("lfSpellCheck")).toString(), QStringLiteral("0"));
    QVERIFY(m_main->prompter->asked.isEmpty());
}

void tst_SpellChecking::dialogHasItsCaptionsSizesAndStates()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("helo"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Spelling"));
    // Sizes are given in twips, 1440 to the inch, and converted as the dialog does it, so the test
    // holds at other screen resolutions. At 96 dots per inch a pixel is 15 twips, and 6795 by 4380
    // becomes 453 by 292.
    QCOMPARE(d.size(), QSize(twipsToPixelsX(6795), twipsToPixelsY(4380)));
    QVERIFY(d.windowFlags() & Qt::Dialog);
    QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!d.isModal());
    QCOMPARE(d.parentWidget(), m_main->window.get());
    QCOMPARE(d.lblNF->text(), QStringLiteral("Words not found in dictionary:"));
    QCOMPARE(d.lblSug->text(), QStringLiteral("Suggestions:"));
    // Places are left, top, width and height in twips. The three buttons that act on an entry are
    // disabled until one is chosen; Quit is usable from the beginning.
    const struct { QPushButton *button; const char *caption; QRect place; bool enabled; } buttons[] = {
        {d.cmdReplace, "Replace the word", {120, 3360, 1695, 375}, false},
        {d.cmdAdd, "AddWord", {1920, 3360, 1695, 375}, false},
        {d.cmdIgnore, "Ignore it!", {3720, 3360, 1695, 375}, false},
        {d.cmdQuit, "Quit", {5040, 3960, 1695, 375}, true},
    };
    for (const auto &b : buttons) {
        QCOMPARE(b.button->text(), QLatin1String(b.caption));
        QCOMPARE(b.button->isEnabled(), b.enabled);
        QCOMPARE(b.button->geometry(), QRect(twipsToPixelsX(b.place.x()), twipsToPixelsY(b.place.y()),
                                             twipsToPixelsX(b.place.width()),
                                             twipsToPixelsY(b.place.height())));
    }
    QCOMPARE(d.lstWrong->geometry(), QRect(twipsToPixelsX(120), twipsToPixelsY(480),
                                           twipsToPixelsX(6615), twipsToPixelsY(1425)));
    QCOMPARE(d.lstSug->geometry(), QRect(twipsToPixelsX(120), twipsToPixelsY(2400),
                                         twipsToPixelsX(6615), twipsToPixelsY(840)));
    QCOMPARE(d.lstWrong->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!d.lstSug->isSortingEnabled()); // sorted by the dialog itself
    QVERIFY(d.lstSug->count() == 0);
}

void tst_SpellChecking::entriesCannotBeEditedInTheList()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("zat helo wrng"));
    // Rows follow the order of the text: zat is 0, helo 1 and wrng 2.
    d.lstWrong->setCurrentRow(1);
    QCOMPARE(d.selectedEntry(), QStringLiteral("helo"));
    // An editor of the list's would be a line edit opened over the row.
    const auto editorOpen = [&d] {
        // The search goes through the children at every depth, so an editor placed inside the
        // viewport would be found too. It must also be visible to count.
        const QList<QLineEdit *> edits = d.lstWrong->findChildren<QLineEdit *>();
        return std::any_of(edits.begin(), edits.end(),
                           [](const QLineEdit *e) { return e->isVisible(); });
    };
    // A double click and F2 are the usual ways to open an editor in a Qt list, so both are tried.
    QTest::mouseDClick(d.lstWrong->viewport(), Qt::LeftButton, {}, d.lstWrong->rowRect(1).center());
    QVERIFY(!editorOpen());
    // F2 works on the current row, so the row is set again in case the double click changed it.
    d.lstWrong->setCurrentRow(1);
    QTest::keyClick(d.lstWrong, Qt::Key_F2);
    QVERIFY(!editorOpen());
    QCOMPARE(texts(d.lstWrong),
             (QStringList{QStringLiteral("zat"), QStringLiteral("helo"), QStringLiteral("wrng")}));
}

void tst_SpellChecking::checkSpellingListsAndReports_data()
{
    // The expected entries are in the order in which the list shows them. Tokens are the pieces
    // between single blanks, and percent is entries per token as the report rounds it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("tokens"); // -1: no report
    QTest::addColumn<int>("percent");
    const auto row = [](const char *name, const QString &text, const QStringList &entries, int tokens,
                        int percent) { QTest::newRow(name) << text << entries << tokens << percent; };
    // With nothing to check no box appears, which the count of -1 stands for.
    row("empty", QString(), {}, -1, 0);
    // One blank separates two empty pieces, so two words are reported and neither is wrong.
    row("one blank", QStringLiteral(" "), {}, 2, 0);
    // A small letter after a full stop and a blank makes an entry of both words together. The next
    // rows show what prevents it: a capital, or a line break between the two.
    row("end. the", QStringLiteral("end. the"), {QStringLiteral("end. the")}, 2, 50);
    row("end. The", QStringLiteral("end. The"), {}, 2, 0);
    row("end. line break the", QStringLiteral("end. \r\nthe"), {}, 2, 0);
    // Without a blank the line break does not divide the text, so this is a single token.
    row("end. line break the, no blank", QStringLiteral("end.\r\nthe"), {}, 1, 0);
    // The article rule looks at the word that follows, in either letter case of the article, and
    // the entry holds both words.
    row("a apple", QStringLiteral("a apple"), {QStringLiteral("a apple")}, 2, 50);
    row("A apple", QStringLiteral("A apple"), {QStringLiteral("A apple")}, 2, 50);
    row("articles that fit", QStringLiteral("an hour an apple a pear"), {}, 6, 0);
    // The second blank puts an empty token between the article and the word, so they are no longer
    // neighbours and no entry is made; the count is 3.
    row("a, two blanks, apple", QStringLiteral("a  apple"), {}, 3, 0);
    row("Helo with a comma", QStringLiteral("Helo,"), {QStringLiteral("Helo")}, 1, 100);
    // Repeats are not folded. Each occurrence gets its own entry and counts towards the
    // percentage.
    row("three times", QStringLiteral("helo helo helo"),
        {QStringLiteral("helo"), QStringLiteral("helo"), QStringLiteral("helo")}, 3, 100);
    // Two tokens give three entries, one for the missing capital and one for each wrong word, so
    // the share is 3 / 2 = 150 percent. The percentage is not limited to 100.
    row("Teh. teh", QStringLiteral("Teh. teh"),
        {QStringLiteral("Teh. teh"), QStringLiteral("Teh"), QStringLiteral("teh")}, 2, 150);
    // 1 of 8 is 12.5 percent and shows as 12, while 3 of 8 in the next row is 37.5 and shows as
    // 38: a half goes to the even neighbour. Ordinary rounding would give 13 here.
    row("one in eight", QStringLiteral("the cat sat on the mat and helo"), {QStringLiteral("helo")}, 8, 12);
    row("three of eight", QStringLiteral("xq the cat sat on the zq yq"),
        {QStringLiteral("xq"), QStringLiteral("zq"), QStringLiteral("yq")}, 8, 38);
    // The address is not listed as a wrong word, but it does count as a token.
    row("address", QStringLiteral("a me@example.com"), {}, 2, 0);
    // Four entries in nine tokens are 44.4 percent, shown as 44. The entry "mat. this" comes
    // before "an mat", although the article stands earlier in the text, so the list is not sorted
    // by where an entry begins.
    row("the sentence", QStringLiteral("Teh cat sat on an mat. this is wrng."),
        {QStringLiteral("Teh"), QStringLiteral("mat. this"), QStringLiteral("an mat"), QStringLiteral("wrng")},
        9, 44);
}

void tst_SpellChecking::checkSpellingListsAndReports()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QFETCH(int, tokens);
    QFETCH(int, percent);
    start();
    ::frmSpelling &d = check(text);
    QCOMPARE(texts(d.lstWrong), entries);
    // The dialog shows only when there is something to list. The report appears for a clean text
    // as well.
    QCOMPARE(d.isVisible(), !entries.isEmpty());
    if (tokens < 0)
        QCOMPARE(m_main->prompter->asked, QList<Question>{});
    else
        QCOMPARE(m_main->prompter->asked,
                 QList<Question>{report(tokens, int(entries.size()), percent, int(fixtureWords.size()))});
    // The document is not touched.
    QCOMPARE(m_main->window->visibleEditor().Text(), text);
}

void tst_SpellChecking::checkOfATextStillArrivingCoversAllOfIt()
{
    start();
    QString text;
    // Long enough to be loaded in pieces, with at least two pieces' length beyond the limit at
    // which that begins. Each line adds 24 characters, 22 of text and 2 for the line break.
    while (text.size() < GradualLoad::fromLength + 2 * GradualLoad::pieceLength)
        text += QStringLiteral("the cat sat on the mat") + crlf;
    // The only wrong word stands at the very end, so it is listed only if the check has waited for
    // the last piece.
    text += QStringLiteral("the end wrng");
    const QString path = m_main->path(QStringLiteral("large.txt"));
    QVERIFY(writeFile(path, text.toUtf8()));
    QVERIFY(m_main->window->OpenFile(path));
    RichTextBox &editor = m_main->window->visibleEditor();
    // The load must still be under way at this point, or the test would show nothing. No events
    // are processed between opening the file and triggering the check.
    QVERIFY(editor.loading());
    m_main->window->mnuSpellCheck_Check->trigger();
    QCOMPARE(texts(dialog()->lstWrong), QStringList{QStringLiteral("wrng")});
    // The check completes the load itself, and the text that results is the whole file.
    QVERIFY(!editor.loading());
    QCOMPARE(editor.Text(), text);
}

void tst_SpellChecking::checkIsCentredAndRepeatable()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("helo"));
    const QRect main = m_main->window->frameGeometry();
    QVERIFY(qAbs(d.frameGeometry().center().x() - main.center().x()) <= 1);
    QVERIFY(qAbs(d.frameGeometry().center().y() - main.center().y()) <= 1);
    // Moved away first, so that the second centring can be seen.
    d.move(0, 0);
    // Again, while the dialog is open: re-centred, a fresh list.
    ::frmSpelling &again = check(QStringLiteral("wrng helo"));
    QCOMPARE(&again, &d);
    QVERIFY(qAbs(d.frameGeometry().center().x() - main.center().x()) <= 1);
    QCOMPARE(texts(d.lstWrong), (QStringList{QStringLiteral("wrng"), QStringLiteral("helo")}));
}

void tst_SpellChecking::wrongWordShowsSuggestionsAndFindsIt()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("the helo and the Helo"));
    clickEntry(QStringLiteral("Helo"));
    // The rules' list in the rules' order (the list box does not sort it):
    // the near ones first, the likeliest the doubled letter typed once.
    const QStringList suggestions = texts(d.lstSug);
    // Compared with the rule function first, then with a list written out by hand, so that a
    // change in the rules is noticed even though both sides of this line would change with it.
    QCOMPARE(suggestions, entrySuggestions(QStringLiteral("Helo"), m_main->window->dictionary()));
    QCOMPARE(suggestions.value(0), QStringLiteral("Hello"));
    QCOMPARE(QSet<QString>(suggestions.begin(), suggestions.end()),
             (QSet<QString>{QStringLiteral("Hello"), QStringLiteral("Halo"), QStringLiteral("Held"),
                            QStringLiteral("Hell"), QStringLiteral("Help"), QStringLiteral("Hero")}));
    QVERIFY(!d.cmdReplace->isEnabled());
    QVERIFY(d.cmdAdd->isEnabled());
    QVERIFY(d.cmdIgnore->isEnabled());
    // The next occurrence in any letter case after the selection.
    RichTextBox &editor = m_main->window->visibleEditor();
    // In "the helo and the Helo" the two places are 4 and 17. The search ignores letter case, so
    // the entry Helo stops at helo first.
    QCOMPARE(editor.SelStart(), 4);
    QCOMPARE(editor.SelLength(), 4);
    // Clicked again, the entry is found again further on, then from the start.
    clickEntry(QStringLiteral("Helo"));
    QCOMPARE(editor.SelStart(), 17);
    clickEntry(QStringLiteral("Helo"));
    QCOMPARE(editor.SelStart(), 4);
    QCOMPARE(texts(d.lstSug), suggestions);
    clickSuggestion(QStringLiteral("Hell"));
    QVERIFY(d.cmdReplace->isEnabled());
    QCOMPARE(editor.SelStart(), 4); // a suggestion finds nothing
    // An entry that is no longer in the document leaves the selection.
    editor.setText(QStringLiteral("the hello"));
    editor.setSelStart(2);
    clickEntry(QStringLiteral("helo"));
    QCOMPARE(editor.SelStart(), 2);
    QCOMPARE(editor.SelLength(), 0);
}

void tst_SpellChecking::suggestionsComeOnceEachInTheRulesOrder()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("zat"));
    clickEntry(QStringLiteral("zat"));
    // The dictionary's Cat and cat are one suggestion.
    const QStringList suggestions = texts(d.lstSug);
    // This line checks the order. The one below compares sorted small letters, so it does not
    // matter which of Cat and cat was kept, only that there is one of them.
    QCOMPARE(suggestions, entrySuggestions(QStringLiteral("zat"), m_main->window->dictionary()));
    QStringList lower = suggestions;
    for (QString &s : lower)
        s = s.toLower();
    lower.sort();
    QCOMPARE(lower, (QStringList{QStringLiteral("bat"), QStringLiteral("cat"), QStringLiteral("hat"),
                                 QStringLiteral("mat"), QStringLiteral("sat")}));
}

void tst_SpellChecking::articleAndCapitalizationEntriesOfferOneSuggestion_data()
{
    // The column addable tells whether Add is offered. A pair with the wrong article cannot be
    // added; a pair with a missing capital can.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<bool>("addable");
    QTest::newRow("a apple") << QStringLiteral("a apple") << QStringLiteral("a apple")
                             << QStringLiteral("an apple") << false;
    QTest::newRow("an book") << QStringLiteral("an book") << QStringLiteral("an book")
                             << QStringLiteral("a book") << false;
    QTest::newRow("end. the") << QStringLiteral("end. the") << QStringLiteral("end. the")
                              << QStringLiteral("end. The") << true;
}

void tst_SpellChecking::articleAndCapitalizationEntriesOfferOneSuggestion()
{
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(QString, suggestion);
    QFETCH(bool, addable);
    start();
    ::frmSpelling &d = check(text);
    clickEntry(entry);
    QCOMPARE(texts(d.lstSug), QStringList{suggestion});
    // Even a single suggestion is not chosen beforehand, so Replace waits for a click on it.
    QVERIFY(d.lstSug->selectedItems().isEmpty());
    QCOMPARE(d.cmdAdd->isEnabled(), addable);
    QVERIFY(d.cmdIgnore->isEnabled());
    QVERIFY(!d.cmdReplace->isEnabled()); // as it was
}

void tst_SpellChecking::replaceChangesTheFirstExactOccurrence_data()
{
    // Replace looks for the entry as plain text with exact letter case, from the start of the
    // document. It does not use the place the check found, nor the selection in the editor.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("result");
    // The first "a apple" begins at offset 5, with the last letter of banana. Putting "an apple"
    // there gives "bananan apple", and the real article error further on stays.
    QTest::newRow("inside a longer word") << QStringLiteral("banana apple. a apple") << QStringLiteral("a apple")
                                          << QStringLiteral("an apple") << QStringLiteral("bananan apple. a apple");
    // The click on the entry may select helo, as finding ignores letter case, but Replace skips it
    // and changes the Helo at offset 5.
    QTest::newRow("letter case counts") << QStringLiteral("helo Helo") << QStringLiteral("Helo")
                                        << QStringLiteral("Help") << QStringLiteral("helo Help");
    // An entry may run across a line break. The suggestion carries the same break, so only the
    // letter t changes.
    QTest::newRow("line break inside the entry")
        << QStringLiteral("Some end. the\r\nfoo") << QStringLiteral("end. the\r\nfoo")
        << QStringLiteral("end. The\r\nfoo") << QStringLiteral("Some end. The\r\nfoo");
    // With two characters for each line break zat begins at 21; counted as one each it would be
    // 19, and the wrong letters would be replaced.
    QTest::newRow("on a later line") << QStringLiteral("the cat\r\nsat on\r\nthe zat") << QStringLiteral("zat")
                                     << QStringLiteral("mat") << QStringLiteral("the cat\r\nsat on\r\nthe mat");
}

void tst_SpellChecking::replaceChangesTheFirstExactOccurrence()
{
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(QString, suggestion);
    QFETCH(QString, result);
    start();
    ::frmSpelling &d = check(text);
    // Taken before the click, since Replace removes one entry and hides the dialog when that was
    // the last.
    const qsizetype before = d.lstWrong->count();
    clickEntry(entry);
    clickSuggestion(suggestion);
    d.cmdReplace->click();
    QCOMPARE(m_main->window->visibleEditor().Text(), result);
    QCOMPARE(d.lstWrong->count(), before - 1);
    QVERIFY(d.lstWrong->selectedRow() < 0);
    // Replace empties the suggestions, unlike Add and Ignore, which leave them on view.
    QCOMPARE(d.lstSug->count(), 0);
    QCOMPARE(d.isVisible(), before > 1);
}

void tst_SpellChecking::replaceLeavesTheEditorAsAWholeTextWrite()
{
    start();
    RichTextBox &editor = m_main->window->visibleEditor();
    ::frmSpelling &d = check(QStringLiteral("one\r\ntwo zat three\r\nfour"));
    // The user types after the check: the next Replace works on that text.
    editor.setSelStart(0);
    editor.setSelText(QStringLiteral("Sat "));
    // There has to be something to undo at this point, or the check for a lost undo history
    // further down would prove nothing.
    QVERIFY(editor.widget()->document()->isUndoAvailable());
    clickEntry(QStringLiteral("zat"));
    clickSuggestion(QStringLiteral("mat"));
    // The caret is put away from 0, so that its return to the start can be seen.
    editor.setSelStart(6);
    // Made just before the click, so that it counts the change from Replace and not the typing
    // before it. One change means the text is written once.
    QSignalSpy changes(&editor, &RichTextBox::Change);
    d.cmdReplace->click();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(editor.Text(), QStringLiteral("Sat one\r\ntwo mat three\r\nfour"));
    QCOMPARE(editor.SelStart(), 0);
    QCOMPARE(editor.SelLength(), 0);
    QVERIFY(!editor.widget()->document()->isUndoAvailable());
    // Three lines give three blocks; the line breaks were neither lost nor doubled by the write.
    QCOMPARE(editor.widget()->document()->blockCount(), 3);
    // The kept copy follows, and typing again is seen.
    check(QStringLiteral("zat one zat"));
    clickEntry(QStringLiteral("zat"));
    // Clicking the entry selected zat. The caret goes to the start first, so that the x is
    // inserted there and does not overwrite the word.
    editor.setSelStart(0);
    editor.setSelText(QStringLiteral("x"));
    clickSuggestion(QStringLiteral("mat"));
    d.cmdReplace->click();
    // The typed x is kept and only the first zat changes, so Replace worked on the current text
    // and not on the one that was checked.
    QCOMPARE(editor.Text(), QStringLiteral("xmat one zat"));
}

void tst_SpellChecking::replaceWithoutAnOccurrenceStillRemovesTheEntry()
{
    start();
    RichTextBox &editor = m_main->window->visibleEditor();
    ::frmSpelling &d = check(QStringLiteral("the zat and the helo"));
    // Changes the document behind the dialog's back: the list still holds zat, but the text no
    // longer does.
    editor.setText(QStringLiteral("the cat and the helo"));
    clickEntry(QStringLiteral("zat"));
    clickSuggestion(QStringLiteral("mat"));
    QSignalSpy changes(&editor, &RichTextBox::Change);
    d.cmdReplace->click();
    // The text is written back even though nothing in it was replaced, so a change is still
    // announced once.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(editor.Text(), QStringLiteral("the cat and the helo"));
    QCOMPARE(texts(d.lstWrong), QStringList{QStringLiteral("helo")});
}

void tst_SpellChecking::doubleClickOnASuggestionReplaces()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("the zat"));
    clickEntry(QStringLiteral("zat"));
    QListWidget *list = d.lstSug;
    // Worked out before the clicks, because Replace empties the list and the row is gone
    // afterwards.
    const QRect place = list->visualItemRect(list->findItems(QStringLiteral("mat"), Qt::MatchExactly).first());
    // As the window system delivers one: press, release, press, double
    // click, release.
    QWidget *viewport = list->viewport();
    const QPoint at = place.center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Delivered directly, so Replace has finished when this returns. The release that follows goes
    // to a viewport whose dialog is already hidden but not deleted.
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QCOMPARE(m_main->window->visibleEditor().Text(), QStringLiteral("the mat"));
    QCOMPARE(d.lstWrong->count(), 0);
    QVERIFY(!d.isVisible());
}

void tst_SpellChecking::addStoresTheWordAndItIsFoundAgain()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("the Helo and wrng"));
    clickEntry(QStringLiteral("Helo"));
    // Drops the report of the check, so that only the message of Add is left to compare.
    m_main->prompter->asked.clear();
    d.cmdAdd->click();
    QCOMPARE(m_main->prompter->asked, (QList<Question>{{QStringLiteral("Helo added to Database!"),
                                                   QStringLiteral("Penwick"), Buttons::OK,
                                                   Icon::Information}}));
    QCOMPARE(texts(d.lstWrong), QStringList{QStringLiteral("wrng")});
    QVERIFY(d.isVisible());
    // Suggestions stay on view after their entry has gone.
    QCOMPARE(d.lstSug->count(), 6);
    Dictionary &dict = m_main->window->dictionary();
    // The new word takes the next free index: the last one goes from 27 to 28, and a search for
    // the word in small letters returns 28.
    QCOMPARE(dict.lastIndex, qint32(fixtureWords.size()));
    QCOMPARE(FindWord(dict.words, dict.index, "helo"), qint32(fixtureWords.size()));
    // The word is stored in small letters at the end of the file, with its own line break, and the
    // earlier words keep their order.
    QCOMPARE(decoded(readFile(dictionaryPath())), wordFile(fixtureWords) + "helo\r\n");
    m_main->prompter->asked.clear();
    // Checked again in its original spelling with the capital, it is no longer listed.
    check(QStringLiteral("the Helo and wrng"));
    QCOMPARE(texts(d.lstWrong), QStringList{QStringLiteral("wrng")});
}

void tst_SpellChecking::addFailuresAreShownAndKeepTheEntry_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("entry");
    // Empty where the end of the message comes from the operating system; the test then looks for
    // the path of the dictionary in it instead.
    QTest::addColumn<QString>("reason"); // what the message ends with
    QTest::newRow("damaged") << QStringLiteral("damaged") << QStringLiteral("helo")
                             << QStringLiteral("The data might be corrupted (checksum did not match expected value)");
    QTest::newRow("cannot be written") << QStringLiteral("locked") << QStringLiteral("helo") << QString();
    // The file holds one word to a line, so an entry with a line break in it is refused, although
    // Add is enabled for it.
    QTest::newRow("line break") << QString() << QStringLiteral("end. the\r\nfoo")
                                << QStringLiteral("A word to add cannot hold a line break");
}

void tst_SpellChecking::addFailuresAreShownAndKeepTheEntry()
{
    QFETCH(QString, failure);
    QFETCH(QString, entry);
    QFETCH(QString, reason);
    start();
    const QString text = QStringLiteral("end. the\r\nfoo helo");
    ::frmSpelling &d = check(text);
    const QStringList entries = texts(d.lstWrong);
    // The bytes that the file must still hold after the failed Add: a container with a wrong
    // checksum byte in the damaged case, otherwise the file as it is.
    const QByteArray before = failure == QLatin1String("damaged")
                                  ? []() { QByteArray c = encoded("the\r\n"); c[4] = char(c[4] ^ 1); return c; }()
                                  : readFile(dictionaryPath());
    // The file is damaged only after the check has loaded the good one. The checksum message then
    // shows that Add reads the file again and does not just write out the words in memory.
    if (failure == QLatin1String("damaged"))
        QVERIFY(writeFile(dictionaryPath(), before));
    // Released at the end of the function, also when a check fails early, and so before cleanup
    // removes the folder.
    std::unique_ptr<LockedFolder> lock;
    if (failure == QLatin1String("locked")) {
        lock = std::make_unique<LockedFolder>(m_main->dir->path());
        // Where the lock does not take, the test fails here with its reason and not later with a
        // puzzling one.
        QVERIFY2(lock->locked(), "the folder could not be made unwritable");
    }
    clickEntry(entry);
    m_main->prompter->asked.clear();
    d.cmdAdd->click();
    QCOMPARE(m_main->prompter->asked.size(), 1);
    const Question &shown = m_main->prompter->asked[0];
    QCOMPARE(shown.title, QStringLiteral("Error"));
    QCOMPARE(shown.icon, Icon::Critical);
    QVERIFY2(shown.text.startsWith(entry + QStringLiteral(" could not be added to the dictionary!\r\n\r\n"
                                                          "The error message was: ")),
             qPrintable(shown.text));
    if (!reason.isEmpty())
        QVERIFY2(shown.text.endsWith(reason), qPrintable(shown.text));
    else
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(dictionaryPath())), qPrintable(shown.text));
    // A failed Add leaves things as they were: the entry stays listed, the dialog and main window
    // stay open, and neither the file nor the document changes.
    QCOMPARE(texts(d.lstWrong), entries);
    QVERIFY(d.isVisible());
    QCOMPARE(readFile(dictionaryPath()), before);
    QCOMPARE(m_main->window->visibleEditor().Text(), text);
    QVERIFY(m_main->window->isVisible());
}

void tst_SpellChecking::ignoreRemovesAndTheLastOneHides()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("zat helo"));
    clickEntry(QStringLiteral("zat"));
    d.cmdIgnore->click();
    QCOMPARE(texts(d.lstWrong), QStringList{QStringLiteral("helo")});
    QVERIFY(d.isVisible());
    // The five suggestions for zat, bat, cat, hat, mat and sat, stay until another entry is
    // chosen.
    QCOMPARE(d.lstSug->count(), 5); // kept
    clickEntry(QStringLiteral("helo"));
    d.cmdIgnore->click();
    QCOMPARE(d.lstWrong->count(), 0);
    QVERIFY(!d.isVisible());
    QCOMPARE(m_main->window->visibleEditor().Text(), QStringLiteral("zat helo"));
}

void tst_SpellChecking::quitHidesAndTheNextCheckReusesTheWindow()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("zat"));
    clickEntry(QStringLiteral("zat"));
    d.cmdQuit->click();
    QVERIFY(!d.isVisible());
    QVERIFY(m_main->window->frmSpelling);
    // The close box too only hides.
    ::frmSpelling &again = check(QStringLiteral("helo wrng"));
    QCOMPARE(&again, &d);
    QVERIFY(d.isVisible());
    QCOMPARE(texts(d.lstWrong), (QStringList{QStringLiteral("helo"), QStringLiteral("wrng")}));
    QCOMPARE(d.lstSug->count(), 5); // the old suggestions, until an entry is clicked
    // close returns false because the dialog refuses to close and hides instead. The window object
    // must survive, as the next check uses it again.
    QVERIFY(!d.close());
    QVERIFY(!d.isVisible());
    QVERIFY(m_main->window->frmSpelling);
}

void tst_SpellChecking::buttonsWithNothingSelectedDoNothing()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("zat helo wrng"));
    clickEntry(QStringLiteral("zat"));
    clickSuggestion(QStringLiteral("mat"));
    d.cmdIgnore->click(); // leaves nothing selected, the buttons as they were
    QVERIFY(d.lstWrong->selectedRow() < 0);
    m_main->prompter->asked.clear();
    // The bytes are kept to show that Add with no entry selected does not write the file at all.
    const QByteArray dictionaryBefore = readFile(dictionaryPath());
    // The handlers are called directly. Each has to see for itself that no row is selected,
    // because the buttons stay enabled after Ignore.
    d.cmdReplace_Click();
    d.cmdAdd_Click();
    d.cmdIgnore_Click();
    QCOMPARE(texts(d.lstWrong), (QStringList{QStringLiteral("helo"), QStringLiteral("wrng")}));
    QCOMPARE(m_main->window->visibleEditor().Text(), QStringLiteral("zat helo wrng"));
    QVERIFY(m_main->prompter->asked.isEmpty());
    QCOMPARE(readFile(dictionaryPath()), dictionaryBefore);
    QVERIFY(d.isVisible());
}

void tst_SpellChecking::closingTheProgramClosesTheOpenDialog()
{
    start();
    check(QStringLiteral("zat"));
    // A guarded pointer, since closing the program may delete the dialog; it then becomes null,
    // and the check below accepts either outcome.
    QPointer<::frmSpelling> d = dialog();
    QVERIFY(d->isVisible());
    m_main->window->visibleEditor().setText(QString());
    QVERIFY(m_main->window->close());
    QVERIFY(appClosing);
    QVERIFY(!d || !d->isVisible());
    // The notice exists here because the check started the engine. It must not be left on the
    // screen either.
    QVERIFY(!m_main->window->frmInit->isVisible());
}

void tst_SpellChecking::boxesAreTheDialogsAndTheReportLeavesTheKeysInTheList()
{
    start();
    QWidget *focusAtReport = nullptr;
    m_main->prompter->onAsk = [&](const Question &) {
        // Asks the dialog for its own focus widget, which is known even when the window is not the
        // active one. The guard is for questions that come before the dialog has been made.
        if (dialog())
            focusAtReport = dialog()->focusWidget();
    };
    ::frmSpelling &d = check(QStringLiteral("zat helo"));
    QCOMPARE(m_main->prompter->asked.size(), 1);
    // The box belongs to the dialog and not to the main window.
    QCOMPARE(m_main->prompter->lastAsker, &d);
    QCOMPARE(focusAtReport, d.lstWrong);
    // Add's message too is the dialog's.
    clickEntry(QStringLiteral("zat"));
    d.cmdAdd->click();
    QCOMPARE(m_main->prompter->asked.last().text, QStringLiteral("zat added to Database!"));
    QCOMPARE(m_main->prompter->lastAsker, &d);
}

void tst_SpellChecking::escapeQuitsAndEnterOnASuggestionReplaces_data()
{
    // The key is kept as an int, which Qt Test can store in a column without further declarations,
    // and is turned back when it is pressed.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("suggestionSelected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << QStringLiteral("the zat helo") << false;
    QTest::newRow("Escape with a suggestion selected")
        << int(Qt::Key_Escape) << true << QStringLiteral("the zat helo") << false;
    // The dialog stays open after Enter, because helo is still in the list when zat has been
    // replaced.
    QTest::newRow("Enter on a suggestion")
        << int(Qt::Key_Return) << true << QStringLiteral("the mat helo") << true;
    QTest::newRow("keypad Enter on a suggestion")
        << int(Qt::Key_Enter) << true << QStringLiteral("the mat helo") << true;
    // Without a selected suggestion Enter does nothing; in particular it does not press Quit or
    // another button.
    QTest::newRow("Enter with no suggestion selected")
        << int(Qt::Key_Return) << false << QStringLiteral("the zat helo") << true;
}

void tst_SpellChecking::escapeQuitsAndEnterOnASuggestionReplaces()
{
    QFETCH(int, key);
    QFETCH(bool, suggestionSelected);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    start();
    ::frmSpelling &d = check(QStringLiteral("the zat helo"));
    clickEntry(QStringLiteral("zat"));
    if (suggestionSelected)
        clickSuggestion(QStringLiteral("mat"));
    // The key goes to the suggestions in each row, also where none of them is selected.
    d.lstSug->setFocus();
    QTest::keyClick(d.lstSug, Qt::Key(key));
    QCOMPARE(m_main->window->visibleEditor().Text(), text);
    QCOMPARE(d.isVisible(), shown);
    // Hidden, not gone: the next check shows the same window.
    QCOMPARE(dialog(), &d);
}

void tst_SpellChecking::ignoreHidesTheMarksOfAWrongWord_data()
{
    // The second column is the set of ignored words afterwards. An article or capital entry adds
    // nothing to it, as these entries are not single wrong words.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("ignored");
    QTest::newRow("a wrong word") << QStringLiteral("zat") << QStringList{QStringLiteral("zat")};
    QTest::newRow("an article entry") << QStringLiteral("a apple") << QStringList{};
    QTest::newRow("a capital entry") << QStringLiteral("end. the") << QStringList{};
}

void tst_SpellChecking::ignoreHidesTheMarksOfAWrongWord()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, ignored);
    // Here the marks are switched on, which the other tests leave off.
    start(QStringLiteral("0"), QStringLiteral("1"));
    check(QStringLiteral("the zat end. the a apple and zat"));
    TypingCheck &marks = m_main->window->typingCheck();
    const auto markedWords = [&] {
        // Brings the marks up to date at once, so that the test does not have to wait for the
        // check that runs while typing.
        marks.updateNow();
        QStringList words;
        for (const TypingCheck::Mark &mark : marks.marks(m_main->window->visibleEditor()))
            words << mark.word;
        return words;
    };
    // Both places of zat are marked. The article and capital errors in the same text are listed in
    // the dialog but get no marks.
    QCOMPARE(markedWords(), (QStringList{QStringLiteral("zat"), QStringLiteral("zat")}));
    clickEntry(entry);
    dialog()->cmdIgnore->click();
    QCOMPARE(QStringList(marks.ignoredWords().values()), ignored);
    // Ignoring one of the two zat entries clears the marks at both places, since the word is
    // ignored and not the place. In the other rows both marks remain.
    QCOMPARE(markedWords().isEmpty(), !ignored.isEmpty());
}

void tst_SpellChecking::theFirstDownInAListPicksItsFirstRow()
{
    start();
    ::frmSpelling &d = check(QStringLiteral("the zat helo"));
    d.activateWindow();
    // Focus reaches a widget only in an active window, and the window system may take a while to
    // activate it.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // The report left the keys in the word list; Down takes its first entry.
    d.lstWrong->clearFocus();
    // Focus is taken away and given again as the Tab key would give it, with no row selected yet.
    // The first Down must then choose row 0 and not step past it.
    d.lstWrong->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.lstWrong, Qt::Key_Down);
    QCOMPARE(d.selectedEntry(), QStringLiteral("zat"));
    // Choosing an entry by key finds it in the document just as a click does.
    QCOMPARE(m_main->window->visibleEditor().SelText(), QStringLiteral("zat"));
    // Tab to the suggestions, Down: the first one, which Enter puts in.
    QTest::keyClick(d.lstWrong, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.lstSug);
    QTest::keyClick(d.lstSug, Qt::Key_Down);
    // Taken from the list and not written out, so the test does not depend on which suggestion the
    // rules put first.
    const QString first = texts(d.lstSug).value(0);
    QVERIFY(!first.isEmpty());
    QCOMPARE(d.lstSug->selectedItems().value(0)->text(), first);
    QTest::keyClick(d.lstSug, Qt::Key_Return);
    QCOMPARE(m_main->window->visibleEditor().Text(), QStringLiteral("the %1 helo").arg(first));
}

// Makes a main that creates the application object and runs the slots. The class has Q_OBJECT and
// is defined in a source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(tst_SpellChecking)
#include "tst_SpellChecking.moc"
