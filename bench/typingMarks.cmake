# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_typingMarks ${CMAKE_CURRENT_LIST_DIR}/bench_typingMarks.cpp)
target_link_libraries(bench_typingMarks PRIVATE gui Qt6::Test)
penwick_warnings(bench_typingMarks)
if(TARGET penwick-dictionary)
    add_dependencies(bench_typingMarks penwick-dictionary)
endif()
