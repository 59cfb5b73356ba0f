# SPDX-License-Identifier: GPL-3.0-or-later
# A text with lines too long for the widget, cut into its shown pieces as
# they are needed.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PieceCutter.h ${CMAKE_CURRENT_LIST_DIR}/PieceCutter.cpp)
