# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_TypingMarks GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TypingMarks.cpp LIBS gui)
target_compile_definitions(tst_TypingMarks PRIVATE PENWICK_SPELL="$<TARGET_FILE:penwick-spell>")
add_dependencies(tst_TypingMarks penwick-spell)
