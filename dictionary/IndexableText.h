// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// Throws, before the text is split, the RuntimeError that BuildWordIndex
// would throw for its words (the pieces of text at every sep but the last):
// an empty word, or more words than an index holds. A file of millions of
// empty words is refused without taking room for any of them; the words
// can never outnumber the text's bytes over the separator's length plus
// one, so only a text too large for that bound is counted.
void refuseUnindexableText(QByteArrayView text, QByteArrayView sep);
