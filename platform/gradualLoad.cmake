# SPDX-License-Identifier: GPL-3.0-or-later
# How the editor takes a large text in pieces, the first screen at once.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GradualLoad.h ${CMAKE_CURRENT_LIST_DIR}/GradualLoad.cpp)
