// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/basRegistry.h"

#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QSettings>

#include <limits>
#include <memory>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(basRegistry) };   // tr() for this file's texts

struct ValuePath
{
    QString key;    // the path before the last backslash
    QString name;   // the value's name
};

ValuePath splitPath(const QString &fullPath)
{
    const qsizetype cut = fullPath.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        return {settingsKey, fullPath};
    return {fullPath.left(cut), fullPath.mid(cut + 1)};
}

// One store object per access, as the store may be changed by another copy
// of the program between two accesses.
std::unique_ptr<QSettings> openStore(const ValuePath &path)
{
#ifdef Q_OS_WIN
    // The registry key itself; QSettings stores QString values as REG_SZ.
    return std::make_unique<QSettings>(path.key, QSettings::NativeFormat);
#else
    // One INI file per user: <config>/Penwick/Penwick.ini. Its backslash is
    // not a group separator, so the key's path plays no part here.
    Q_UNUSED(path);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Penwick"), QStringLiteral("Penwick"));
#endif
}

// Digits with an optional sign and nothing else: the store holds what
// QString::number wrote, so blanks, grouping or a fraction mean the text was
// changed by hand.
template<typename Int>
bool parseStored(const QString &text, Int &out)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    if (i == text.size())
        return false;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return false;
    out = static_cast<Int>(value);
    return true;
}

template<typename Int>
void readNumber(const char *name, Int &field)
{
    Int value = 0;
    // A value that does not parse keeps the field's default for this run;
    // the stored text is left for the user to see and mend.
    if (parseStored(ReadSetting(settingPath(QLatin1String(name))), value))
        field = value;
}

} // namespace

const QStringList &settingNames()
{
    static const QStringList names = {
        QStringLiteral("lfFontFace"),   QStringLiteral("lfFontSize"),  QStringLiteral("lfFontBold"),
        QStringLiteral("lfFontItalic"), QStringLiteral("lfWordWrap"),  QStringLiteral("lfSpellCheck"),
        QStringLiteral("pgHeight"),     QStringLiteral("pgWidth"),     QStringLiteral("xPos"),
        QStringLiteral("yPos"),
    };
    return names;
}

QString settingPath(const QString &name)
{
    return settingsKey + QLatin1Char('\\') + name;
}

QString ReadSetting(const QString &fullPath)
{
    const ValuePath path = splitPath(fullPath);
    if (path.name.isEmpty())
        return QString();
    const auto store = openStore(path);
    if (store->status() != QSettings::NoError)
        return QString();
    const QVariant value = store->value(path.name);
    if (value.metaType().id() == QMetaType::QStringList) {
        // A hand-written value with an unquoted comma comes back as a list,
        // its blanks lost; joined again as well as can be.
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

bool WriteSetting(const QString &fullPath, const QString &value)
{
    const ValuePath path = splitPath(fullPath);
    if (path.name.isEmpty())
        return false;
    const auto store = openStore(path);
    store->setValue(path.name, value);
    // The status says nothing before the file has been written.
    store->sync();
    return store->status() == QSettings::NoError;
}

bool SettingsExist()
{
    bool all = true;
    for (const QString &name : settingNames()) {
        if (ReadSetting(settingPath(name)).isEmpty())
            all = false;
    }
    return all;
}

bool CreateDefaultSettings(Prompter &prompter)
{
    const AppSettings d;
    const QStringList values = {
        d.lfFontFace,
        QString::number(d.lfFontSize),
        QString::number(d.lfFontBold),
        QString::number(d.lfFontItalic),
        QString::number(d.lfWordWrap),
        QString::number(d.lfSpellCheck),
        QString::number(d.pgHeight),
        QString::number(d.pgWidth),
        QString::number(d.xPos),
        QString::number(d.yPos),
    };
    const QStringList &names = settingNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!WriteSetting(settingPath(names[i]), values[i])) {
            prompter.ask({Texts::tr("Penwick could not create necessary registry keys."),
                          Texts::tr("Error"), Buttons::OK, Icon::Critical});
            return false;
        }
    }
    return true;
}

void SaveWindowSettings(const AppSettings &settings)
{
    WriteSetting(settingPath(QStringLiteral("pgHeight")), QString::number(settings.pgHeight));
    WriteSetting(settingPath(QStringLiteral("pgWidth")), QString::number(settings.pgWidth));
    WriteSetting(settingPath(QStringLiteral("xPos")), QString::number(settings.xPos));
    WriteSetting(settingPath(QStringLiteral("yPos")), QString::number(settings.yPos));
}

AppSettings readStoredSettings()
{
    AppSettings s;
    s.lfFontFace = ReadSetting(settingPath(QStringLiteral("lfFontFace")));
    readNumber("lfFontSize", s.lfFontSize);
    // No editor font can have no size: the change handling would find the
    // text never in the stored size and reformat it on every key.
    if (s.lfFontSize < 1)
        s.lfFontSize = AppSettings().lfFontSize;
    readNumber("lfFontBold", s.lfFontBold);
    readNumber("lfFontItalic", s.lfFontItalic);
    readNumber("lfWordWrap", s.lfWordWrap);
    readNumber("lfSpellCheck", s.lfSpellCheck);
    readNumber("pgHeight", s.pgHeight);
    readNumber("pgWidth", s.pgWidth);
    readNumber("xPos", s.xPos);
    readNumber("yPos", s.yPos);
    return s;
}

bool LoadSettingsInto(AppSettings &settings, Prompter &prompter)
{
    if (SettingsExist()) {
        settings = readStoredSettings();
        return true;
    }
    settings = AppSettings();
    return CreateDefaultSettings(prompter);
}
