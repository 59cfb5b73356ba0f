// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RuntimeError.h"

#include <QFileInfo>
#include <QList>
#include <QString>

// The number of the failure a dismissed dialog raises when CancelError is set.
constexpr int cancelErrorNumber = 32755;

// The common dialog control: the properties are set before a Show call and
// read after it. A dismissed dialog raises nothing unless CancelError is set:
// FileName stays as the caller left it (the program empties it first) and
// the font properties keep their values.
class CommonDialog
{
public:
    virtual ~CommonDialog() = default;

    virtual void ShowOpen() = 0;
    virtual void ShowSave() = 0;
    virtual void ShowFont() = 0;
    // With Flags 64 the print setup dialog, otherwise the print dialog.
    virtual void ShowPrinter() = 0;

    QString DialogTitle;
    QString Filter;        // "Text Documents|*.txt|All Files (*.*)|*.*"
    int Flags = 0;         // 2 ask before overwriting, 4 hide read-only, ...
    QString FileName;      // full path
    QString FileTitle;     // name without folder
    QString DefaultExt;    // file dialogs: given to a name typed without one ("pdf")
    QString InitDir;       // file dialogs: the folder shown first; empty: the working folder
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    int Orientation = 1;   // 1 portrait, 2 landscape
    // When set, a dismissed dialog throws a RuntimeError numbered
    // cancelErrorNumber after leaving the properties as they were.
    bool CancelError = false;

protected:
    void raiseCancel() const
    {
        if (CancelError)
            throw RuntimeError(cancelErrorNumber, QStringLiteral("CommonDialog"),
                               QStringLiteral("Cancel was selected."));
    }
};

// A test double: records the properties at every Show call and answers
// from a queue of scripted outcomes (an empty outcome dismisses).
class ScriptedCommonDialog : public CommonDialog
{
public:
    enum class Kind { Open, Save, Font, Printer };
    struct Call
    {
        Kind kind;
        QString DialogTitle;
        QString Filter;
        int Flags;
        QString FileName;
        QString FontName;
        double FontSize;
        bool FontBold;
        bool FontItalic;
        QString DefaultExt;
        QString InitDir;
    };
    struct Outcome
    {
        bool accepted = false;
        QString FileName;      // file dialogs: the chosen path (DefaultExt added as Qt would)
        QString FontName;      // font dialog
        double FontSize = 0;
        bool FontBold = false;
        bool FontItalic = false;
        int Orientation = 1;   // printer dialog
    };

    void ShowOpen() override { show(Kind::Open); }
    void ShowSave() override { show(Kind::Save); }
    void ShowFont() override { show(Kind::Font); }
    void ShowPrinter() override { show(Kind::Printer); }

    QList<Call> calls;
    QList<Outcome> outcomes;

private:
    void show(Kind kind)
    {
        calls.append({kind, DialogTitle, Filter, Flags, FileName, FontName, FontSize, FontBold,
                      FontItalic, DefaultExt, InitDir});
        const Outcome o = outcomes.isEmpty() ? Outcome{} : outcomes.takeFirst();
        if (!o.accepted) {
            raiseCancel();
            return;
        }
        switch (kind) {
        case Kind::Open:
        case Kind::Save:
            FileName = o.FileName;
            if (!DefaultExt.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
                FileName += QLatin1Char('.') + DefaultExt;
            FileTitle = FileName.mid(FileName.lastIndexOf(QLatin1Char('/')) + 1);
            break;
        case Kind::Font:
            FontName = o.FontName;
            FontSize = o.FontSize;
            FontBold = o.FontBold;
            FontItalic = o.FontItalic;
            break;
        case Kind::Printer:
            Orientation = o.Orientation;
            break;
        }
    }
};
