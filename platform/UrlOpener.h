// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// Opens an address with the user's default handler. The result is not used.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QString &url) = 0;
};

class ScriptedUrlOpener : public UrlOpener
{
public:
    void open(const QString &url) override { opened.append(url); }
    QList<QString> opened;
};
