// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchDialog.h"

#include "platform/Prompter.h"
#include "platform/TaskBar.h"
#include "platform/TextMatch.h"
#include "platform/Twips.h"
#include "search/FindState.h"
#include "search/SearchEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int belowMainTwips = 3000;
constexpr int rightOfMainTwips = 1000;
// Room kept right of and below the lowest control when the window frame
// leaves less than the outer size asks for.
constexpr int marginTwips = 60;

QString replacedCount(qsizetype replaced)
{
    if (replaced == 0)
        return SearchDialog::tr("No occurrence was replaced.");
    if (replaced == 1)
        return SearchDialog::tr("1 occurrence was replaced.");
    return SearchDialog::tr("%1 occurrences were replaced.").arg(replaced);
}

} // namespace

SearchDialog::SearchDialog(const Shared &shared)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint),
      m_engine(shared.engine), m_state(shared.state), m_prompter(shared.prompter, *this),
      m_findNext(shared.findNext), m_appClosing(shared.appClosing)
{
    setModal(false);
    keepOutOfTaskBar(this);
    // The places and sizes in twips were made for a small sans-serif face
    // of 8 points; a wider one would cut the captions.
    QFont small = font();
    small.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), small.family()});
    small.setPointSize(8);
    setFont(small);
    Label1 = new QLabel(tr("Fi&nd what:"), this);
    txtFind = new QLineEdit(this);
    Label1->setBuddy(txtFind);
    chkWholeWord = new QCheckBox(tr("Match &whole word only"), this);
    chkCase = new QCheckBox(tr("Match &case"), this);
    cmdFind = new QPushButton(tr("&Find Next"), this);
    cmdFind->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    // The first control in tab order that takes the focus has it at the
    // first show.
    txtFind->setFocus();
    connect(cmdFind, &QPushButton::clicked, this, &SearchDialog::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SearchDialog::cmdCancel_Click);
}

void SearchDialog::place(QWidget *control, int left, int top, int width, int height)
{
    // A caption that needs more room than the face it was made for gets it
    // to the right, so that it is never cut.
    control->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top),
                         std::max(twipsToPixelsX(width), control->sizeHint().width()),
                         twipsToPixelsY(height));
}

void SearchDialog::tabOrder(std::initializer_list<QWidget *> controls)
{
    for (auto it = controls.begin(); it + 1 != controls.end(); ++it)
        setTabOrder(*it, *(it + 1));
}

void SearchDialog::setOuterSize(int widthTwips, int heightTwips)
{
    m_outer = QSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
    setFixedSize(m_outer);
}

void SearchDialog::showOver(const QWidget &mainWindow)
{
    const QPoint corner = mainWindow.frameGeometry().topLeft();
    move(twipsToPixelsX(pixelsToTwipsX(corner.x()) + rightOfMainTwips),
         twipsToPixelsY(pixelsToTwipsY(corner.y()) + belowMainTwips));
    show();
    // The outer size includes the frame, known once the window shows; the
    // controls keep their room when the frame is large.
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) {
        QRect controls;
        for (const QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            controls |= child->geometry();
        const int margin = twipsToPixelsX(marginTwips);
        setFixedSize(std::max(m_outer.width() - frame.width(), controls.right() + margin),
                     std::max(m_outer.height() - frame.height(), controls.bottom() + margin));
    }
    raise();
    activateWindow();
}

void SearchDialog::storeSearch()
{
    m_state.lastFindOptions = 0;
    if (chkWholeWord->checkState() == Qt::Checked)
        m_state.lastFindOptions += 2;
    if (chkCase->checkState() == Qt::Checked)
        m_state.lastFindOptions += 4;
    // A text pasted from elsewhere may end its lines in LF alone; the
    // document never holds one, so it is searched as the editor keeps it.
    m_state.lastFindText = withCrlfBreaks(txtFind->text());
}

void SearchDialog::cmdFind_Click()
{
    storeSearch();
    if (m_engine.CallFind(m_state.lastFindText, m_state.lastFindOptions)) {
        m_findNext->setEnabled(true);
        return;
    }
    m_prompter.ask({tr("Cannot find \"%1\"").arg(m_state.lastFindText),
                    QStringLiteral("Penwick"), Buttons::OK, Icon::Information});
}

void SearchDialog::reportFinished(qsizetype replaced)
{
    m_prompter.ask({tr("Penwick has finished searching the document.\n")
                        + replacedCount(replaced),
                    QStringLiteral("Penwick"), Buttons::OK, Icon::Information});
}

void SearchDialog::cmdCancel_Click()
{
    txtFind->setFocus();
    hide();
}

void SearchDialog::reject()
{
    cmdCancel_Click();
}

void SearchDialog::closeEvent(QCloseEvent *event)
{
    if (m_appClosing) {
        event->accept();
        return;
    }
    cmdCancel_Click();
    event->ignore();
}
