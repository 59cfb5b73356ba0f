# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_search ${CMAKE_CURRENT_LIST_DIR}/bench_search.cpp)
target_link_libraries(bench_search PRIVATE gui)
penwick_warnings(bench_search)
