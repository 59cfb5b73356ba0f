// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/UrlOpener.h"

// Hands the address to the user's default handler (QDesktopServices).
class QtUrlOpener : public UrlOpener
{
public:
    void open(const QString &url) override;
};
