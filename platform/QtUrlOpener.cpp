// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

void QtUrlOpener::open(const QString &url)
{
    // The result is not used: a missing handler is the desktop's business.
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}
