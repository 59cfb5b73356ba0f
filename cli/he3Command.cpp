#include "cli/commands.h"

#include <cstdio>

int he3Command(const QStringList &)
{
    std::fputs("penwick-spell: he3 is not built yet\n", stderr);
    return 2;
}
