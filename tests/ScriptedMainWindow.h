// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// What the scripted file dialog answers when path is chosen.
inline ScriptedCommonDialog::Outcome chosenFile(const QString &path)
{
    ScriptedCommonDialog::Outcome o;
    o.accepted = true;
    o.FileName = path;
    return o;
}

// A folder of its own holding the settings, and the main window built on
// scripted message boxes, dialogs, URL opener and printer. newFolder() makes
// the folder; recreate() builds the doubles and the window anew, as a fresh
// start of the program would; clear() lets go of all of them.
template <typename Prompter = ScriptedPrompter>
struct ScriptedMainWindow
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Prompter> prompter;
    std::unique_ptr<ScriptedCommonDialog> dialog;
    std::unique_ptr<ScriptedUrlOpener> urls;
    std::unique_ptr<ScriptedPrinter> printer;
    std::unique_ptr<frmMain> window;

    // answer: what the prompter says when nothing is scripted. dictionary:
    // the window's dictionary folder under dir (empty: dir itself), or none.
    explicit ScriptedMainWindow(Answer answer, std::optional<QString> dictionary = std::nullopt)
        : m_answer(answer), m_dictionary(std::move(dictionary))
    {
    }

    // A new folder with the settings in its "config"; use as
    // QVERIFY(newFolder()). A window without a dictionary folder of its own
    // starts with the marks stored off: with them on, start-up would start
    // the engine on whatever dictionary lies beside the test program.
    bool newFolder()
    {
        clear();
        dir = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("config")));
        if (!dir->isValid() || !QDir(dir->path()).mkdir(QStringLiteral("config")))
            return false;
        if (!m_dictionary) {
            QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Penwick"),
                            QStringLiteral("Penwick"));
            store.setValue(QStringLiteral("lfCheckAsYouType"), QStringLiteral("0"));
            store.sync();
            return store.status() == QSettings::NoError;
        }
        return true;
    }
    QString path(const QString &name) const { return dir->filePath(name); }

    void recreate()
    {
        window.reset();
        prompter = std::make_unique<Prompter>(m_answer);
        dialog = std::make_unique<ScriptedCommonDialog>();
        urls = std::make_unique<ScriptedUrlOpener>();
        printer = std::make_unique<ScriptedPrinter>();
        window = std::make_unique<frmMain>(Platform{*prompter, *dialog, *urls, *printer});
        if (m_dictionary)
            window->setDictionaryFolder(m_dictionary->isEmpty() ? dir->path() : path(*m_dictionary));
    }

    void clear()
    {
        window.reset();
        printer.reset();
        urls.reset();
        dialog.reset();
        prompter.reset();
        dir.reset();
    }

private:
    Answer m_answer;
    std::optional<QString> m_dictionary;
};
