// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Prompter.h"
#include "platform/RuntimeError.h"

#include <new>

// The message a command ends in when memory runs out.
inline Question outOfMemoryQuestion()
{
    return {outOfMemoryError().Description, QCoreApplication::translate("OutOfMemory", "Error"),
            Buttons::OK, Icon::Critical};
}

// Runs command; when an allocation in it fails (std::bad_alloc, or the
// codec's out-of-memory error), the user is shown the out-of-memory message
// and false comes back. The command itself must leave what it works on as
// it was (build aside, then commit), so that the document stays open and
// unchanged.
template <typename Command>
bool withinMemory(Prompter &prompter, Command &&command)
{
    try {
        command();
        return true;
    } catch (const std::bad_alloc &) {
    } catch (const RuntimeError &error) {
        if (error.Number != RuntimeErrors::outOfMemory)
            throw;
    }
    // Outside the handler: what the command had taken is given back by now.
    prompter.ask(outOfMemoryQuestion());
    return false;
}
