# SPDX-License-Identifier: GPL-3.0-or-later
find_package(benchmark REQUIRED)
find_package(ZLIB REQUIRED)
add_executable(bench_huffman ${CMAKE_CURRENT_LIST_DIR}/bench_huffman.cpp
    ${CMAKE_CURRENT_LIST_DIR}/benchInputs.h)
target_link_libraries(bench_huffman PRIVATE core benchmark::benchmark ZLIB::ZLIB)
target_include_directories(bench_huffman PRIVATE ${CMAKE_CURRENT_LIST_DIR})
penwick_warnings(bench_huffman)
