// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/frmFind.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

// Lays out in twips the controls SearchDialog has already made; from the first edit of the search
// text on, Find Next is enabled only while there is some, and the search itself runs in the base's
// cmdFind_Click.
frmFind::frmFind(const Shared &shared) : SearchDialog(shared)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(tr("Find"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setOuterSize(5415, 1575);
    place(Label1, 120, 235, 975, 255);
    place(txtFind, 1080, 205, 2895, 285);
    place(cmdFind, 4080, 120, 1215, 375);
    place(cmdCancel, 4080, 600, 1215, 375);
    place(chkWholeWord, 120, 720, 1935, 255);
    place(chkCase, 120, 1080, 1135, 255);
    tabOrder({txtFind, cmdFind, cmdCancel, chkWholeWord, chkCase});
    // The button starts enabled, although the text box starts empty.
    connect(txtFind, &QLineEdit::textChanged, this, &frmFind::txtFind_Change);
}

void frmFind::txtFind_Change()
{
    // Blanks are not trimmed, so a single space can be searched for.
    cmdFind->setEnabled(!txtFind->text().isEmpty());
}
