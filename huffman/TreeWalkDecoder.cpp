// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman/TreeWalkDecoder.h"

#include "huffman/BitPacking.h"
#include "huffman/CodeTree.h"

#include <limits>

namespace {

// Turns a container back into bytes by following one branch of the code tree per payload bit and
// starting again at the root after each symbol. Stored containers and those with a header length
// of 0 return before a tree is built. The two public functions differ only in whether the checksum
// must match.
QByteArray walk(const QByteArray &container, bool checked)
{
    if (container.size() > std::numeric_limits<qint32>::max())
        he3::overflow(QStringLiteral("the container is longer than 2147483647 bytes"));
    const auto *data = reinterpret_cast<const uchar *>(container.constData());
    const qint32 size = qint32(container.size());
    if (he3::isStored(data, size))
        return container.mid(4);
    const he3::Header header = he3::readHeader(data, size);
    if (header.length == 0)
        return container;

    clsHuffman::NodeTable nodes;
    buildDecodingTree(header.codes, nodes);
    QByteArray out;
    int node = 0;
    for (qint64 at = header.payloadStart; at < size && out.size() < header.length; ++at) {
        // The length is checked again at each bit, so the padding after the last code is not
        // decoded. node carries over, as a code may run across bytes.
        for (int bit = 0; bit < 8 && out.size() < header.length; ++bit) {
            const int child = ((data[at] >> bit) & 1) ? nodes[node].child1 : nodes[node].child0;
            if (child < 0)
                he3::damaged("a code leads to a missing branch");
            node = child;
            if (nodes[node].symbol >= 0) {
                out += char(nodes[node].symbol);
                node = 0;
            }
        }
    }
    if (checked && xorOf(reinterpret_cast<const uchar *>(out.constData()), out.size()) != header.checksum)
        he3::checksumMismatch();
    return out;
}

} // namespace

QByteArray treeWalkDecode(const QByteArray &container)
{
    return walk(container, true);
}

QByteArray treeWalkBytes(const QByteArray &container)
{
    return walk(container, false);
}
