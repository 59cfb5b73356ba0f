# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_spellCommands SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_spellCommands.cpp LIBS core)
target_compile_definitions(tst_spellCommands PRIVATE PENWICK_SPELL="$<TARGET_FILE:penwick-spell>")
add_dependencies(tst_spellCommands penwick-spell)
# One case checks the dictionary the build puts beside the program; the
# data folder is added after the tests, so the dependency is by name.
add_dependencies(tst_spellCommands penwick-dictionary)
