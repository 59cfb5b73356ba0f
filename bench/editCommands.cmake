# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_editCommands ${CMAKE_CURRENT_LIST_DIR}/bench_editCommands.cpp)
target_link_libraries(bench_editCommands PRIVATE gui Qt6::Test)
penwick_warnings(bench_editCommands)
