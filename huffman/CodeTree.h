// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The code tree: grown from the code lengths and bits of a container when
// decoding, merged from the byte counts when encoding, and the codes read
// off it.

#include "huffman/He3Container.h"

// Adds the path of one code to the decoding tree, creating missing nodes
// from nextFree on; damaged when they would pass the 512 nodes.
void insertCode(clsHuffman::NodeTable &nodes, int &nextFree, int value, const CodeEntry &code);

// The decoding tree of codes, root at node 0; returns the nodes used.
int buildDecodingTree(const he3::CodeTable &codes, clsHuffman::NodeTable &nodes);

// A leaf for every byte value counted, in ascending order from node 0;
// returns how many.
int makeLeaves(const std::array<qint32, 256> &counts, clsHuffman::NodeTable &nodes);

// The encoding tree of the counts: the leaves in ascending byte value,
// then the merges; returns the nodes created, the root being the last.
int buildEncodingTree(const std::array<qint32, 256> &counts, clsHuffman::NodeTable &nodes);

// Stores the code of every leaf below index, code being the path so far.
void assignCodes(const clsHuffman::NodeTable &nodes, int index, CodeEntry code, he3::CodeTable &codes);
