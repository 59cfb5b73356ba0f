// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSettings>
#include <QString>

// The program's settings store, wherever QSettings::setPath has pointed it.
inline QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Penwick"),
                     QStringLiteral("Penwick"));
}

// Writes a complete settings store, so that start-up reads it instead of
// creating the defaults: the ten values with their defaults, except those
// given. Call after QSettings::setPath has pointed the store at a test folder.
inline void storeSettings(const QHash<QString, QString> &values)
{
    const QHash<QString, QString> defaults = {
        {QStringLiteral("lfFontFace"), QStringLiteral("Courier")},
        {QStringLiteral("lfFontSize"), QStringLiteral("10")},
        {QStringLiteral("lfFontBold"), QStringLiteral("0")},
        {QStringLiteral("lfFontItalic"), QStringLiteral("0")},
        {QStringLiteral("lfWordWrap"), QStringLiteral("0")},
        {QStringLiteral("lfSpellCheck"), QStringLiteral("0")},
        {QStringLiteral("pgHeight"), QStringLiteral("7320")},
        {QStringLiteral("pgWidth"), QStringLiteral("9615")},
        {QStringLiteral("xPos"), QStringLiteral("0")},
        {QStringLiteral("yPos"), QStringLiteral("0")}};
    QSettings stored = store();
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        stored.setValue(it.key(), values.value(it.key(), it.value()));
    stored.sync();
}
