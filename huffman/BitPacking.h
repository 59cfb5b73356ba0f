// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bit packing of the code bits and the payload: bits fill a byte from
// its least significant bit up, running on across codes; a section's last
// byte is filled up with 0 bits. And the XOR checksum over the data.

#include "huffman/clsHuffman.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

quint8 xorOf(const uchar *data, qint64 size);
// Copies size bytes and returns their XOR, reading them once.
quint8 copyXorOf(uchar *dst, const uchar *src, qint64 size);

// Packs bits least significant first through a 64-bit accumulator. Every
// put stores eight bytes, so the buffer needs eight bytes of slack.
struct BitWriter
{
    explicit BitWriter(uchar *dst) : m_dst(dst) {}

    // bits holds n ≤ 56 bits, nothing above them.
    void put(quint64 bits, unsigned n)
    {
        m_acc |= bits << m_count;
        m_count += n;
        flush();
    }

    void putCode(const CodeEntry &code)
    {
        for (int i = 0; i < code.length; i += 32) {
            const int n = std::min(32, code.length - i);
            quint64 bits = 0;
            for (int j = 0; j < n; ++j)
                bits |= quint64(code.bits[i + j]) << j;
            put(bits, unsigned(n));
        }
    }

    // Closes the section: a partly filled last byte counts as written.
    uchar *finish()
    {
        uchar *end = m_dst + (m_count > 0 ? 1 : 0);
        m_dst = end;
        m_acc = 0;
        m_count = 0;
        return end;
    }

    void flush()
    {
        const quint64 le = qToLittleEndian(m_acc);
        std::memcpy(m_dst, &le, 8);
        m_dst += m_count >> 3;
        m_acc >>= (m_count & ~7u);
        m_count &= 7;
    }

    uchar *m_dst;
    quint64 m_acc = 0;
    unsigned m_count = 0;
};

// The payload of size bytes packed with codes; returns its end. dst needs
// eight bytes of slack. Codes of up to 56 bits are packed a word at a
// time (see packPayload in BitPacking.cpp); longer ones bit by bit.
uchar *packPayload(const uchar *src, qint64 size, const std::array<CodeEntry, 256> &codes, uchar *dst);
