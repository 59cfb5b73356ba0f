#pragma once

class QCoreApplication;
class QLocale;

// Gives app the translations for locale: Qt's own (the stock dialogs and
// buttons, from Qt's translations folder) and Penwick's (built into the
// program under :/i18n). A language without a file keeps the English texts.
// Call it before any window is made: texts are translated when they are set.
void installTranslations(QCoreApplication &app, const QLocale &locale);
