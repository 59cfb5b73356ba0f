// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/mdArrayfunctions.h"
#include "huffman/clsHuffman.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The spell engine's word list with its index, as the last load left it.
struct Dictionary
{
    WordArray words;
    WordIndex index;
    std::unique_ptr<clsHuffman> codec;
    bool compressed = false;
    QString path;
    QByteArray separator;
    qint32 lastIndex = 0;
};
