// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecoveryStore.h"
#include "app/Translations.h"
#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Prompter.h"
#include "platform/QtPrompter.h"
#include "platform/RichTextBox.h"

#include "ModalPoller.h"
#include "ScriptedMainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

// Runs with LANG=de_DE.UTF-8 (see translations.cmake). The English and C
// rows come first, while no German translator is installed yet.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void englishAndCLocalesKeepTheEnglishTexts_data();
    void englishAndCLocalesKeepTheEnglishTexts();
    void cMessagesLocaleKeepsTheEnglishTexts_data();
    void cMessagesLocaleKeepsTheEnglishTexts();
    // The tests declared below this one install no translator themselves. They read German texts
    // because the translator installed here stays on the application, so this slot has to keep its
    // place ahead of them.
    void germanLocaleComesFromTheEnvironment();
    void menusComeUpInGerman_data();
    void menusComeUpInGerman();
    void acceleratorsAreDistinctWithinEachMenu();
    void messageBoxAndQtButtonsAreGerman();
    void leftCopiesAreOfferedInGerman();
    void cleanup();

private:
    // False when the folder or the start-up fails. Texts are checked on the window made by the
    // latest call, so a translator has to be installed before it.
    bool loadWindow();
    QMenu *menuNamed(const QString &name) const;

    ScriptedMainWindow<> m_main{Answer::Cancel};
};

namespace {

// The captions of a menu's items, separators left out.
QStringList captions(const QList<QAction *> &actions)
{
    // text() keeps the ampersand, so comparing these lists checks the accelerator letters as well
    // as the words: "F&ormat" stands for Alt+O.
    QStringList texts;
    for (const QAction *a : actions) {
        if (!a->isSeparator())
            texts << a->text();
    }
    return texts;
}

} // namespace

// Makes a new folder and a new window before Load runs, so a data row doesn't look at a window
// whose texts were set up under an earlier row's translator.
bool tst_Translations::loadWindow()
{
    // Without a folder nothing is recreated. The caller's QVERIFY then ends the row before
    // m_main.window is used.
    if (!m_main.newFolder())
        return false;
    m_main.recreate();
    return m_main.window->Load(QString());
}

// Searches by object name at any depth below the window. An unknown name gives a null pointer,
// which the caller has to check before use.
QMenu *tst_Translations::menuNamed(const QString &name) const
{
    return m_main.window->findChild<QMenu *>(name);
}

// Qt Test calls this after each data row as well as after a test without data, and also when the
// row has failed.
void tst_Translations::cleanup()
{
    m_main.clear();
}

void tst_Translations::englishAndCLocalesKeepTheEnglishTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
}

void tst_Translations::englishAndCLocalesKeepTheEnglishTexts()
{
    QFETCH(QLocale, locale);
    // Has to come before loadWindow(), which creates the window whose captions are compared.
    installTranslations(*qApp, locale);
    QVERIFY(loadWindow());
    QCOMPARE(captions(m_main.window->menuBar()->actions()),
             (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("F&ormat"),
                          QStringLiteral("&Spell Check"), QStringLiteral("&Help")}));
    QCOMPARE(m_main.window->windowTitle(), QStringLiteral("Untitled - Penwick"));
    // Covers Qt's own texts next to the program's. translate() hands back the source text when no
    // installed translator has an entry for it.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

void tst_Translations::cMessagesLocaleKeepsTheEnglishTexts_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("expected");
    // Stands for a variable that plays no part in the row. It is written to the environment as an
    // empty value, which the locale look-up passes over in favour of the next variable.
    const QString none;
    const QString c = QStringLiteral("C");
    const QString german = QStringLiteral("de_DE.UTF-8");
    QTest::newRow("LANG=C") << none << none << c << c;
    QTest::newRow("LANG=C.UTF-8") << none << none << QStringLiteral("C.UTF-8") << c;
    QTest::newRow("LANG=POSIX") << none << none << QStringLiteral("POSIX") << c;
    // The last three rows fix the order of precedence: LC_ALL before LC_MESSAGES before LANG. Here
    // LC_MESSAGES says C and LANG says German, and C wins.
    QTest::newRow("LC_MESSAGES=C over LANG") << none << c << german << c;
    QTest::newRow("LC_ALL=C over LC_MESSAGES") << c << german << german << c;
    // The one row that ends in German. The codeset is dropped on the way: "de_DE.UTF-8" gives a
    // locale named "de_DE".
    QTest::newRow("LC_ALL over LC_MESSAGES=C") << german << c << c << QStringLiteral("de_DE");
}

// LANGUAGE lists German throughout (see translations.cmake).
void tst_Translations::cMessagesLocaleKeepsTheEnglishTexts()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, expected);
    const QList<QPair<const char *, QString>> settings{
        {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
    // Holds the values found at the start, so the process environment can be put back for the
    // tests that follow, which read LANG again.
    QList<QPair<const char *, QByteArray>> before;
    for (const auto &[name, value] : settings) {
        before.append({name, qgetenv(name)});
        qputenv(name, value.toUtf8());
    }
    // Read while the row's variables are in force. They are put back straight after, ahead of the
    // first QCOMPARE, because a failing QCOMPARE returns from the function and would leave the
    // changed variables to the later tests.
    const QLocale locale = translationLocale();
    for (const auto &[name, value] : std::as_const(before))
        qputenv(name, value);
    QCOMPARE(locale.name(), expected);
    // The German row is checked by name alone. Installing its translator here would bring German
    // in before the test that is meant to do so.
    if (locale.language() == QLocale::C) {
        // LANGUAGE still lists German at this point, so the two look-ups below fail if the
        // translators are chosen by that list instead of by the C locale.
        installTranslations(*qApp, locale);
        QCOMPARE(QCoreApplication::translate("frmMain", "&File"), QStringLiteral("&File"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }
}

void tst_Translations::germanLocaleComesFromTheEnvironment()
{
    // What main() passes; Qt reads it from LANG, with no C library locale
    // needed for it.
    QCOMPARE(translationLocale().name(), QStringLiteral("de_DE"));
    // No window is needed to see the effect: translate() asks the installed translators directly,
    // by context and source text. The translator is left in place for the tests after this one.
    installTranslations(*qApp, translationLocale());
    QCOMPARE(QCoreApplication::translate("frmMain", "&File"), QStringLiteral("&Datei"));
}

void tst_Translations::menusComeUpInGerman_data()
{
    // Object name of the menu to look at. An empty name stands for the menu bar, which is reached
    // through menuBar() instead of by name.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("menu bar") << QString()
                              << QStringList{QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
                                             QStringLiteral("F&ormat"), QStringLiteral("&Rechtschreibung"),
                                             QStringLiteral("&Hilfe")};
    // The lists are compared in order and length, so an item that is added, dropped or moved fails
    // its row too. The accelerators here are N, F, S, U, E, D and B, with no letter used twice.
    QTest::newRow("File") << QStringLiteral("mnuFile")
                          << QStringList{QStringLiteral("&Neu"), QStringLiteral("Ö&ffnen …"),
                                         QStringLiteral("&Speichern"), QStringLiteral("Speichern &unter …"),
                                         QStringLiteral("Seite &einrichten …"), QStringLiteral("&Drucken"),
                                         QStringLiteral("&Beenden")};
    QTest::newRow("Edit") << QStringLiteral("mnuEdit")
                          << QStringList{QStringLiteral("&Rückgängig"), QStringLiteral("&Ausschneiden"),
                                         QStringLiteral("&Kopieren"), QStringLiteral("&Einfügen"),
                                         QStringLiteral("&Suchen …"), QStringLiteral("&Weitersuchen"),
                                         QStringLiteral("Erset&zen …"), QStringLiteral("Alles &markieren"),
                                         QStringLiteral("&Uhrzeit/Datum")};
    QTest::newRow("Format") << QStringLiteral("mnuFormat")
                            << QStringList{QStringLiteral("&Zeilenumbruch"), QStringLiteral("&Schriftart …")};
    QTest::newRow("Spell Check") << QStringLiteral("mnuSpellCheck")
                                 << QStringList{QStringLiteral("&Rechtschreibung prüfen"),
                                                QStringLiteral("Beim &Start laden"),
                                                QStringLiteral("&Während der Eingabe prüfen")};
    QTest::newRow("Help") << QStringLiteral("mnuHelp") << QStringList{QStringLiteral("Ü&ber Penwick")};
}

void tst_Translations::menusComeUpInGerman()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, expected);
    QVERIFY(loadWindow());
    QCOMPARE(m_main.window->windowTitle(), QStringLiteral("Unbenannt - Penwick"));
    if (menu.isEmpty()) {
        QCOMPARE(captions(m_main.window->menuBar()->actions()), expected);
    } else {
        QMenu *found = menuNamed(menu);
        // Ends the row with a message when no menu has that name, before the pointer is followed.
        QVERIFY(found);
        QCOMPARE(captions(found->actions()), expected);
    }
}

// Alt plus a letter picks one item: two items with the same letter in one
// menu (or the menu bar) make the second one unreachable that way.
void tst_Translations::acceleratorsAreDistinctWithinEachMenu()
{
    QVERIFY(loadWindow());
    // The menu bar is entered by hand because QMenuBar is not a QMenu, so the findChildren call
    // below doesn't return it.
    QList<QPair<QString, QList<QAction *>>> menus{{QStringLiteral("menu bar"),
                                                   m_main.window->menuBar()->actions()}};
    const auto all = m_main.window->findChildren<QMenu *>();
    for (const QMenu *m : all)
        menus.append({m->objectName(), m->actions()});
    // With no menu found the loop would check the bar alone and still pass, so at least one entry
    // beyond the bar is required.
    QVERIFY(menus.size() > 1);
    for (const auto &[name, actions] : std::as_const(menus)) {
        // Made anew for each menu, since a letter has to be unique within one menu only: S serves
        // both "&Speichern" under File and "&Suchen …" under Edit.
        QHash<QChar, QString> taken;
        for (const QAction *a : actions) {
            if (a->isSeparator())
                continue;
            const QString text = a->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Guards the at() below: there has to be an ampersand and a character after it. In
            // "Ö&ffnen …" the ampersand is at 1 and the letter at 2.
            QVERIFY2(amp >= 0 && amp + 1 < text.size(),
                     qPrintable(QStringLiteral("%1: \"%2\" has no accelerator").arg(name, text)));
            // Lower case on both sides, as Alt+D and Alt+d are the same choice: "&Datei" is
            // entered as d.
            const QChar key = text.at(amp + 1).toLower();
            QVERIFY2(!taken.contains(key),
                     qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share the accelerator %4")
                                    .arg(name, taken.value(key), text, key)));
            // The caption is kept with its letter so that a later clash can name both items.
            taken.insert(key, text);
        }
    }
}

void tst_Translations::messageBoxAndQtButtonsAreGerman()
{
    QVERIFY(loadWindow());
    // Gives the document text to lose, so that New has a question to ask.
    m_main.window->visibleEditor().setText(QStringLiteral("some text"));
    m_main.window->mnuFileOpt_Click(10);   // New asks whether to save
    QCOMPARE(m_main.prompter->asked.size(), 1);
    const Question question = m_main.prompter->asked.first();
    QCOMPARE(question.text, QStringLiteral("Änderungen am Dokument speichern?"));

    // The same question in a real box: Qt's own buttons speak German.
    QtPrompter prompter(m_main.window.get());
    QStringList buttons;
    ModalPoller poller;
    // Has to be set up before ask(), which doesn't return until the box is closed. The texts are
    // gathered in a list and compared afterwards, because a failing QCOMPARE in the lambda would
    // return from the lambda alone.
    poller.expect<QMessageBox>([&](QMessageBox *box) {
        // button() gives null for a button the box doesn't have. The empty string added then keeps
        // the list's places in step, so the comparison shows which one is absent.
        for (const QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            buttons << (box->button(b) ? box->button(b)->text() : QString());
        buttons << box->text();
        // Ends the box, and is what makes ask() return Answer::Cancel below.
        box->button(QMessageBox::Cancel)->click();
    });
    QCOMPARE(prompter.ask(question), Answer::Cancel);
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen"),
                                   QStringLiteral("Änderungen am Dokument speichern?")}));
}

// The recovery messages are put together from the store's reasons and the
// keeper's sentences: each piece must come up in German.
void tst_Translations::leftCopiesAreOfferedInGerman()
{
    // The steps of loadWindow() are taken one by one here, because the recovery folder has to be
    // filled between making the folder and loading the window.
    QVERIFY(m_main.newFolder());
    const QString folder = m_main.path(QStringLiteral("state/Penwick"));
    {
        // Lets go of its lock at its end, as an editor that was killed.
        RecoveryStore store(folder);
        QString reason;
        QVERIFY2(store.open(reason), qPrintable(reason));
        // The first field is left empty, and the question expected at the end calls the document
        // „Unbenannt“.
        QVERIFY2(store.write(RecoveryCopy{{}, QStringLiteral("typed")}, reason), qPrintable(reason));
    }
    const QString damaged = folder + QStringLiteral("/damaged.recovery");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Has the ending of a recovery copy but not its content, which leads to the message about the
    // unreadable file.
    QVERIFY(file.write("not a copy\n") > 0);
    file.close();

    m_main.recreate();
    // Set before Load, since the questions compared below are the ones asked by the time Load has
    // returned.
    m_main.window->setRecoveryFolder(folder);
    QVERIFY(m_main.window->Load(QString()));
    QStringList asked;
    for (const Question &q : std::as_const(m_main.prompter->asked))
        asked << q.title + QStringLiteral(": ") + q.text;
    // The damaged file is set aside under the same base name: damaged.recovery becomes
    // damaged.damaged.
    const QString aside = QDir::toNativeSeparators(folder + QStringLiteral("/damaged.damaged"));
    // The order counts: the notice about the damaged file comes before the offer to restore. Both
    // paths go into one arg() call, which fills %1 and %2 in a single pass, so a percent sign in
    // the first path isn't taken for a place to fill.
    QCOMPARE(asked,
             (QStringList{QStringLiteral("Penwick: Die Wiederherstellungskopie „%1“ kann nicht gelesen "
                                         "werden und wurde als „%2“ beiseitegelegt.\n"
                                         "Die Datei ist keine Wiederherstellungskopie von Penwick.")
                              .arg(QDir::toNativeSeparators(damaged), aside),
                          QStringLiteral("Penwick: Penwick wurde geschlossen, ohne „Unbenannt“ zu "
                                         "speichern. Soll der darin enthaltene Text wiederhergestellt "
                                         "werden?")}));
}

// Supplies main() with the application object that qApp refers to above, and runs the private
// slots in the order they are declared.
QTEST_MAIN(tst_Translations)
#include "tst_Translations.moc"
