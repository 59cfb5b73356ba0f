// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/DecodeTable.h"

#include <array>

namespace {

// Writes value at every index whose low depth bits equal prefix, whatever payload bits follow
// them: prefix 1 at depth 2 fills 1, 5, 9 and so on up to 4093.
void fill(quint32 *table, quint32 prefix, int depth, quint32 value)
{
    const quint32 step = 1u << depth;
    for (quint32 i = prefix; i < tableSize; i += step)
        table[i] = value;
}

void fillSingle(const clsHuffman::NodeTable &nodes, int node, int depth, quint32 prefix,
                quint32 *table)
{
    // A leaf counts only below the root, so a symbol entry consumes at least one bit.
    if (depth > 0 && nodes[node].symbol >= 0) {
        fill(table, prefix, depth, entry(quint32(depth), 1, quint32(nodes[node].symbol)));
        return;
    }
    // The indexed bits are spent on an inner node, so a single index remains and records where the
    // walk must resume.
    if (depth == tableBits) {
        table[prefix] = longCode(node);
        return;
    }
    for (quint32 bit = 0; bit < 2; ++bit) {
        const int child = bit ? nodes[node].child1 : nodes[node].child0;
        const quint32 next = prefix | (bit << depth);
        if (child < 0)
            fill(table, next, depth + 1, missingBranch);
        else
            fillSingle(nodes, child, depth + 1, next, table);
    }
}

} // namespace

// Chains the symbols that follow one another within the indexed bits. The
// entry of a shifted index is only trusted when its code lies wholly in
// the bits that are really there.
void buildTable(const clsHuffman::NodeTable &nodes, quint32 *table)
{
    // Left uninitialised because fillSingle reaches every index: each branch is either filled or
    // descended into.
    std::array<quint32, tableSize> single;
    fillSingle(nodes, 0, 0, 0, single.data());
    for (quint32 i = 0; i < tableSize; ++i) {
        quint32 symbols = 0;
        quint32 count = 0;
        quint32 used = 0;
        while (count < maxSymbolsPerEntry) {
            const quint32 next = single[i >> used];
            // With codes of five bits, two symbols use ten; a third needs five where two remain,
            // so the entry keeps count 2 and consumes 10.
            if (countOf(next) != 1 || consumedOf(next) > tableBits - used)
                break;
            symbols |= (symbolsOf(next) & 0xff) << (8 * count);
            used += consumedOf(next);
            ++count;
        }
        table[i] = count == 0 ? single[i] : entry(used, count, symbols);
    }
}

void splitTable(const quint32 *table, quint32 *fast, quint8 *bits)
{
    for (quint32 i = 0; i < tableSize; ++i) {
        const quint32 e = table[i];
        const bool plain = countOf(e) != 0;
        // The symbols 0x61 then 0x62 become 0x02006261.
        fast[i] = plain ? (symbolsOf(e) & 0xffffff) | (countOf(e) << 24) : 0;
        bits[i] = plain ? quint8(consumedOf(e)) : 0;
    }
}

