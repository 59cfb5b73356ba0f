// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/FontCommand.h"

#include "platform/CommonDialog.h"
#include "platform/RichTextBox.h"
#include "settings/AppSettings.h"
#include "settings/basRegistry.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(FontCommand) };   // tr() for this file's texts

constexpr int fontDialogFlags = 3;   // screen and printer fonts

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

qint16 wholePoints(double size)
{
    if (!std::isfinite(size))
        return 0;
    double whole = std::floor(size);
    const double rest = size - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    if (whole < 1 || whole > std::numeric_limits<qint16>::max())
        return 0;
    return qint16(whole);
}

void setFontCommand(CommonDialog &dialog, AppSettings &settings, RichTextBox &txtWrap,
                    RichTextBox &txtNoWrap, const SettingWriter &write)
{
    dialog.DialogTitle = Texts::tr("Font");
    dialog.Flags = fontDialogFlags;
    dialog.FontName = settings.lfFontFace;
    dialog.FontSize = settings.lfFontSize;
    dialog.FontBold = flagOn(settings.lfFontBold);
    dialog.FontItalic = flagOn(settings.lfFontItalic);
    dialog.ShowFont();

    // Confirmed or cancelled alike: after Cancel the dialog still holds the
    // values it was opened on.
    settings.lfFontFace = dialog.FontName;
    // A size that is no point size at all (a pixel-sized font reports -1)
    // keeps the one before.
    if (const qint16 size = wholePoints(dialog.FontSize))
        settings.lfFontSize = size;
    settings.lfFontBold = dialog.FontBold ? 1 : 0;
    settings.lfFontItalic = dialog.FontItalic ? 1 : 0;

    for (RichTextBox *editor : {&txtWrap, &txtNoWrap}) {
        if (!editor->Visible())
            continue;
        editor->setFont({settings.lfFontFace, double(settings.lfFontSize),
                         flagOn(settings.lfFontBold), flagOn(settings.lfFontItalic)});
        // The text takes the caret's face and size when it is written: with
        // the new ones at the caret, the change handling finds them in place
        // and the text is laid out once, not twice.
        editor->setSelLength(0);
        editor->setSelFontSize(settings.lfFontSize);
        editor->setSelFontName(settings.lfFontFace);
        editor->setText(editor->freshText());
        editor->Refresh();
    }

    write(settingPath(QStringLiteral("lfFontFace")), settings.lfFontFace);
    write(settingPath(QStringLiteral("lfFontSize")), QString::number(settings.lfFontSize));
    write(settingPath(QStringLiteral("lfFontBold")), flagText(flagOn(settings.lfFontBold)));
    write(settingPath(QStringLiteral("lfFontItalic")), flagText(flagOn(settings.lfFontItalic)));
}
