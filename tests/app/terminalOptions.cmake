# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_TerminalOptions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TerminalOptions.cpp LIBS core)
target_compile_definitions(tst_TerminalOptions PRIVATE PENWICK_PROGRAM="$<TARGET_FILE:penwick>")
add_dependencies(tst_TerminalOptions penwick)
