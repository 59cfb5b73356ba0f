#include "settings/AppSettings.h"

AppSettings &appSettings()
{
    static AppSettings settings;
    return settings;
}
