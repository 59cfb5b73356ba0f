// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/CodeTree.h"

#include <algorithm>

void insertCode(clsHuffman::NodeTable &nodes, int &nextFree, int value, const CodeEntry &code)
{
    int node = 0;
    for (int i = 0; i < code.length; ++i) {
        qint16 &child = code.bits[i] ? nodes[node].child1 : nodes[node].child0;
        if (child < 0) {
            if (nextFree >= clsHuffman::nodeCount)
                he3::damaged("its codes need more than 512 tree nodes");
            nodes[nextFree] = TreeNode{};
            nodes[nextFree].parent = qint16(node);
            child = qint16(nextFree++);
        }
        node = child;
    }
    nodes[node].symbol = qint16(value);
}

int buildDecodingTree(const he3::CodeTable &codes, clsHuffman::NodeTable &nodes)
{
    nodes[0] = TreeNode{};
    int nextFree = 1;
    for (int value = 0; value < 256; ++value) {
        if (codes[value].length != 0)
            insertCode(nodes, nextFree, value, codes[value]);
    }
    return nextFree;
}

int makeLeaves(const std::array<qint32, 256> &counts, clsHuffman::NodeTable &nodes)
{
    int created = 0;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] > 0) {
            nodes[created] = TreeNode{};
            nodes[created].symbol = qint16(v);
            nodes[created].weight = counts[v];
            ++created;
        }
    }
    return created;
}

int buildEncodingTree(const std::array<qint32, 256> &counts, clsHuffman::NodeTable &nodes)
{
    int created = makeLeaves(counts, nodes);

    // The rule scans every node made so far for those without a parent;
    // this scans a list of just those, kept in index order (a merged node
    // has the highest index, so it goes at the end), which visits the
    // same nodes in the same order and so makes the same picks. The picks
    // follow the scan order exactly: a later node replaces a pick only
    // when strictly lighter than the heavier pick, and then replaces A
    // when A is at least as heavy as B. The containers depend on it.
    std::array<qint16, 256> roots;
    int rootCount = 0;
    for (int n = 0; n < created; ++n)
        roots[rootCount++] = qint16(n);
    while (rootCount > 1) {
        int a = 0; // positions in roots
        int b = 1;
        for (int r = 2; r < rootCount; ++r) {
            const qint32 w = nodes[roots[r]].weight;
            const qint32 wa = nodes[roots[a]].weight;
            const qint32 wb = nodes[roots[b]].weight;
            if (w < std::max(wa, wb)) {
                if (wa >= wb)
                    a = r;
                else
                    b = r;
            }
        }
        const int nodeA = roots[a];
        const int nodeB = roots[b];
        TreeNode &merged = nodes[created];
        merged = TreeNode{};
        merged.weight = nodes[nodeA].weight + nodes[nodeB].weight; // at most the data's size
        merged.child0 = qint16(nodeA);
        merged.child1 = qint16(nodeB);
        nodes[nodeA].parent = qint16(created);
        nodes[nodeB].parent = qint16(created);
        const int first = std::min(a, b);
        const int second = std::max(a, b);
        std::copy(roots.begin() + first + 1, roots.begin() + second, roots.begin() + first);
        std::copy(roots.begin() + second + 1, roots.begin() + rootCount, roots.begin() + second - 1);
        rootCount -= 2;
        roots[rootCount++] = qint16(created);
        ++created;
    }
    return created;
}

void assignCodes(const clsHuffman::NodeTable &nodes, int index, CodeEntry code, he3::CodeTable &codes)
{
    const TreeNode &node = nodes[index];
    if (node.symbol >= 0) {
        codes[node.symbol] = code;
        return;
    }
    // A tree of at most 256 leaves is at most 255 levels deep, so the
    // length never passes 255.
    if (node.child0 != -1) {
        CodeEntry zero = code;
        zero.bits[zero.length++] = 0;
        assignCodes(nodes, node.child0, zero, codes);
    }
    if (node.child1 != -1) {
        CodeEntry one = code;
        one.bits[one.length++] = 1;
        assignCodes(nodes, node.child1, one, codes);
    }
}
