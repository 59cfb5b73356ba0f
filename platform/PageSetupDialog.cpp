// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PageSetupDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

// Offers portrait and landscape as two radio buttons, which alone hold the choice: setOrientation
// checks one and orientation reads it back as 1 or 2. Cancel does not restore the earlier choice,
// so the dialog's result tells whether to use it.
PageSetupDialog::PageSetupDialog(QWidget *parent)
    : QDialog(parent),
      m_portrait(new QRadioButton(tr("&Portrait"))),
      m_landscape(new QRadioButton(tr("&Landscape")))
{
    // Its name for screen readers too, unless the caller gives another.
    setWindowTitle(tr("Page Setup"));
    m_portrait->setObjectName(QStringLiteral("optPortrait"));
    m_landscape->setObjectName(QStringLiteral("optLandscape"));
    m_portrait->setChecked(true);

    auto *group = new QGroupBox(tr("Orientation"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_portrait);
    groupLayout->addWidget(m_landscape);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // Adding them to the dialog's layout makes the dialog their parent, which deletes them.
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// Checking one unchecks the other, as both have the group box as parent.
void PageSetupDialog::setOrientation(int orientation)
{
    (orientation == 2 ? m_landscape : m_portrait)->setChecked(true);
}

int PageSetupDialog::orientation() const
{
    return m_landscape->isChecked() ? 2 : 1;
}
