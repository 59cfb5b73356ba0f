# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_spelling ${CMAKE_CURRENT_LIST_DIR}/bench_spelling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/benchInputs.h)
target_link_libraries(bench_spelling PRIVATE gui)
penwick_warnings(bench_spelling)
if(TARGET penwick-dictionary)
    add_dependencies(bench_spelling penwick-dictionary penwick-spell)
endif()
