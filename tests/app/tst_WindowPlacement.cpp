// SPDX-License-Identifier: GPL-3.0-or-later
// The main window placed from stored geometry that the screens cannot show,
// and the geometry it stores again when it closes.

#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "platform/UrlOpener.h"
#include "settings/WindowFit.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Takes text instead of numbers so that a row's values reach the settings exactly as written and
// can be compared as written afterwards.
void storeGeometry(const QString &x, const QString &y, const QString &width, const QString &height)
{
    storeSettings({{QStringLiteral("xPos"), x}, {QStringLiteral("yPos"), y},
                   {QStringLiteral("pgWidth"), width}, {QStringLiteral("pgHeight"), height}});
}

// Gives the values in the order xPos, yPos, pgWidth, pgHeight, the same as storeGeometry() takes
// them, so the two can be compared as lists.
QStringList storedGeometry()
{
    QSettings s = store();
    return {s.value("xPos").toString(), s.value("yPos").toString(),
            s.value("pgWidth").toString(), s.value("pgHeight").toString()};
}

} // namespace

// Follows the window's geometry through the settings and back. A test stores four values in twips,
// start() creates and loads a window that reads them, and close() makes the window write its own.
// The tests then compare the frame on the screen and the stored texts. The values must be stored
// before start(), and the folder made before that.
class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unshowableGeometryIsFittedToTheScreen_data();
    void unshowableGeometryIsFittedToTheScreen();
    void windowLeftAloneStoresItsValuesAgain_data();
    void windowLeftAloneStoresItsValuesAgain();

private:
    // The reference holds until the next start() or cleanup(), either of which replaces or
    // destroys the window.
    frmMain &start();

    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_WindowPlacement::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    // No window is made yet, because the row's geometry has to be stored first.
    QVERIFY(m_main->newFolder());
}

void tst_WindowPlacement::cleanup()
{
    m_main.reset();
}

frmMain &tst_WindowPlacement::start()
{
    m_main->recreate();
    // QVERIFY would need a plain return, which a function that returns a reference can't have, so
    // a failed start ends the whole run.
    if (!m_main->window->Load(QString()))
        qFatal("start-up failed");
    return *m_main->window;
}

void tst_WindowPlacement::unshowableGeometryIsFittedToTheScreen_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("fullSize");   // as large as the screen's available area

    QTest::newRow("largest size") << "0" << "0" << "2147483647" << "2147483647" << true;
    QTest::newRow("zero size") << "0" << "0" << "0" << "0" << false;
    QTest::newRow("negative size") << "150" << "150" << "-9615" << "-1" << false;
    QTest::newRow("far right and down") << "2147483647" << "2147483647" << "6000" << "4500" << false;
    QTest::newRow("far left and up") << "-2147483648" << "-2147483648" << "6000" << "4500" << false;
    // At 15 twips to a pixel this is 65568, or 65536 + 32. Cut down to 16 bits it would look like
    // a harmless 32, so the row catches a position that is shortened before it is fitted.
    QTest::newRow("just past 16 bits") << "983520" << "983520" << "6000" << "4500" << false;
}

void tst_WindowPlacement::unshowableGeometryIsFittedToTheScreen()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, fullSize);
    storeGeometry(x, y, width, height);

    frmMain &window = start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Measured with the frame and copied, so it can still be compared after the window is closed
    // and replaced.
    const QRect outer = window.frameGeometry();
    QVERIFY2(screen.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(outer.x()).arg(outer.y())
                                                    .arg(outer.width()).arg(outer.height())));
    QVERIFY(outer.width() >= minimumWindowSize.width());
    QVERIFY(outer.height() >= minimumWindowSize.height());
    if (fullSize)
        QCOMPARE(outer, screen);

    // What it stores is where it was, and the next start puts it there.
    QVERIFY(window.close());
    const QStringList stored = storedGeometry();
    // The fitted place is stored, turned back into twips, and not the values the row began with.
    QCOMPARE(stored, (QStringList{QString::number(pixelsToTwipsX(outer.x())),
                                  QString::number(pixelsToTwipsY(outer.y())),
                                  QString::number(pixelsToTwipsX(outer.width())),
                                  QString::number(pixelsToTwipsY(outer.height()))}));
    QCOMPARE(start().frameGeometry(), outer);
}

void tst_WindowPlacement::windowLeftAloneStoresItsValuesAgain_data()
{
    QTest::addColumn<QStringList>("geometry");   // xPos, yPos, pgWidth, pgHeight

    QTest::newRow("defaults") << QStringList{"0", "0", "9615", "7320"};
    QTest::newRow("whole pixels") << QStringList{"1500", "750", "7500", "6000"};
    // None of these is a whole number of pixels at 15 twips each: 1501 is pixel 100 and one twip
    // more. Working the value out again from the pixel would store 1500, so a window that wasn't
    // moved has to keep the text it was given.
    QTest::newRow("between pixels") << QStringList{"1501", "752", "9616", "7329"};
    // The left edge is 50 pixels off the screen at 15 twips each, but most of the 400 pixel width
    // still shows, so the place is kept and not fitted.
    QTest::newRow("partly off the left") << QStringList{"-750", "300", "6000", "4500"};
}

void tst_WindowPlacement::windowLeftAloneStoresItsValuesAgain()
{
    QFETCH(QStringList, geometry);
    storeGeometry(geometry[0], geometry[1], geometry[2], geometry[3]);
    // Each run starts from what the last one stored, so a rounding error that grows from start to
    // start comes out.
    for (int run = 0; run < 3; ++run) {
        frmMain &window = start();
        QCOMPARE(window.frameGeometry(),
                 QRect(twipsToPixelsX(geometry[0].toInt()), twipsToPixelsY(geometry[1].toInt()),
                       twipsToPixelsX(geometry[2].toInt()), twipsToPixelsY(geometry[3].toInt())));
        QVERIFY(window.close());
        QCOMPARE(storedGeometry(), geometry);
    }
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
