# SPDX-License-Identifier: GPL-3.0-or-later
# How the editor shows lines too long for its widget.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LinePieces.h ${CMAKE_CURRENT_LIST_DIR}/LinePieces.cpp)
