// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/CheckAsYouType.h"

#include "settings/basRegistry.h"

// Reads and writes one flag straight in the store, keeping no copy.
bool readCheckAsYouType()
{
    const QString stored = ReadSetting(settingPath(QLatin1String(checkAsYouTypeName)));
    // Text that is no number converts to 0, off.
    return stored.isEmpty() || stored.trimmed().toShort() == 1;
}

bool writeCheckAsYouType(bool on)
{
    return WriteSetting(settingPath(QLatin1String(checkAsYouTypeName)),
                        on ? QStringLiteral("1") : QStringLiteral("0"));
}
