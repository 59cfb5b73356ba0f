// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Timing helpers and the windows the editor benchmarks measure: the main
// window on scripted dialogs, and the bare widget beside it. Header-only so
// that any benchmark can use it.

#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace benchWindows {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The number after --runs, at least 1; fallback without one.
inline int runsOption(const QStringList &arguments, int fallback)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--runs"));
    if (at >= 0 && at + 1 < arguments.size())
        return std::max(1, arguments.at(at + 1).toInt());
    return fallback;
}

// The main window reads and writes its settings: they are kept in the
// folder, away from the user's.
inline void settingsIn(const QTemporaryDir &folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       folder.filePath(QStringLiteral("config")));
}

// The main window on scripted message boxes and dialogs: none may show.
// wrap picks the visible editor; without it the settings do.
struct MainWindow
{
    ScriptedPrompter prompter{Answer::Cancel};
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    frmMain window{Platform{prompter, dialog, urls, printer}};

    // recoveryFolder: where the window keeps its recovery copies; empty
    // keeps none.
    explicit MainWindow(std::optional<bool> wrap = std::nullopt,
                        const QString &recoveryFolder = QString())
    {
        window.setRecoveryFolder(recoveryFolder);
        if (!window.Load(QString())) {
            std::fprintf(stderr, "the main window did not start\n");
            std::exit(2);
        }
        if (wrap && window.txtWrap->Visible() != *wrap)
            window.mnuFormatWrap_Click();
        QApplication::processEvents();
    }

    void open(const QString &path)
    {
        if (!window.OpenFile(path)) {
            std::fprintf(stderr, "OpenFile failed on %s\n", qPrintable(path));
            std::exit(2);
        }
    }
};

// The bare widget in a shown window of the main window's usual size.
struct BareWindow
{
    QWidget top;
    QPlainTextEdit edit{&top};

    explicit BareWindow(bool wrap = true)
    {
        top.resize(800, 600);
        edit.setGeometry(0, 0, 800, 600);
        edit.setFont(QFont(QStringLiteral("Courier"), 9));
        edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        top.show();
        QApplication::processEvents();
    }
};

} // namespace benchWindows
