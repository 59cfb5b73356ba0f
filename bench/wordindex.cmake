# SPDX-License-Identifier: GPL-3.0-or-later
find_package(benchmark REQUIRED)
add_executable(bench_wordindex ${CMAKE_CURRENT_LIST_DIR}/bench_wordindex.cpp)
target_link_libraries(bench_wordindex PRIVATE core benchmark::benchmark)
penwick_warnings(bench_wordindex)
