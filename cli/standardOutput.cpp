// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standardOutput.h"

#include <QString>

#include <cerrno>
#include <cstdio>

namespace {

// The reason of the first write that failed; 0 while none has.
int firstError = 0;

void keepError(int error)
{
    if (firstError == 0)
        firstError = error != 0 ? error : EIO;
}

} // namespace

bool writeOut(const QByteArray &bytes)
{
    errno = 0;
    const size_t size = static_cast<size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) == size)
        return true;
    keepError(errno);
    return false;
}

int finishOutput(int status)
{
    errno = 0;
    // A small output waits in the buffer: only the flush meets the full disk.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        keepError(errno);
    if (firstError == 0)
        return status;
    std::fprintf(stderr, "penwick-spell: standard output: %s\n",
                 qPrintable(qt_error_string(firstError)));
    return 2;
}
