# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(loadDictionaryProbe ${CMAKE_CURRENT_LIST_DIR}/loadDictionaryProbe.cpp)
target_link_libraries(loadDictionaryProbe PRIVATE core)
penwick_warnings(loadDictionaryProbe)
penwick_add_test(NAME tst_LargeDictionaries
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_LargeDictionaries.cpp LIBS core)
target_compile_definitions(tst_LargeDictionaries PRIVATE
    PENWICK_SPELL="$<TARGET_FILE:penwick-spell>"
    PENWICK_LOAD_PROBE="$<TARGET_FILE:loadDictionaryProbe>")
add_dependencies(tst_LargeDictionaries penwick-spell loadDictionaryProbe)
