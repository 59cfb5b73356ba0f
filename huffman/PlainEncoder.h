// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// EncodeByte written plainly: bytes counted one at a time, every merge
// picked by a scan over all nodes made so far, and the bits packed one at
// a time. It returns the container EncodeByte writes, so the encoder is
// tested against it.
QByteArray plainEncode(const QByteArray &data);
