# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_check ${CMAKE_CURRENT_LIST_DIR}/bench_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/benchInputs.h)
target_link_libraries(bench_check PRIVATE core)
target_compile_definitions(bench_check PRIVATE PENWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
penwick_warnings(bench_check)
if(TARGET penwick-dictionary)
    add_dependencies(bench_check penwick-dictionary)
endif()
