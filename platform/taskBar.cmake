# SPDX-License-Identifier: GPL-3.0-or-later
# Task-bar hints on X11, written through xcb.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PENWICK_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb)
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TaskBar.h ${CMAKE_CURRENT_LIST_DIR}/TaskBar.cpp)
target_link_libraries(platform PRIVATE PkgConfig::PENWICK_XCB)
