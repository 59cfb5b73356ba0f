# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TwipsGeometry.h ${CMAKE_CURRENT_LIST_DIR}/TwipsGeometry.cpp)
