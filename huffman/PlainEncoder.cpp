// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/PlainEncoder.h"

#include "huffman/CodeTree.h"

#include <algorithm>
#include <limits>

namespace {

// Bits least significant first; close() fills up the last byte with 0 bits.
struct PlainBits
{
    QByteArray &out;
    quint8 byte = 0;
    int filled = 0;

    void put(const CodeEntry &code)
    {
        for (int i = 0; i < code.length; ++i) {
            // Bits 1, 0, 1 put into an empty byte give 5: the first goes to the lowest place.
            byte |= quint8(code.bits[i] << filled);
            if (++filled == 8)
                close();
        }
    }

    void close()
    {
        // Nothing is appended for an empty byte, so closing on a byte boundary adds no extra zero
        // byte.
        if (filled > 0)
            out += char(byte);
        byte = 0;
        filled = 0;
    }
};

void appendLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i));
}

} // namespace

QByteArray plainEncode(const QByteArray &data)
{
    if (data.isEmpty())
        return he3::storedId;
    std::array<qint32, 256> counts{};
    for (char c : data)
        ++counts[uchar(c)];

    clsHuffman::NodeTable nodes;
    int created = makeLeaves(counts, nodes);
    const auto roots = [&] { return std::count_if(nodes.begin(), nodes.begin() + created,
                                                  [](const TreeNode &n) { return n.parent == -1; }); };
    while (roots() > 1) {
        int a = -1;
        int b = -1;
        for (int n = 0; n < created; ++n) {
            if (nodes[n].parent != -1)
                continue;
            // a and b start as the first two nodes without a parent; a later one takes a place
            // only when strictly lighter than the heavier of them, so on equal weights the earlier
            // nodes stay.
            if (a < 0)
                a = n;
            else if (b < 0)
                b = n;
            else if (nodes[n].weight < std::max(nodes[a].weight, nodes[b].weight)) {
                // The heavier gives way, a on a tie: with weights 5, 3, 4 the 4 replaces a,
                // leaving 4 and 3.
                if (nodes[a].weight >= nodes[b].weight)
                    a = n;
                else
                    b = n;
            }
        }
        // b becomes child1 and a child0, so which is which decides the code bits, not just the
        // lengths.
        nodes[created] = TreeNode{-1, qint16(b), qint16(a), -1, nodes[a].weight + nodes[b].weight};
        nodes[a].parent = nodes[b].parent = qint16(created);
        ++created;
    }
    he3::CodeTable codes{};
    assignCodes(nodes, created - 1, CodeEntry{}, codes);

    qint64 totalBits = 0;
    int codeCount = 0;
    quint8 checksum = 0;
    for (int v = 0; v < 256; ++v) {
        // Summed in 64 bits, so a total past the 32-bit limit is still exact when checked below.
        totalBits += qint64(codes[v].length) * counts[v];
        codeCount += codes[v].length != 0;
    }
    if (totalBits > std::numeric_limits<qint32>::max())
        he3::overflow(QStringLiteral("the packed data would exceed 2147483647 bits"));
    // Rounds up to whole bytes, 9 bits to 2. The header is not counted, so a compressed container
    // may be longer than its data.
    const qint64 packedSize = (totalBits + 7) / 8;
    if (packedSize > data.size() || packedSize == 0)
        return he3::storedId + data;

    for (char c : data)
        checksum ^= quint8(c);
    QByteArray out = he3::compressedId;
    out += char(checksum);
    appendLittleEndian(out, quint32(data.size()), 4);
    appendLittleEndian(out, quint32(codeCount), 2);
    for (int v = 0; v < 256; ++v) {
        if (codes[v].length != 0) {
            out += char(v);
            out += char(codes[v].length);
        }
    }
    PlainBits bits{out};
    for (const CodeEntry &code : codes)
        bits.put(code);
    // Fills up the last byte of the code bits, so the payload starts on a byte of its own.
    bits.close();
    for (char c : data)
        bits.put(codes[uchar(c)]);
    bits.close();
    return out;
}
