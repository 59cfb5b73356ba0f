// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The last search, shared by the Find and Replace dialogs and the Find Next
// menu command. The dialogs write it before each search; Find Next reads it.
struct FindState
{
    QString lastFindText;
    QString lastReplaceText;
    qint16 lastFindOptions = 0;   // 2 whole words, 4 match case
};
