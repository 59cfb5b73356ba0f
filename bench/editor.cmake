# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_editor ${CMAKE_CURRENT_LIST_DIR}/bench_editor.cpp)
target_link_libraries(bench_editor PRIVATE gui Qt6::Test)
penwick_warnings(bench_editor)
