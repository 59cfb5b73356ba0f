#pragma once

#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window on scripted message boxes, dialogs and printer, with its
// settings in a folder of its own; started, shown and active, as the menu
// commands find it.
struct MainWindowFixture
{
    QTemporaryDir dir;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<ScriptedCommonDialog> dialog;
    std::unique_ptr<ScriptedUrlOpener> urls;
    std::unique_ptr<ScriptedPrinter> printer;
    std::unique_ptr<frmMain> window;

    MainWindowFixture()
    {
        QDir(dir.path()).mkdir(QStringLiteral("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("config")));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    static QSettings store()
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Penwick"),
                         QStringLiteral("Penwick"));
    }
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
        window.reset();
        prompter = std::make_unique<ScriptedPrompter>(Answer::Cancel);
        dialog = std::make_unique<ScriptedCommonDialog>();
        urls = std::make_unique<ScriptedUrlOpener>();
        printer = std::make_unique<ScriptedPrinter>();
        window = std::make_unique<frmMain>(Platform{*prompter, *dialog, *urls, *printer});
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
