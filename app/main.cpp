// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminalOptions.h"
#include "app/Translations.h"
#include "app/frmMain.h"

#include "platform/ContextMenuKey.h"
#include "platform/Services.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Answered before any window system is opened, so that they work on a
    // terminal without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<QString> answer = terminalAnswer(Services::commandLine(arguments))) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }

    std::unique_ptr<DecodedAhead> ahead = frmMain::decodeAhead(Services::commandLine(arguments));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Penwick"));
    QApplication::setOrganizationName(QStringLiteral("Penwick"));
    QApplication::setApplicationVersion(QStringLiteral(PENWICK_VERSION));
    // The installed desktop entry, penwick.desktop: Wayland compositors and
    // task bars match the window to it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("penwick"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/penwick.svg")));
    installTranslations(app, translationLocale());
    openContextMenusOnShiftF10(app);

    frmMain window;
    // Settings that cannot be created end the program before any window.
    if (!window.Load(Services::commandLine(), std::move(ahead)))
        return 1;
    return app.exec();
}
