// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/frmInit.h"

#include "platform/TaskBar.h"
#include "platform/Twips.h"
#include "platform/TwipsGeometry.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

frmInit::frmInit(QWidget *parent)
    // A dialog of its parent: no task-bar entry of its own; a title bar
    // without any button.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmInit"));
    keepOutOfTaskBar(this);
    setFixedSize(twipsToPixelsX(2130), twipsToPixelsY(1215));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(twipsRect(120, 0, 1920, 1125));

    Label1 = new QLabel(tr("Initializing spell check engine..."), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // As tall as its wrapped lines need, within the frame: with a larger
    // font than the form was drawn for, its last line was cut off.
    QRect label = twipsRect(360, 360, 1335, 495);
    label.setHeight(std::clamp(Label1->heightForWidth(label.width()), label.height(),
                               Frame1->height() - label.top()));
    Label1->setGeometry(label);
    setAccessibleName(Label1->text());
}
