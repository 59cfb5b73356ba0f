// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtPrompter.h"

#include "ModalPoller.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

// Runs a QtPrompter against real message boxes and checks what each box shows and which answer
// comes back. Asking blocks until the box is closed, so every test first hands ModalPoller a
// callback that inspects the open box and then closes it with a click or a key. The callback
// copies what it needs into locals of the test, and the checks run on those copies once the
// question has been answered. The data functions supply the rows. The last tests look at layout
// and at which window the box belongs to.
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(Icon)
Q_DECLARE_METATYPE(Answer)

namespace {

// What the box showed, read while it was open.
struct Seen
{
    QString text;
    QString title;
    // The starting value differs from the PlainText the tests expect, so a Seen that was never
    // filled in cannot pass the format check.
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextInteractionFlags interaction;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Copies plain values out of the box, so the result stays usable after the box has closed. It has
// to be called before the click that closes the box.
Seen read(QMessageBox *box)
{
    Seen seen;
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.format = box->textFormat();
    seen.interaction = box->textInteractionFlags();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    // Qt returns null here when no default button was set explicitly, and the field then keeps
    // NoButton. A button that merely has the focus does not count as the default.
    if (box->defaultButton())
        seen.defaultButton = box->standardButton(box->defaultButton());
    return seen;
}

} // namespace

class tst_QtPrompter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test treats private slots as test functions. A slot with the same name plus _data fills
    // the table, and the test then runs once for each row, so the two names must stay in step.
    void showsTheQuestionAndReturnsTheClickedAnswer_data();
    void showsTheQuestionAndReturnsTheClickedAnswer();
    void escapeGivesTheCancellingAnswer_data();
    void escapeGivesTheCancellingAnswer();
    void longTextKeepsItsStartAndEndAndTheBoxOnScreen_data();
    void longTextKeepsItsStartAndEndAndTheBoxOnScreen();
    void boxBelongsToTheWindowThatAsked_data();
    void boxBelongsToTheWindowThatAsked();
    void aLineWithAnAddressIsNotWrapped_data();
    void aLineWithAnAddressIsNotWrapped();
};

void tst_QtPrompter::showsTheQuestionAndReturnsTheClickedAnswer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<int>("click");
    QTest::addColumn<Answer>("answer");
    // The expected Qt values travel as plain int, which needs no metatype declaration and makes a
    // failed comparison print both numbers.
    QTest::addColumn<int>("qtButtons");
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<int>("qtDefault");

    const int ok = QMessageBox::Ok;
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

    QTest::newRow("OK, no icon")
        << QStringLiteral("Finished searching the document.") << QStringLiteral("Penwick")
        << Buttons::OK << Icon::None << ok << Answer::OK << ok << int(QMessageBox::NoIcon) << ok;
    QTest::newRow("OK, critical")
        << QStringLiteral("Error :Printer error") << QStringLiteral("Penwick") << Buttons::OK
        << Icon::Critical << ok << Answer::OK << ok << int(QMessageBox::Critical) << ok;
    QTest::newRow("OK, information")
        << QStringLiteral("Dictionary loaded.") << QStringLiteral("Penwick") << Buttons::OK
        << Icon::Information << ok << Answer::OK << ok << int(QMessageBox::Information) << ok;
    QTest::newRow("Yes/No, exclamation, Yes")
        << QStringLiteral("Create a new dictionary?") << QStringLiteral("Penwick")
        << Buttons::YesNo << Icon::Exclamation << int(QMessageBox::Yes) << Answer::Yes << yesNo
        << int(QMessageBox::Warning) << int(QMessageBox::Yes);
    // The button clicked differs from the default here: No is clicked while Yes stays the expected
    // default. A prompter that simply returned the default would fail this row.
    QTest::newRow("Yes/No, information, No")
        << QStringLiteral("Download a word list?") << QStringLiteral("Dictionary")
        << Buttons::YesNo << Icon::Information << int(QMessageBox::No) << Answer::No << yesNo
        << int(QMessageBox::Information) << int(QMessageBox::Yes);
    QTest::newRow("Yes/No/Cancel, exclamation, Yes")
        << QStringLiteral("Save changes to Document?") << QStringLiteral("Penwick")
        << Buttons::YesNoCancel << Icon::Exclamation << int(QMessageBox::Yes) << Answer::Yes
        << yesNoCancel << int(QMessageBox::Warning) << int(QMessageBox::Yes);
    QTest::newRow("Yes/No/Cancel, exclamation, No")
        << QStringLiteral("Save changes to Document?") << QStringLiteral("Penwick")
        << Buttons::YesNoCancel << Icon::Exclamation << int(QMessageBox::No) << Answer::No
        << yesNoCancel << int(QMessageBox::Warning) << int(QMessageBox::Yes);
    // The title is empty in this row, and the box must show it as empty too, with no substitute
    // put in its place.
    QTest::newRow("Yes/No/Cancel, critical, Cancel")
        << QStringLiteral("Replace all?") << QString() << Buttons::YesNoCancel << Icon::Critical
        << int(QMessageBox::Cancel) << Answer::Cancel << yesNoCancel
        << int(QMessageBox::Critical) << int(QMessageBox::Yes);
    // With automatic format detection the tags could be taken for rich text and vanish from view.
    // The row expects the tags and the CR LF pair to come back unchanged.
    QTest::newRow("markup and line breaks shown as they are")
        << QStringLiteral("Could not open <b>x</b>.txt:\r\nNo such file") << QStringLiteral("Error")
        << Buttons::OK << Icon::Critical << ok << Answer::OK << ok << int(QMessageBox::Critical)
        << ok;
}

void tst_QtPrompter::showsTheQuestionAndReturnsTheClickedAnswer()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(Buttons, buttons);
    QFETCH(Icon, icon);
    QFETCH(int, click);
    QFETCH(Answer, answer);
    QFETCH(int, qtButtons);
    QFETCH(int, qtIcon);
    QFETCH(int, qtDefault);

    Seen seen;
    ModalPoller poller;
    // The lambda captures by reference, which works because ask() returns only after the box has
    // closed, while these locals are still alive.
    poller.expect<QMessageBox>([&](QMessageBox *box) {
        seen = read(box);
        // The click ends the box, so it must come after read().
        box->button(QMessageBox::StandardButton(click))->click();
    });

    QtPrompter prompter;
    const Answer got = prompter.ask({text, title, buttons, icon});
    // Checked before the comparisons, so that a box that never came up is reported with the
    // poller's own reason and not as a mismatch in an unfilled Seen.
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));

    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.interaction, Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QCOMPARE(int(seen.icon), qtIcon);
    QCOMPARE(int(seen.buttons), qtButtons);
    QCOMPARE(int(seen.defaultButton), qtDefault);
    QCOMPARE(got, answer);
}

void tst_QtPrompter::escapeGivesTheCancellingAnswer_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("answer");
    // The rows agree with Qt's own choice of escape button: Cancel if there is one, a sole button,
    // or the single button with the No role. That gives OK, No and Cancel for the three sets.
    QTest::newRow("OK") << Buttons::OK << Answer::OK;
    QTest::newRow("Yes/No") << Buttons::YesNo << Answer::No;
    QTest::newRow("Yes/No/Cancel") << Buttons::YesNoCancel << Answer::Cancel;
}

void tst_QtPrompter::escapeGivesTheCancellingAnswer()
{
    QFETCH(Buttons, buttons);
    QFETCH(Answer, answer);

    ModalPoller poller;
    // The key goes to the box itself and not to one of its buttons, so the box has to work out
    // which answer Escape stands for.
    poller.expect<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QtPrompter prompter;
    const Answer got = prompter.ask(
        {QStringLiteral("Save changes to Document?"), QStringLiteral("Penwick"), buttons,
         Icon::Exclamation});
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(got, answer);
}

void tst_QtPrompter::longTextKeepsItsStartAndEndAndTheBoxOnScreen_data()
{
    QTest::addColumn<QString>("text");
    // Ten digits repeated 100000 times make a million characters with no place for word wrap to
    // break. The next two rows strain the width and the height in other ways: many short words,
    // and ten thousand line breaks.
    const QString pasted = QStringLiteral("0123456789").repeated(100000);
    QTest::newRow("a million characters without a blank")
        << QStringLiteral("Cannot find \"%1\"").arg(pasted);
    QTest::newRow("a million characters in words")
        << QStringLiteral("Cannot find \"%1\"").arg(QStringLiteral("word ").repeated(200000));
    QTest::newRow("ten thousand lines")
        << QStringLiteral("Cannot find \"%1\"").arg(QStringLiteral("a line\n").repeated(10000));
    // Each end falls inside a pair: neither half may be shown alone.
    QTest::newRow("characters beyond the BMP")
        << QStringLiteral("x") + QStringLiteral("\U0001F600").repeated(100000);
}

void tst_QtPrompter::longTextKeepsItsStartAndEndAndTheBoxOnScreen()
{
    QFETCH(QString, text);
    Seen seen;
    QRect frame;
    QRect okButton;
    QRect screen;
    ModalPoller poller;
    poller.expect<QMessageBox>([&](QMessageBox *box) {
        seen = read(box);
        // Geometry has to be read while the box is open. The frame geometry includes the window's
        // title bar and borders, which also take up room on the screen.
        frame = box->frameGeometry();
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        // A button's own position is relative to its parent, so its corner is mapped to global
        // coordinates, the system in which the screen's rectangle is given.
        okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        // The available geometry leaves out areas such as panels and task bars, so a button hidden
        // behind one of them counts as off the screen.
        screen = box->screen()->availableGeometry();
        ok->click();
    });
    QtPrompter prompter;
    QCOMPARE(prompter.ask({text, QStringLiteral("Penwick"), Buttons::OK, Icon::Information}),
             Answer::OK);
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));

    QVERIFY2(seen.text.size() < 1000, qPrintable(QString::number(seen.text.size())));
    // For the first row these 40 characters are the 13 of the opening words and quote plus 27
    // digits. In the emoji row they are the x, 19 whole pairs and the first half of the next, so
    // the shown text has to carry on past them to complete that pair.
    QVERIFY(seen.text.startsWith(text.left(40)));
    QVERIFY(seen.text.endsWith(text.right(40)));
    // No row contains an ellipsis itself, so finding one proves that it was put in where text was
    // left out.
    QVERIFY(seen.text.contains(QChar(0x2026)));
    // A lone surrogate has no UTF-8 form and is replaced during encoding, so the round trip would
    // give a different string.
    QCOMPARE(QString::fromUtf8(seen.text.toUtf8()), seen.text); // no half of a pair
    QVERIFY2(frame.height() <= screen.height(), qPrintable(QString::number(frame.height())));
    QVERIFY(screen.contains(okButton));
}

namespace {
enum class Asker { MainWindow, Dialog, ControlOfDialog, HiddenDialog, PrompterForDialog };
}
// The macro specializes a Qt template, so it must stand at global scope, after the enum is defined
// and before the data function uses it as a column type.
Q_DECLARE_METATYPE(Asker)

void tst_QtPrompter::boxBelongsToTheWindowThatAsked_data()
{
    QTest::addColumn<Asker>("asker");
    QTest::addColumn<bool>("overDialog");
    QTest::newRow("the main window") << Asker::MainWindow << false;
    QTest::newRow("a shown dialog") << Asker::Dialog << true;
    QTest::newRow("a control of a shown dialog") << Asker::ControlOfDialog << true;
    // A hidden dialog cannot usefully carry a box, so the main window is expected as the parent
    // even though the dialog is what gets passed in.
    QTest::newRow("a hidden dialog") << Asker::HiddenDialog << false;
    QTest::newRow("code handed the dialog's prompter") << Asker::PrompterForDialog << true;
}

void tst_QtPrompter::boxBelongsToTheWindowThatAsked()
{
    QFETCH(Asker, asker);
    QFETCH(bool, overDialog);

    QMainWindow main;
    main.show();
    // A modeless dialog without an owner, as the search dialogs are.
    QDialog dialog;
    // The dialog owns the field and deletes it. The field serves as a child widget from which the
    // prompter must find its way to the dialog.
    auto *field = new QLineEdit(&dialog);
    if (asker != Asker::HiddenDialog)
        dialog.show();

    // Null matches neither of the two expected windows, so a callback that never ran cannot pass
    // the last check.
    QWidget *parent = nullptr;
    ModalPoller poller;
    poller.expect<QMessageBox>([&](QMessageBox *box) {
        // The parent is noted before the click. Only its address is compared later, and both
        // candidate windows live until the end of the test.
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    QtPrompter prompter(&main);
    // Built from the prompter and the dialog, so that code holding it can call plain ask() without
    // knowing about the dialog and still get the box over it.
    PrompterFor dialogs(prompter, dialog);
    const Question question{QStringLiteral("Cannot find \"zzz\""), QStringLiteral("Penwick"),
                            Buttons::OK, Icon::Information};
    switch (asker) {
    case Asker::MainWindow:
        prompter.ask(question);
        break;
    case Asker::Dialog:
    // Both cases make the same call; they differ only in whether the dialog was shown above.
    case Asker::HiddenDialog:
        prompter.askFor(dialog, question);
        break;
    case Asker::ControlOfDialog:
        prompter.askFor(*field, question);
        break;
    case Asker::PrompterForDialog:
        dialogs.ask(question);
        break;
    }
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QCOMPARE(parent, overDialog ? static_cast<QWidget *>(&dialog) : &main);
}

void tst_QtPrompter::aLineWithAnAddressIsNotWrapped_data()
{
    QTest::addColumn<QString>("text");
    // Holds the full line that contains the address, without its line break. In the first row the
    // blank before the CR LF belongs to the line and is measured with it.
    QTest::addColumn<QString>("line");
    const QString url = QStringLiteral("http://wordlist.penwick.invalid/dictionary.zip");
    QTest::newRow("the download question")
        << QStringLiteral("An actual Wordlist can be downloaded at: ") + url
               + QStringLiteral(" \r\nShould I execute this link?")
        << QStringLiteral("An actual Wordlist can be downloaded at: ") + url + QLatin1Char(' ');
    QTest::newRow("a long address on the last line")
        << QStringLiteral("Open this page?\nhttps://example.invalid/a/rather/long/path/to/"
                          "a/page/that/goes/on/and/on/index.html")
        << QStringLiteral("https://example.invalid/a/rather/long/path/to/"
                          "a/page/that/goes/on/and/on/index.html");
}

void tst_QtPrompter::aLineWithAnAddressIsNotWrapped()
{
    QFETCH(QString, text);
    QFETCH(QString, line);

    int room = 0;
    int needed = 0;
    ModalPoller poller;
    poller.expect<QMessageBox>([&](QMessageBox *box) {
        // This is the object name Qt gives the label that holds the message text. If no label has
        // that name, needed stays 0 and the check below fails, so the test cannot pass without
        // measuring.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            // The width inside the label's margins is what the text can use, and the label's own
            // font metrics give the length of the line in the font it is drawn with.
            room = label->contentsRect().width();
            needed = label->fontMetrics().horizontalAdvance(line);
        }
        box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click()
                                      : box->button(QMessageBox::Ok)->click();
    });
    QtPrompter prompter;
    prompter.ask({text, QStringLiteral("Download Wordlist"), Buttons::YesNo, Icon::Information});
    QVERIFY2(poller.finished(), qPrintable(poller.failure()));
    QVERIFY(needed > 0);
    // Word wrap breaks a line only where it is wider than the label.
    QVERIFY2(room >= needed, qPrintable(QStringLiteral("%1 < %2").arg(room).arg(needed)));
}

// Creates a QApplication, which widgets need. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(tst_QtPrompter)
#include "tst_QtPrompter.moc"
