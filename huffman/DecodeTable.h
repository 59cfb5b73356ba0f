// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decode table: what the tree walk from the root does with the next
// tableBits payload bits, looked up instead of walked.

#include "huffman/clsHuffman.h"

// A lookup table indexed by the next tableBits payload bits (first bit in
// bit 0). Each 32-bit entry says what the tree walk from the root does with
// them: emit up to three symbols, or stop at a special case (a missing
// branch, or a code longer than the table).
//
// Layout: bits consumed in 0..5, the symbols from bit 6 on, first symbol
// lowest, the symbol count in 30..31. A special entry has count 0 and
// consumes 0 bits. Its bit 6 tells a long code (then bits 7..16 hold the
// node reached after tableBits bits) from a missing branch. The hot loop
// reads the table split in two (see splitTable); the slow steps read it
// whole.
constexpr int tableBits = 12;
constexpr quint32 tableSize = 1u << tableBits;
constexpr quint32 tableMask = tableSize - 1;
constexpr int maxSymbolsPerEntry = 3;
constexpr int symbolShift = 6;
constexpr int countShift = 30;
constexpr quint32 longCodeFlag = 1u << symbolShift;

constexpr quint32 entry(quint32 consumed, quint32 count, quint32 symbols)
{
    return consumed | (symbols << symbolShift) | (count << countShift);
}
constexpr quint32 consumedOf(quint32 e) { return e & 63; }
constexpr quint32 countOf(quint32 e) { return e >> countShift; }
constexpr quint32 symbolsOf(quint32 e) { return e >> symbolShift; }
constexpr quint32 longCode(int node) { return longCodeFlag | (quint32(node) << (symbolShift + 1)); }
constexpr int nodeOf(quint32 e) { return int((e >> (symbolShift + 1)) & 0x3ff); }
constexpr quint32 missingBranch = 0;

// The table of the decoding tree nodes (root 0): entries chained up to
// three symbols where their codes lie wholly in the indexed bits.
void buildTable(const clsHuffman::NodeTable &nodes, quint32 *table);

// The table as the hot loop reads it, in two parts read side by side, so
// that the next index waits for one load only: the symbols with their count
// in the top byte, stored as they are (four bytes a lookup, the top one
// overwritten by the next store), and the bits consumed. Both are zero for
// a special entry: a lane that meets one stalls until the slow step
// resolves it. 2^12 entries keep both at 20 KiB, inside L1.
void splitTable(const quint32 *table, quint32 *fast, quint8 *bits);
