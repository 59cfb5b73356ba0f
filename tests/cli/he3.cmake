# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_he3Command SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_he3Command.cpp LIBS core)
target_compile_definitions(tst_he3Command PRIVATE PENWICK_SPELL="$<TARGET_FILE:penwick-spell>")
add_dependencies(tst_he3Command penwick-spell)
