# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/frmAbout.h ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp)
