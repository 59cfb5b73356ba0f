// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// A buffer of many megabytes just allocated is given its memory page by
// page, at the first write to each, and the kernel serves those faults one
// at a time for one thread: 200 MB cost more than the text written into
// them (about 115 ms). Several threads writing the pages first share that
// work. Touches one byte of each page of the buffer, whose contents are
// then unspecified; does nothing for a small one.
void writeFreshPages(void *data, qsizetype size);
