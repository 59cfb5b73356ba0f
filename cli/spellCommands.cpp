#include "cli/commands.h"

#include <cstdio>

namespace {
int notYet()
{
    std::fputs("penwick-spell: this command is not built yet\n", stderr);
    return 2;
}
} // namespace

int checkCommand(const QStringList &) { return notYet(); }
int suggestCommand(const QStringList &) { return notYet(); }
int dictCommand(const QStringList &) { return notYet(); }
