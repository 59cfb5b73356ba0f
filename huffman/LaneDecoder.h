// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table-driven payload decoder: lanes of the payload decoded side by
// side from guessed starts, joined where the exact decode meets them. Its
// result is that of the plain tree walk (huffman/TreeWalkDecoder.h).

#include "huffman/clsHuffman.h"

struct DecodedPayload
{
    qint64 produced = 0; // at most limit; fewer when the payload ran out
    quint8 checksum = 0; // the XOR of the produced bytes
};

// Decodes the payload with the decoding tree of nodesUsed nodes (root 0)
// into out, which has room for limit bytes. A bit path that leads to a
// missing branch throws as damaged.
DecodedPayload decodePayload(const clsHuffman::NodeTable &nodes, int nodesUsed, const uchar *payload,
                             qint64 payloadSize, uchar *out, qint64 limit);
