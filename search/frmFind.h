// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/SearchDialog.h"

// The Find dialog: Find Next searches for txtFind's text with the ticked
// options and says when there is none.
class frmFind : public SearchDialog
{
    Q_OBJECT

public:
    explicit frmFind(const Shared &shared);

public slots:
    void txtFind_Change();
};
