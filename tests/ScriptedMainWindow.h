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

// A folder of its own holding the settings, and the main window built on
// scripted message boxes, dialogs, URL opener and printer. recreate() builds
// the doubles and the window anew, as a fresh start of the program would.
template <typename Prompter = ScriptedPrompter>
struct ScriptedMainWindow
{
    QTemporaryDir dir;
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
        m_ready = dir.isValid() && QDir(dir.path()).mkdir(QStringLiteral("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("config")));
    }

    // Use as QVERIFY(ready()): the folder and its settings folder exist.
    bool ready() const { return m_ready; }
    QString path(const QString &name) const { return dir.filePath(name); }

    void recreate()
    {
        window.reset();
        prompter = std::make_unique<Prompter>(m_answer);
        dialog = std::make_unique<ScriptedCommonDialog>();
        urls = std::make_unique<ScriptedUrlOpener>();
        printer = std::make_unique<ScriptedPrinter>();
        window = std::make_unique<frmMain>(Platform{*prompter, *dialog, *urls, *printer});
        if (m_dictionary)
            window->setDictionaryFolder(m_dictionary->isEmpty() ? dir.path() : path(*m_dictionary));
    }

private:
    Answer m_answer;
    std::optional<QString> m_dictionary;
    bool m_ready = false;
};
