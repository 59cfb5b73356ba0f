// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CommonDialog.h"

#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

// The common dialogs over Qt's dialogs, modal over the parent window. The
// file and font dialogs are the desktop's own where its platform theme
// offers them; the tests blank the platform theme (QT_QPA_PLATFORMTHEME=),
// which leaves Qt's own dialogs, the ones a test can drive.
//
// ShowOpen/ShowSave: DialogTitle, Filter and Flags (2 ask before
// overwriting, 4 hide the read-only choice, which Qt's dialog never has);
// InitDir, when set, is the folder shown first; FileName, when set, is the
// file proposed. On a choice FileName is the
// full path and FileTitle the name without folder; a dismissal leaves both.
// ShowFont: opens on FontName/FontSize/FontBold/FontItalic and writes the
// choice back to them; Cancel leaves them.
// ShowPrinter: with Flags 64 the page setup dialog (portrait/landscape),
// setting Orientation when accepted; otherwise QPrintDialog on the printer
// given by setPrinter (flag 4: no selection choice, 8: no page range),
// setting Orientation from the printer when accepted.
class QtCommonDialog : public CommonDialog
{
public:
    explicit QtCommonDialog(QWidget *parent = nullptr);
    ~QtCommonDialog() override;

    void ShowOpen() override;
    void ShowSave() override;
    void ShowFont() override;
    void ShowPrinter() override;

    // The printer the print dialog configures, normally QtPrinter::qprinter()
    // of the program's printer object, so that the choice made in the dialog
    // is what gets printed on. Without one the dialog works on a printer of
    // its own. Not owned.
    void setPrinter(QPrinter *printer);

    // "desc|pattern|desc|pattern" as Qt name filters: "Text Documents
    // (*.txt)". Patterns separated by ';' become a blank-separated list and
    // "*.*" becomes "*" (on this system "*.*" would hide files without an
    // extension); a description that already ends in "(pattern)" loses that
    // part so it is not shown twice. A description without a pattern is
    // dropped.
    static QStringList qtNameFilters(const QString &filter);

private:
    void showFileDialog(bool save);

    QWidget *m_parent;
    QPrinter *m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
};
