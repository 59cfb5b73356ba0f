# SPDX-License-Identifier: GPL-3.0-or-later
# The main window on a document that is one giant line.
add_executable(bench_giantline ${CMAKE_CURRENT_LIST_DIR}/bench_giantline.cpp)
target_link_libraries(bench_giantline PRIVATE gui Qt6::Test)
penwick_warnings(bench_giantline)
