// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Each takes the arguments after its command word and returns the exit status.
int he3Command(const QStringList &args);
int checkCommand(const QStringList &args);
int suggestCommand(const QStringList &args);
// raw: the same arguments byte for byte, as the command line gave them.
int dictCommand(const QStringList &args, const QList<QByteArray> &raw);
// ispell's pipe mode (penwick-spell -a, penwick-spell pipe) and its list
// mode (penwick-spell -l).
int pipeCommand(const QStringList &args);
int listCommand(const QStringList &args);
