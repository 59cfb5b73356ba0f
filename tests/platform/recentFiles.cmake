# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_RecentFiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_RecentFiles.cpp LIBS platform)
target_link_libraries(tst_RecentFiles PRIVATE Qt6::Xml)
