# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_standardOutput SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_standardOutput.cpp LIBS core)
target_compile_definitions(tst_standardOutput PRIVATE PENWICK_SPELL="$<TARGET_FILE:penwick-spell>")
add_dependencies(tst_standardOutput penwick-spell)
