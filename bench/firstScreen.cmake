# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_firstScreen ${CMAKE_CURRENT_LIST_DIR}/bench_firstScreen.cpp)
target_link_libraries(bench_firstScreen PRIVATE gui)
penwick_warnings(bench_firstScreen)
