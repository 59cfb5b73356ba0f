# SPDX-License-Identifier: GPL-3.0-or-later
# Shift+F10 as the Menu key.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ContextMenuKey.h ${CMAKE_CURRENT_LIST_DIR}/ContextMenuKey.cpp)
