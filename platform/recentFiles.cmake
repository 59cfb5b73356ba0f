# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.h ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.cpp)
target_link_libraries(platform PUBLIC Qt6::Xml)
