# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mdArrayfunctions.h
    ${CMAKE_CURRENT_LIST_DIR}/mdArrayfunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordList.h ${CMAKE_CURRENT_LIST_DIR}/WordList.cpp)
