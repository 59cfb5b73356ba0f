// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtCommonDialog.h"

#include "platform/PageSetupDialog.h"

#include "ModalPoller.h"
#include "InstalledFonts.h"

#include <QPushButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Descriptions and patterns alternate, separated by bars; this one holds two pairs.
const QString textFilter = QStringLiteral("Text Documents|*.txt|All Files (*.*)|*.*");

// Types a path into the dialog's own name field and presses Enter's
// equivalent; selectFile() is ignored while that field has focus.
void choose(QFileDialog *dialog, const QString &path)
{
    // "fileNameEdit" is the object name of the field inside Qt's own widget dialog, so this works
    // only when that dialog is the one shown.
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
    // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual and still runs QFileDialog's version, with its checks on the name and its question
    // about overwriting.
    static_cast<QDialog *>(dialog)->accept();
}

// Succeeds only if all 5 bytes, "old" plus CR LF, are taken. The file is closed when the function
// returns.
bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("old\r\n") == 5;
}

} // namespace

// The Show methods block in a modal loop until their dialog closes. Each dialog test therefore
// queues its steps on a ModalPoller first, lets them read and operate the dialog from inside that
// loop, and checks the results once the call has returned. Values cross over in locals captured by
// reference, because a failing QCOMPARE inside a step would only leave the lambda and not the
// test.
class tst_QtCommonDialog : public QObject
{
    Q_OBJECT

private slots:
    // The font tests name DejaVu and Liberation faces. A failure here makes Qt Test skip all the
    // tests, instead of letting them fail one by one on a substituted font.
    void initTestCase() { QVERIFY2(missingFonts().isEmpty(), qPrintable(missingFonts())); }
    // Runs before every data row too, so a file written by one row, such as "exists.txt", is not
    // there for the next.
    void init();

    void filterBecomesQtNameFilters_data();
    void filterBecomesQtNameFilters();
    void chosenFileGivesPathAndTitle_data();
    void chosenFileGivesPathAndTitle();
    void dismissedFileDialogLeavesFileName_data();
    void dismissedFileDialogLeavesFileName();
    void fileDialogStartsInInitDir_data();
    void fileDialogStartsInInitDir();
    void saveOverExistingFileAsksWithFlag2_data();
    void saveOverExistingFileAsksWithFlag2();
    void overwriteDeclinedKeepsTheDialogOpen();
    void fontDialogOpensOnTheFontAndReturnsTheChoice();
    void cancelledFontDialogLeavesTheFont();
    void fontDialogOffersOnlyWhatIsApplied();
    void familyNamedWithItsFoundryOpensQtsOwnDialog_data();
    void familyNamedWithItsFoundryOpensQtsOwnDialog();
    void fontAcceptedUnchangedKeepsTheProperties_data();
    void fontAcceptedUnchangedKeepsTheProperties();
    void pageSetupCarriesTheOrientation_data();
    void pageSetupCarriesTheOrientation();
    void printDialogHonoursTheFlags_data();
    void printDialogHonoursTheFlags();
    void acceptedPrintDialogReportsThePrintersOrientation();

private:
    // Owns the folder of the current test; assigning a new one in init() deletes the old one with
    // its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_QtCommonDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_QtCommonDialog::filterBecomesQtNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");
    // Two conversions show here: a pattern already quoted in the description, "(*.*)", is not
    // repeated, and "*.*" becomes "*", since Qt would take the dot literally and hide names
    // without one.
    QTest::newRow("the program's filter")
        << textFilter
        << QStringList{QStringLiteral("Text Documents (*.txt)"), QStringLiteral("All Files (*)")};
    QTest::newRow("empty") << QString() << QStringList();
    // Semicolons separate patterns in the program's form, spaces in Qt's.
    QTest::newRow("several patterns")
        << QStringLiteral("Pictures|*.png;*.jpg")
        << QStringList{QStringLiteral("Pictures (*.png *.jpg)")};
    // Splitting at the bars gives three parts, so the last one has no partner.
    QTest::newRow("description without a pattern dropped")
        << QStringLiteral("Text|*.txt|Orphan")
        << QStringList{QStringLiteral("Text (*.txt)")};
    // The trailing bar makes this a full pair whose pattern is empty, unlike the orphan above, so
    // it is kept.
    QTest::newRow("empty pattern means all files")
        << QStringLiteral("Anything|") << QStringList{QStringLiteral("Anything (*)")};
    QTest::newRow("empty description shows the pattern")
        << QStringLiteral("|*.db") << QStringList{QStringLiteral("*.db (*.db)")};
}

void tst_QtCommonDialog::filterBecomesQtNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, qt);
    QCOMPARE(QtCommonDialog::qtNameFilters(filter), qt);
}

void tst_QtCommonDialog::chosenFileGivesPathAndTitle_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("open") << false << QStringLiteral("Open") << QStringLiteral("notes.txt");
    QTest::newRow("save as") << true << QStringLiteral("Save As") << QStringLiteral("new file.txt");
    // The path has to come back as typed, with no extension added from the selected filter.
    QTest::newRow("open without extension") << false << QStringLiteral("Open")
                                            << QStringLiteral("README");
}

void tst_QtCommonDialog::chosenFileGivesPathAndTitle()
{
    QFETCH(bool, save);
    QFETCH(QString, title);
    QFETCH(QString, name);

    const QString path = m_dir->filePath(name);
    // Only opening needs an existing file. For saving it must be absent, or the overwrite question
    // would appear and no step here answers it.
    if (!save)
        QVERIFY(writeFile(path));

    QString seenTitle;
    QStringList seenFilters;
    QFileDialog::AcceptMode seenMode = QFileDialog::AcceptOpen;
    // Starts out as the passing value, so the check on it means something only after
    // poller.finished() has shown that the step ran.
    bool native = true;
    ModalPoller poller;
    poller.expect<QFileDialog>([&](QFileDialog *dialog) {
        seenTitle = dialog->windowTitle();
        seenFilters = dialog->nameFilters();
        seenMode = dialog->acceptMode();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        choose(dialog, path);
    });

    QtCommonDialog dialog;
    dialog.FileName.clear();
    dialog.DialogTitle = title;
    dialog.Filter = textFilter;
    // 6 is 4 + 2; the bit worth 2 asks before overwriting, as saveOverExistingFileAsksWithFlag2
    // shows.
    dialog.Flags = 6;
    // Returns only once the step above has closed the dialog, so the poller must be armed before
    // this call.
    save ? dialog.ShowSave() : dialog.ShowOpen();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));

    QCOMPARE(seenTitle, title);
    QCOMPARE(seenFilters, QtCommonDialog::qtNameFilters(textFilter));
    QCOMPARE(seenMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The desktop's dialog is not refused; this one is Qt's own only
    // because the test runs without a platform theme.
    QVERIFY(native);
    // FileName carries the full path and FileTitle only the last part, "notes.txt" in the first
    // row.
    QCOMPARE(dialog.FileName, path);
    QCOMPARE(dialog.FileTitle, name);
}

// A caller can tell a dismissal from a choice by FileName staying as it was, for instance by
// emptying it first.
void tst_QtCommonDialog::dismissedFileDialogLeavesFileName_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("before");
    QTest::newRow("open, emptied first") << false << QString();
    QTest::newRow("save, emptied first") << true << QString();
    QTest::newRow("save, a name proposed") << true << QStringLiteral("proposed.txt");
}

void tst_QtCommonDialog::dismissedFileDialogLeavesFileName()
{
    QFETCH(bool, save);
    QFETCH(QString, before);

    ModalPoller poller;
    poller.expect<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });

    QtCommonDialog dialog;
    // The empty case is kept apart because joining an empty name to the folder would yield the
    // folder's own path.
    dialog.FileName = before.isEmpty() ? QString() : m_dir->filePath(before);
    // A recognisable old value, so that clearing the title on dismissal would show as well.
    dialog.FileTitle = QStringLiteral("earlier.txt");
    dialog.Filter = textFilter;
    dialog.Flags = 6;
    const QString fileNameBefore = dialog.FileName;
    save ? dialog.ShowSave() : dialog.ShowOpen();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(dialog.FileName, fileNameBefore);
    QCOMPARE(dialog.FileTitle, QStringLiteral("earlier.txt"));
}

void tst_QtCommonDialog::fileDialogStartsInInitDir_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save as") << true;
}

void tst_QtCommonDialog::fileDialogStartsInInitDir()
{
    QFETCH(bool, save);
    // The space in the folder name also checks that the path is passed on unquoted and unsplit.
    const QString folder = m_dir->filePath(QStringLiteral("start here"));
    QVERIFY(QDir().mkpath(folder));
    // If the folder were the current one, the dialog could start there without looking at InitDir.
    QVERIFY(QDir::currentPath() != folder);

    QString shown;
    ModalPoller poller;
    poller.expect<QFileDialog>([&](QFileDialog *dialog) {
        // Read before reject(), while the dialog still shows its starting folder.
        shown = dialog->directory().absolutePath();
        dialog->reject();
    });
    QtCommonDialog dialog;
    dialog.InitDir = folder;
    save ? dialog.ShowSave() : dialog.ShowOpen();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(shown, folder);
}

void tst_QtCommonDialog::saveOverExistingFileAsksWithFlag2_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("asked");
    // 6 contains the bit worth 2 and 4 does not; the bit worth 4 is set in both, so only the 2 can
    // make the difference.
    QTest::newRow("flags 6 ask") << 6 << true;
    QTest::newRow("flags 4 do not") << 4 << false;
}

void tst_QtCommonDialog::saveOverExistingFileAsksWithFlag2()
{
    QFETCH(int, flags);
    QFETCH(bool, asked);

    const QString path = m_dir->filePath(QStringLiteral("exists.txt"));
    QVERIFY(writeFile(path));

    QString question;
    // Without a question the second step has to time out, so the test always waits for the full
    // limit. It is kept short for that reason, and below the five seconds that QTRY_VERIFY waits.
    ModalPoller poller(asked ? 10000 : 1500);
    // Steps are met in order: the name is accepted first, and the question then opens on top of
    // the file dialog from within that accept().
    poller.expect<QFileDialog>([&](QFileDialog *dialog) { choose(dialog, path); })
        .expect<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });

    QtCommonDialog dialog;
    dialog.Filter = textFilter;
    dialog.Flags = flags;
    dialog.ShowSave();
    if (asked) {
        QVERIFY2(poller.finished(), qPrintable(poller.failure()));
        // The user has to be told which file is at stake, so the name must be part of the text.
        QVERIFY2(question.contains(QStringLiteral("exists.txt")), qPrintable(question));
    } else {
        // The box step can only run out: nothing asked.
        QTRY_VERIFY(!poller.failure().isEmpty());
        // The text is filled in only by the box step, so an empty one confirms that the step did
        // not run.
        QVERIFY(question.isEmpty());
    }
    // Checked in both cases: answering Yes and not being asked must lead to the same result.
    QCOMPARE(dialog.FileName, path);
    QCOMPARE(dialog.FileTitle, QStringLiteral("exists.txt"));
}

// Answering No must lead back to the file dialog rather than end it. The third step finds the
// dialog again, notes that it is visible and dismisses it, which is also what lets ShowSave
// return.
void tst_QtCommonDialog::overwriteDeclinedKeepsTheDialogOpen()
{
    const QString path = m_dir->filePath(QStringLiteral("exists.txt"));
    QVERIFY(writeFile(path));

    bool stillOpen = false;
    ModalPoller poller;
    poller.expect<QFileDialog>([&](QFileDialog *dialog) { choose(dialog, path); })
        .expect<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); })
        .expect<QFileDialog>([&](QFileDialog *dialog) {
            stillOpen = dialog->isVisible();
            dialog->reject();
        });

    QtCommonDialog dialog;
    dialog.Filter = textFilter;
    dialog.Flags = 6;
    dialog.ShowSave();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QVERIFY(stillOpen);
    // The declined name must not leak out, even though it was typed and accepted once.
    QCOMPARE(dialog.FileName, QString());
}

void tst_QtCommonDialog::fontDialogOpensOnTheFontAndReturnsTheChoice()
{
    QFont seen;
    QString seenTitle;
    // Starts as false, the failing value, so the check below cannot pass unless the step has run.
    bool native = false;
    ModalPoller poller;
    poller.expect<QFontDialog>([&](QFontDialog *dialog) {
        seen = dialog->currentFont();
        seenTitle = dialog->windowTitle();
        native = !dialog->testOption(QFontDialog::DontUseNativeDialog);
        // The choice differs from the starting font in family, size, weight and slant, so each of
        // the four properties has to be written back for the test to pass.
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(14);
        chosen.setBold(true);
        chosen.setItalic(true);
        // Must come before accept(), because the dialog's result is its current font at that
        // moment.
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });

    QtCommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Font");
    dialog.Flags = 3;
    dialog.FontName = QStringLiteral("DejaVu Sans Mono");
    dialog.FontSize = 12;
    dialog.FontBold = false;
    dialog.FontItalic = false;
    dialog.ShowFont();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));

    QCOMPARE(seenTitle, QStringLiteral("Font"));
    QVERIFY(native); // the desktop's dialog is not refused
    QCOMPARE(seen.family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(seen.pointSizeF(), 12.0);
    QVERIFY(!seen.bold());
    QVERIFY(!seen.italic());

    QCOMPARE(dialog.FontName, QStringLiteral("DejaVu Serif"));
    QCOMPARE(dialog.FontSize, 14.0);
    QVERIFY(dialog.FontBold);
    QVERIFY(dialog.FontItalic);
}

// Walks the widgets of the font dialog and sorts them in two: controls whose setting would be lost
// are collected in "shown", which must end up empty, while the size, style and sample parts must
// be found. Captions are compared in English, so no translation may be loaded.
void tst_QtCommonDialog::fontDialogOffersOnlyWhatIsApplied()
{
    QStringList shown;
    bool sizesShown = false;
    bool stylesShown = false;
    bool sampleShown = false;
    ModalPoller poller;
    poller.expect<QFontDialog>([&](QFontDialog *dialog) {
        const auto boxes = dialog->findChildren<QCheckBox *>();
        for (QCheckBox *box : boxes) {
            // Hidden widgets remain children of the dialog and are found as well, so visibility is
            // what decides.
            if (box->isVisible())
                shown << box->text();
        }
        const auto combos = dialog->findChildren<QComboBox *>();
        for (QComboBox *combo : combos) {
            // A combo box has no caption of its own, so a fixed text stands for it in the failure
            // message.
            if (combo->isVisible())
                shown << QStringLiteral("a combo box");
        }
        const auto labels = dialog->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            // Captions may carry an ampersand for the keyboard shortcut: "&Size" has to compare
            // equal to "Size".
            const QString text = label->text().remove(QLatin1Char('&'));
            if (label->isVisible() && (text == QLatin1String("Writing System")
                                       || text == QLatin1String("Effects")))
                shown << text;
            // Keeps an earlier hit; a plain assignment would be overwritten by the next label.
            sizesShown = sizesShown || (label->isVisible() && text == QLatin1String("Size"));
            stylesShown = stylesShown || (label->isVisible() && text == QLatin1String("Font style"));
        }
        const auto groups = dialog->findChildren<QGroupBox *>();
        for (QGroupBox *group : groups) {
            if (!group->isVisible() || group->title() != QLatin1String("Sample"))
                continue;
            // Tall enough for its line of text, not squeezed by the lists.
            const auto *text = group->findChild<QLineEdit *>();
            // Stays false when the group holds no line edit. Otherwise the field must be at least
            // as high as one line of its own font.
            sampleShown = text && text->height() >= text->fontMetrics().height();
        }
        dialog->reject();
    });
    QtCommonDialog dialog;
    dialog.FontName = QStringLiteral("DejaVu Sans Mono");
    dialog.FontSize = 12;
    dialog.ShowFont();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    // Comparing whole lists, rather than testing for emptiness, makes a failure print the controls
    // that are still visible.
    QCOMPARE(shown, QStringList());
    QVERIFY(sizesShown);    // the face, its style (bold, italic), the size and
    QVERIFY(stylesShown);   // the sample stay
    QVERIFY(sampleShown);
}

// The second row depends on the fonts installed: it is added only if some family is offered by two
// foundries.
void tst_QtCommonDialog::familyNamedWithItsFoundryOpensQtsOwnDialog_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("ownDialog");
    QTest::newRow("one foundry") << QStringLiteral("DejaVu Sans Mono") << false;
    // Offered by two foundries, Qt names it "Family [foundry]", a name the
    // desktop's dialog does not know.
    QString twoFoundries;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (family.endsWith(QLatin1Char(']')) && family.contains(QLatin1String(" ["))) {
            // Cuts at the " [" so that only the plain name is left: "Courier [adobe]" becomes
            // "Courier", the form a stored FontName would have.
            twoFoundries = family.left(family.indexOf(QLatin1String(" [")));
            // One such family is enough for the row.
            break;
        }
    }
    if (!twoFoundries.isEmpty())
        QTest::newRow("two foundries") << twoFoundries << true;
}

void tst_QtCommonDialog::familyNamedWithItsFoundryOpensQtsOwnDialog()
{
    QFETCH(QString, family);
    QFETCH(bool, ownDialog);
    // Starts as the opposite of the expected value, so only a reading from the dialog can satisfy
    // the comparison.
    bool refusedNative = !ownDialog;
    QFont seen;
    ModalPoller poller;
    poller.expect<QFontDialog>([&](QFontDialog *dialog) {
        refusedNative = dialog->testOption(QFontDialog::DontUseNativeDialog);
        seen = dialog->currentFont();
        dialog->reject();
    });
    QtCommonDialog dialog;
    dialog.FontName = family;
    dialog.FontSize = 12;
    dialog.ShowFont();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(refusedNative, ownDialog);
    // Only the start is compared, because the dialog may hold the name with its foundry appended.
    QVERIFY(seen.family().startsWith(family));
    QCOMPARE(seen.pointSizeF(), 12.0);
}

void tst_QtCommonDialog::cancelledFontDialogLeavesTheFont()
{
    ModalPoller poller;
    poller.expect<QFontDialog>([](QFontDialog *dialog) {
        // Changes the font inside the dialog before rejecting it, so that copying the current font
        // without regard to the result would be caught.
        dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 20));
        dialog->reject();
    });

    QtCommonDialog dialog;
    dialog.FontName = QStringLiteral("Courier");
    // A half point size reveals a round trip through the dialog, which deals in whole points.
    dialog.FontSize = 10.5;
    dialog.FontBold = true;
    dialog.FontItalic = false;
    dialog.ShowFont();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(dialog.FontName, QStringLiteral("Courier"));
    QCOMPARE(dialog.FontSize, 10.5);
    QVERIFY(dialog.FontBold);
    QVERIFY(!dialog.FontItalic);
}

void tst_QtCommonDialog::fontAcceptedUnchangedKeepsTheProperties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // False for a face that is not installed, where the family shown cannot match the one asked
    // for.
    QTest::addColumn<bool>("listed");
    // DejaVu calls its regular style "Book": Qt's dialog on its own opened
    // it as "Oblique".
    QTest::newRow("Book face, regular") << QStringLiteral("DejaVu Sans Mono") << 10.0 << false
                                        << false << true;
    QTest::newRow("Book face, bold") << QStringLiteral("DejaVu Sans") << 12.0 << true << false
                                     << true;
    QTest::newRow("Regular face, italic") << QStringLiteral("Liberation Mono") << 10.0 << false
                                          << true << true;
    QTest::newRow("Regular face, bold italic") << QStringLiteral("Liberation Serif") << 9.0
                                               << true << true << true;
    // The dialog rounds to whole points.
    QTest::newRow("half point size") << QStringLiteral("Liberation Mono") << 10.5 << false
                                     << false << true;
    // Shown as the face drawn instead; the name must not turn into it.
    QTest::newRow("face not installed") << QStringLiteral("Penwick Missing Face") << 10.0 << true
                                        << false << false;
}

// Accepting without a change must give back exactly what went in. The dialog may round the size or
// show a substitute face, so its font cannot simply be copied into the properties.
void tst_QtCommonDialog::fontAcceptedUnchangedKeepsTheProperties()
{
    QFETCH(QString, name);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, listed);

    QFont shown;
    ModalPoller poller;
    poller.expect<QFontDialog>([&](QFontDialog *dialog) {
        shown = dialog->currentFont();
        dialog->accept();
    });

    QtCommonDialog dialog;
    dialog.FontName = name;
    dialog.FontSize = size;
    dialog.FontBold = bold;
    dialog.FontItalic = italic;
    dialog.ShowFont();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));

    // Only the family depends on the face being installed; bold and italic must be shown correctly
    // in every row.
    if (listed)
        QCOMPARE(shown.family(), name);
    QCOMPARE(shown.bold(), bold);
    QCOMPARE(shown.italic(), italic);
    QCOMPARE(dialog.FontName, name);
    // In the half point row 10.5 has to survive, although the dialog itself cannot show it.
    QCOMPARE(dialog.FontSize, size);
    QCOMPARE(dialog.FontBold, bold);
    QCOMPARE(dialog.FontItalic, italic);
}

// 1 is portrait and 2 landscape. Each row picks the other orientation, so accepting must change
// the value and cancelling must keep it.
void tst_QtCommonDialog::pageSetupCarriesTheOrientation_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("after");
    QTest::newRow("landscape chosen") << 1 << QStringLiteral("optLandscape") << true << 2;
    QTest::newRow("portrait chosen") << 2 << QStringLiteral("optPortrait") << true << 1;
    QTest::newRow("landscape cancelled") << 1 << QStringLiteral("optLandscape") << false << 1;
    QTest::newRow("portrait cancelled") << 2 << QStringLiteral("optPortrait") << false << 2;
}

void tst_QtCommonDialog::pageSetupCarriesTheOrientation()
{
    QFETCH(int, before);
    QFETCH(QString, pick);
    QFETCH(bool, accept);
    QFETCH(int, after);

    QString seenTitle;
    bool landscapeShown = false;
    ModalPoller poller;
    poller.expect<PageSetupDialog>([&](PageSetupDialog *dialog) {
        seenTitle = dialog->windowTitle();
        // Read before the click below, which would otherwise replace the starting state with the
        // picked one.
        landscapeShown = dialog->findChild<QRadioButton *>(QStringLiteral("optLandscape"))
                             ->isChecked();
        dialog->findChild<QRadioButton *>(pick)->click();
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        // Clicks the real button instead of calling accept() or reject(), so the connections of
        // the button box are tested too.
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });

    QtCommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Page Setup");
    // With 64 ShowPrinter opens the page setup dialog; the flag values in the tests below lead to
    // a QPrintDialog instead.
    dialog.Flags = 64;
    dialog.Orientation = before;
    dialog.ShowPrinter();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(seenTitle, QStringLiteral("Page Setup"));
    QCOMPARE(landscapeShown, before == 2);
    QCOMPARE(dialog.Orientation, after);
}

// The flags switch options off: the bit worth 4 removes the selection and the bit worth 8 the page
// range. 12 is 8 + 4 and removes both, 0 leaves both.
void tst_QtCommonDialog::printDialogHonoursTheFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("pageRange");
    QTest::newRow("12: neither") << 12 << false << false;
    QTest::newRow("4: no selection") << 4 << false << true;
    QTest::newRow("8: no page range") << 8 << true << false;
    QTest::newRow("0: both") << 0 << true << true;
}

void tst_QtCommonDialog::printDialogHonoursTheFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, selection);
    QFETCH(bool, pageRange);

    QString seenTitle;
    // Both start as the opposite of what is expected, so a step that did not run cannot pass for a
    // match.
    bool seenSelection = !selection;
    bool seenPageRange = !pageRange;
    ModalPoller poller;
    poller.expect<QPrintDialog>([&](QPrintDialog *dialog) {
        seenTitle = dialog->windowTitle();
        seenSelection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        seenPageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        dialog->reject();
    });

    QtCommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Print");
    dialog.Flags = flags;
    // Landscape is set so that a fall back to portrait after the cancelled dialog would show.
    dialog.Orientation = 2;
    dialog.ShowPrinter();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(seenTitle, QStringLiteral("Print"));
    QCOMPARE(seenSelection, selection);
    QCOMPARE(seenPageRange, pageRange);
    QCOMPARE(dialog.Orientation, 2);  // a cancelled dialog changes nothing
}

// The printer is landscape while the property says portrait. After accepting, the property must
// follow the printer, turning 1 into 2.
void tst_QtCommonDialog::acceptedPrintDialogReportsThePrintersOrientation()
{
    // Declared before the dialog object, which is given its address, so it is destroyed after it.
    QPrinter printer;
    // PDF output lets the test run on a machine with no printer installed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir->filePath(QStringLiteral("out.pdf")));
    printer.setPageOrientation(QPageLayout::Landscape);

    QPrinter *seenPrinter = nullptr;
    ModalPoller poller;
    poller.expect<QPrintDialog>([&](QPrintDialog *dialog) {
        seenPrinter = dialog->printer();
        dialog->accept();
    });

    QtCommonDialog dialog;
    // Has to come before ShowPrinter, so that the print dialog opens on this printer.
    dialog.setPrinter(&printer);
    dialog.DialogTitle = QStringLiteral("Print");
    dialog.Flags = 12;
    dialog.Orientation = 1;
    dialog.ShowPrinter();
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    // Compares addresses: the dialog must work on the caller's own QPrinter, or the settings made
    // in it would not reach the later print job.
    QCOMPARE(seenPrinter, &printer);
    QCOMPARE(dialog.Orientation, 2);
}

QTEST_MAIN(tst_QtCommonDialog)
#include "tst_QtCommonDialog.moc"
