// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class CommonDialog;
class Printer;
class Prompter;
class RichTextBox;

// What the File menu's Page Setup and Print work with.
struct PrintContext
{
    CommonDialog &dialog;    // ComDlg
    Printer &printer;
    Prompter &prompter;
    RichTextBox &txtWrap;
    RichTextBox &txtNoWrap;
    QString documentPath;    // the document's file, empty when untitled
};

// 10 Page Setup: the orientation chosen in the setup dialog goes to the
// printer and stays for every later job (kept after Cancel too, as the
// dialog then still holds the one before).
// 20 Print: the print dialog, then the visible editor's whole text as one
// item and the end of the document. A cancelled print dialog prints
// nothing.
//
// Without any printer, Page Setup still sets the orientation, and Print
// asks for a PDF file in a save dialog (titled "Print to PDF") instead of
// showing the print dialog; the job goes to that file, and the next Print
// asks again. Dismissing it prints nothing.
//
// A failure while the text is printed is reported as "Error :" followed by
// its description, in a box titled "Penwick" with the critical icon; the
// document is unchanged. Failures before that (the dialogs, the
// orientation) are skipped.
void printCommand(int index, const PrintContext &context);
