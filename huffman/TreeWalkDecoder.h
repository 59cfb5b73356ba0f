// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// DecodeByte written plainly: the container read, its tree grown, and the
// payload walked down the tree one bit at a time. It returns what
// DecodeByte leaves in the buffer and throws what DecodeByte throws, so
// the table decoder is tested against it.
QByteArray treeWalkDecode(const QByteArray &container);

// The bytes the walk produces, whatever the checksum says.
QByteArray treeWalkBytes(const QByteArray &container);
