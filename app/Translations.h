// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
class QLocale;

// The locale whose language the program's texts take: the system's, except
// that a messages locale of C or POSIX (LC_ALL, else LC_MESSAGES, else LANG)
// keeps the English texts whatever LANGUAGE lists, as gettext programs do.
QLocale translationLocale();

// Gives app the translations for locale: Qt's own (the stock dialogs and
// buttons, from Qt's translations folder) and Penwick's (built into the
// program under :/i18n). A language without a file keeps the English texts.
// Call it before any window is made: texts are translated when they are set.
void installTranslations(QCoreApplication &app, const QLocale &locale);
