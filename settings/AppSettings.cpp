// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AppSettings.h"

// The record is built with its defaults on first call.
AppSettings &appSettings()
{
    static AppSettings settings;
    return settings;
}
