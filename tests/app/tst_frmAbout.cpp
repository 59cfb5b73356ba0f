// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmAbout.h"

#include "edit/MainWindowFixture.h"
#include "platform/Twips.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// What happens to the main window's enabled state and the box's visibility,
// in order.
class StateLog : public QObject
{
public:
    // One filter listens to both widgets, so their events land in a single list and their order
    // can be compared.
    StateLog(QWidget *main, QWidget *box) : m_main(main)
    {
        main->installEventFilter(this);
        box->installEventFilter(this);
    }
    QStringList events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on two objects, so one that isn't the main window has to be the box.
        const QString who = watched == m_main ? QStringLiteral("main") : QStringLiteral("box");
        // The event arrives after the state has changed, so isEnabled() already gives the new
        // value.
        if (event->type() == QEvent::EnabledChange)
            events.append(who + (static_cast<QWidget *>(watched)->isEnabled()
                                     ? QStringLiteral(" enabled") : QStringLiteral(" disabled")));
        else if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            events.append(who + (event->type() == QEvent::Show ? QStringLiteral(" shown")
                                                                : QStringLiteral(" hidden")));
        // Lets the event go on to the widget; the log watches and stops nothing.
        return false;
    }

private:
    QObject *m_main;
};

// One plain colour over the whole area, so the box's picture can be recognised from a single
// pixel.
QIcon squareIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::darkBlue);
    return QIcon(pixmap);
}

} // namespace

// Each test has its own main window from the fixture and opens the box by its menu action. The
// tests follow one hand-over: the main window is disabled before the box appears, and enabled
// again once the box is hidden. The box is made on first use, kept hidden between uses and
// destroyed with the main window.
class tst_frmAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void creditsAreSixLines();
    void showingDisablesTheMainWindowAndPlacesTheBox();
    void dismissingGivesTheMainWindowBack_data();
    void dismissingGivesTheMainWindowBack();
    void secondUseShowsTheSameBoxAtTheNewPlace();
    void closingTheMainWindowClosesTheBox();

private:
    frmAbout *showAbout();
    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_frmAbout::init()
{
    m_f = std::make_unique<MainWindowFixture>();
    QVERIFY(m_f->start());
    // Set before the box is first made, because the box is expected to show the main window's
    // icon.
    m_f->window->setWindowIcon(squareIcon());
}

void tst_frmAbout::cleanup()
{
    m_f.reset();
}

// Goes through the menu action and not the box's own methods, so disabling and placing are covered
// too. Gives null when the action made no box.
frmAbout *tst_frmAbout::showAbout()
{
    m_f->window->mnuHelpAbout->trigger();
    return qobject_cast<frmAbout *>(m_f->window->frmAbout.data());
}

void tst_frmAbout::creditsAreSixLines()
{
    const QString expected = QStringLiteral("Penwick\r\n\r\nCreated by Orrinvale\r\n\r\n"
                                            "Spell Check and Suggestor by Quembly\r\n        ")
                             + QStringLiteral(PENWICK_CONTACT_EMAIL);
    QCOMPARE(frmAbout::credits(), expected);
    const QStringList lines = frmAbout::credits().split(QStringLiteral("\r\n"));
    // Splitting at CR LF also counts the two empty lines: name, empty, author, empty, spell
    // checker, address.
    QCOMPARE(lines.size(), 6);
    // mid(8) skips the eight blanks in front of the address. What remains has an @ and no blank,
    // so it can be only one word.
    QVERIFY(lines.last().mid(8).contains(QLatin1Char('@')));
    QVERIFY(!lines.last().mid(8).contains(QLatin1Char(' ')));
}

void tst_frmAbout::showingDisablesTheMainWindowAndPlacesTheBox()
{
    QVERIFY(!m_f->window->frmAbout);   // made on first use
    frmAbout *box = showAbout();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!m_f->window->isEnabled());
    // Not a child: it stays usable while the main window is disabled.
    QVERIFY(!box->parentWidget());
    QVERIFY(box->isEnabled());
    QVERIFY(box->cmdOK->isEnabled());
    // The main window is blocked by being disabled, not by a modal box.
    QVERIFY(!box->isModal());

    QCOMPARE(box->windowTitle(), QStringLiteral("About Penwick"));
    QCOMPARE(box->Label1->text(), frmAbout::credits());
    QVERIFY(!box->imgIcon->pixmap().isNull());
    QCOMPARE(box->imgIcon->pixmap().toImage().pixelColor(10, 10), QColor(Qt::darkBlue));
    QCOMPARE(box->cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(box->cmdOK->isDefault());
    QCOMPARE(box->size(), QSize(twipsToPixelsX(4815), twipsToPixelsY(1905)));
    // Equal limits mean that the box can't be resized.
    QCOMPARE(box->minimumSize(), box->maximumSize());
    QCOMPARE(box->cmdOK->geometry(), QRect(twipsToPixelsX(3480), twipsToPixelsY(1440),
                                           twipsToPixelsX(1215), twipsToPixelsY(375)));
    QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The box goes 500 twips to the right of the frame's corner and 1000 below it. The sum is made
    // in twips and turned into pixels last; at 15 twips to a pixel, a corner at x = 100 gives 1500
    // + 500 = 2000, which is pixel 133.
    const QPoint corner = m_f->window->frameGeometry().topLeft();
    QCOMPARE(box->pos(), QPoint(twipsToPixelsX(pixelsToTwipsX(corner.x()) + 500),
                                twipsToPixelsY(pixelsToTwipsY(corner.y()) + 1000)));
}

void tst_frmAbout::dismissingGivesTheMainWindowBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << QStringLiteral("ok");
    QTest::newRow("Enter") << QStringLiteral("enter");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("escape");
}

void tst_frmAbout::dismissingGivesTheMainWindowBack()
{
    QFETCH(QString, how);
    frmAbout *box = showAbout();
    QVERIFY(box);
    // Attached after the box is shown, so the list holds the events of dismissing it and none from
    // opening it.
    StateLog log(m_f->window.get(), box);
    if (how == QLatin1String("ok"))
        box->cmdOK->click();
    else if (how == QLatin1String("enter"))
        QTest::keyClick(box, Qt::Key_Return);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(box, Qt::Key_Escape);
    else
        QVERIFY(!box->close());   // refused: the box only hides

    // The four ways must leave the same trace, with the box hidden before the main window is
    // enabled.
    QCOMPARE(log.events, (QStringList{QStringLiteral("box hidden"), QStringLiteral("main enabled")}));
    QVERIFY(!box->isVisible());
    QVERIFY(m_f->window->isEnabled());
    QVERIFY(m_f->window->isVisible());
    QCOMPARE(m_f->window->frmAbout.data(), box);   // kept for the next use
}

void tst_frmAbout::secondUseShowsTheSameBoxAtTheNewPlace()
{
    frmAbout *first = showAbout();
    first->cmdOK->click();
    // Moved between the two uses, so a box that kept its first position would fail the comparison
    // below.
    m_f->window->move(m_f->window->pos() + QPoint(90, 45));
    StateLog log(m_f->window.get(), first);
    frmAbout *second = showAbout();
    QCOMPARE(second, first);
    // The reverse of dismissing: the main window is disabled first, so it takes no input by the
    // time the box shows.
    QCOMPARE(log.events, (QStringList{QStringLiteral("main disabled"), QStringLiteral("box shown")}));
    const QPoint corner = m_f->window->frameGeometry().topLeft();
    QCOMPARE(second->pos(), QPoint(twipsToPixelsX(pixelsToTwipsX(corner.x()) + 500),
                                   twipsToPixelsY(pixelsToTwipsY(corner.y()) + 1000)));
    QVERIFY(second->isVisible());
}

void tst_frmAbout::closingTheMainWindowClosesTheBox()
{
    // A QPointer turns null when its object is destroyed, which lets the test tell a hidden box
    // from one that is gone.
    QPointer<frmAbout> box = showAbout();
    QVERIFY(box);
    QVERIFY(m_f->window->close());   // an empty document: no question
    QVERIFY(appClosing);
    QVERIFY(box);
    QVERIFY(!box->isVisible());
    // The box has no parent widget to delete it, so this shows that destroying the main window
    // takes the box along.
    m_f->window.reset();
    QVERIFY(!box);   // gone with the main window
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
