// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmAbout.h"

#include "app/frmMain.h"
#include "platform/TaskBar.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

// Places and sizes in twips.
QRect twipsRect(int left, int top, int width, int height)
{
    // Each value is converted along its own axis. At 96 dots per inch 15 twips make a pixel, so a
    // width of 615 gives 41.
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                 twipsToPixelsY(height));
}

} // namespace

frmAbout::frmAbout(QWidget *mainWindow)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      imgIcon(new QLabel(this)),
      Label1(new QLabel(this)),
      cmdOK(new QPushButton(tr("OK"), this)),
      m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmAbout"));
    keepOutOfTaskBar(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    Label1->setObjectName(QStringLiteral("Label1"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    setWindowTitle(tr("About Penwick"));
    setFixedSize(twipsToPixelsX(4815), twipsToPixelsY(1905));

    // Load: the main window's icon and the credits.
    imgIcon->setGeometry(twipsRect(120, 120, 615, 615));
    // The pixmap is asked for at the label's size, so the label's geometry has to be set first.
    imgIcon->setPixmap(mainWindow->windowIcon().pixmap(imgIcon->size()));
    Label1->setGeometry(twipsRect(840, 120, 3855, 1335));
    // Plain text keeps Qt from guessing at markup in the credits.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(credits());
    cmdOK->setGeometry(twipsRect(3480, 1440, 1215, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // Not a child, yet gone with the main window.
    connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
}

QString frmAbout::credits()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Penwick") + crlf + crlf + tr("Created by Orrinvale") + crlf
           + crlf + tr("Spell Check and Suggestor by Quembly") + crlf
           + QStringLiteral("        ") + QStringLiteral(PENWICK_CONTACT_EMAIL);
}

void frmAbout::showFor(QWidget *mainWindow, QPointer<QWidget> &box)
{
    mainWindow->setEnabled(false);
    // The box only hides, so later calls reuse it; if it has been deleted, the QPointer is null
    // and a new one is made.
    if (!box)
        box = new frmAbout(mainWindow);
    // Added in twips, the offset scales with the resolution: at 15 twips a pixel, a left edge at
    // 100 becomes 1500 + 500 = 2000 twips, pixel 133.
    const QPoint corner = mainWindow->frameGeometry().topLeft();
    box->move(twipsToPixelsX(pixelsToTwipsX(corner.x()) + 500),
              twipsToPixelsY(pixelsToTwipsY(corner.y()) + 1000));
    // Kept above the main window and out of the task bar, without the
    // parent that would disable it.
    box->winId();
    // A box never shown has no windowHandle() until winId() creates its native window.
    if (QWindow *window = box->windowHandle())
        window->setTransientParent(mainWindow->windowHandle());
    box->show();
    box->raise();
    box->activateWindow();
}

void frmAbout::cmdOK_Click()
{
    if (m_main)
        m_main->show();
    hide();
    if (m_main) {
        m_main->setEnabled(true);
        m_main->activateWindow();
    }
}

// QDialog's own reject would hide the box but leave the main window disabled.
void frmAbout::reject()
{
    // Escape, like the close box, gives the main window back.
    cmdOK_Click();
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    // QueryUnload sets appClosing before it closes the box, so this close goes through and does
    // not show or enable the main window again.
    if (appClosing) {
        event->accept();
        return;
    }
    event->ignore();
    cmdOK_Click();
}
