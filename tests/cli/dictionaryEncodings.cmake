# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_dictionaryEncodingCommands
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dictionaryEncodingCommands.cpp LIBS core)
target_compile_definitions(tst_dictionaryEncodingCommands PRIVATE PENWICK_SPELL="$<TARGET_FILE:penwick-spell>")
add_dependencies(tst_dictionaryEncodingCommands penwick-spell)
