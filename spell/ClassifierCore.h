#pragma once

// The classifier's working parts, shared by ClassifyWord and the document
// check, which runs them over views of the text with reused buffers so that
// an ordinary token costs no allocation.

#include "spell/WordClassifier.h"

#include <QByteArray>

enum class WordKind { validWord, oneLetter, number, emailOrWebpage, invalidWord };

const WordClass &wordClassText(WordKind kind);

struct ClassifierScratch
{
    QString rewritten;  // the word after the rewrites, when it changed
    QByteArray lowered; // the lower-cased word in the system code page
};

// Classifies word. classified is set to the word as the rules leave it:
// either word itself or a view of scratch.rewritten, valid until the next
// call with the same scratch.
WordKind classifyView(QStringView word, QStringView &classified, ClassifierScratch &scratch,
                      Dictionary &dictionary, const QLocale &locale);

// The word with every CR LF pair removed, as a view of word or of out.
QStringView withoutCrLf(QStringView word, QString &out);
