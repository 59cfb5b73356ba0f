# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_DictionaryLock SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_DictionaryLock.cpp LIBS core)
target_compile_definitions(tst_DictionaryLock PRIVATE PENWICK_SPELL="$<TARGET_FILE:penwick-spell>")
add_dependencies(tst_DictionaryLock penwick-spell)
