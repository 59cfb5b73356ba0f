// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/frmReplace.h"

#include "platform/Prompter.h"
#include "search/FindState.h"
#include "search/SearchEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

// Adds a replacement box and two buttons to SearchDialog's controls and lays them all out in
// twips. Replace and Replace All first store the fields in the shared FindState, then pass them to
// SearchEngine::CallReplace and report from its result and lastReplaced.
frmReplace::frmReplace(const Shared &shared) : SearchDialog(shared)
{
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(tr("Replace"));
    setWindowIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    setOuterSize(5415, 2370);
    txtReplace = new QLineEdit(this);
    cmdReplace = new QPushButton(tr("&Replace"), this);
    cmdReplaceAll = new QPushButton(tr("Replace All"), this);
    Label2 = new QLabel(tr("Replace with:"), this);
    // Without an access key of its own, yet the field's name for screen
    // readers.
    Label2->setBuddy(txtReplace);
    place(txtFind, 1200, 210, 2775, 285);
    place(txtReplace, 1200, 600, 2775, 285);
    place(chkWholeWord, 150, 1200, 1935, 255);
    place(chkCase, 150, 1560, 1135, 255);
    place(cmdFind, 4080, 120, 1215, 375);
    place(cmdReplace, 4080, 570, 1215, 375);
    place(cmdReplaceAll, 4080, 1020, 1215, 375);
    place(cmdCancel, 4080, 1470, 1215, 375);
    place(Label1, 120, 240, 975, 255);
    place(Label2, 120, 630, 975, 255);
    tabOrder({txtFind, txtReplace, chkWholeWord, chkCase, cmdFind, cmdReplace, cmdReplaceAll,
              cmdCancel});
    // textChanged comes only with a change, so the state that fits the empty search box is set by
    // hand.
    for (QPushButton *button : {cmdFind, cmdReplace, cmdReplaceAll})
        button->setEnabled(false);
    connect(txtFind, &QLineEdit::textChanged, this, &frmReplace::txtFind_Change);
    connect(cmdReplace, &QPushButton::clicked, this, &frmReplace::cmdReplace_Click);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &frmReplace::cmdReplaceAll_Click);
}

void frmReplace::txtFind_Change()
{
    const bool any = !txtFind->text().isEmpty();
    for (QPushButton *button : {cmdFind, cmdReplace, cmdReplaceAll})
        button->setEnabled(any);
}

// Only the search text gets its line breaks converted here; the replacement is stored as typed.
void frmReplace::storeReplacement()
{
    storeSearch();
    m_state.lastReplaceText = txtReplace->text();
}

void frmReplace::cmdReplace_Click()
{
    storeReplacement();
    // False means no next occurrence, yet the selected one may just have been replaced: with "cat"
    // selected as the whole text and "dog" put in its place, lastReplaced is 1 and the message
    // says so.
    if (m_engine.CallReplace(m_state.lastFindText, m_state.lastReplaceText,
                             m_state.lastFindOptions, false))
        m_findNext->setEnabled(true);
    else
        reportFinished(m_engine.lastReplaced());
}

void frmReplace::cmdReplaceAll_Click()
{
    storeReplacement();
    const bool done = m_engine.CallReplace(m_state.lastFindText, m_state.lastReplaceText,
                                           m_state.lastFindOptions, true);
    // Unlike after Replace, this does not depend on the outcome: the search text is stored even
    // when nothing was found.
    m_findNext->setEnabled(true);
    // False comes only from the length limit; a search without a match returns true and is
    // reported with a count of 0.
    if (!done) {
        m_prompter.ask({tr("The document would grow too large: nothing was replaced."),
                        tr("Error"), Buttons::OK, Icon::Critical});
        return;
    }
    reportFinished(m_engine.lastReplaced());
}
