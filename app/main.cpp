#include "app/frmMain.h"

#include "platform/ContextMenuKey.h"
#include "platform/Services.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Penwick"));
    QApplication::setOrganizationName(QStringLiteral("Penwick"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/penwick.svg")));
    openContextMenusOnShiftF10(app);

    frmMain window;
    // Settings that cannot be created end the program before any window.
    if (!window.Load(Services::commandLine()))
        return 1;
    return app.exec();
}
