# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(editorMemoryProbe ${CMAKE_CURRENT_LIST_DIR}/editorMemoryProbe.cpp)
target_link_libraries(editorMemoryProbe PRIVATE gui)
penwick_warnings(editorMemoryProbe)
penwick_add_test(NAME tst_EditorMemory SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_EditorMemory.cpp LIBS core)
target_compile_definitions(tst_EditorMemory PRIVATE
    PENWICK_EDITOR_MEMORY_PROBE="$<TARGET_FILE:editorMemoryProbe>")
add_dependencies(tst_EditorMemory editorMemoryProbe)
