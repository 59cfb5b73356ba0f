# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings are errors for our own code; Qt's headers come in as system headers.
function(penwick_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
        -Wno-error=deprecated-declarations)
endfunction()
