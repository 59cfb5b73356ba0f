// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "platform/RichTextBox.h"

#include <QSettings>
#include <QTest>

// The main window on scripted message boxes, dialogs and printer, with its
// settings in a folder of its own; started, shown and active, as the menu
// commands find it.
struct MainWindowFixture : ScriptedMainWindow<>
{
    MainWindowFixture() : ScriptedMainWindow(Answer::Cancel) { newFolder(); }

    static void storeValue(const QString &name, const QString &value)
    {
        QSettings s = store();
        s.setValue(name, value);
        s.sync();
    }
    static QString storedValue(const QString &name) { return store().value(name).toString(); }
    // All ten values, so that a start reads them instead of the defaults.
    static void storeAll(bool wordWrap, const QString &face = QStringLiteral("Liberation Mono"),
                         const QString &size = QStringLiteral("14"))
    {
        const QList<std::pair<QString, QString>> values = {
            {QStringLiteral("lfFontFace"), face},       {QStringLiteral("lfFontSize"), size},
            {QStringLiteral("lfFontBold"), QStringLiteral("0")},
            {QStringLiteral("lfFontItalic"), QStringLiteral("0")},
            {QStringLiteral("lfWordWrap"), wordWrap ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("lfSpellCheck"), QStringLiteral("0")},
            {QStringLiteral("pgHeight"), QStringLiteral("6000")},
            {QStringLiteral("pgWidth"), QStringLiteral("7500")},
            {QStringLiteral("xPos"), QStringLiteral("1500")},
            {QStringLiteral("yPos"), QStringLiteral("750")}};
        for (const auto &[name, value] : values)
            storeValue(name, value);
    }

    // A new window (the one before closed without questions), loaded from
    // the store as a fresh start of the program would.
    bool start()
    {
        if (window) {
            prompter->fallback = Answer::No;
            window->close();
        }
        recreate();
        if (!window->Load(QString()))
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    RichTextBox &editor() const { return window->visibleEditor(); }
    RichTextBox &hidden() const
    {
        return window->txtWrap->Visible() ? *window->txtNoWrap : *window->txtWrap;
    }

    // Text with a selection, in the visible editor.
    void textWithSelection(const QString &text, qint32 start, qint32 length) const
    {
        editor().setText(text);
        editor().setSelStart(start);
        editor().setSelLength(length);
    }
};
