# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DictionaryText.h ${CMAKE_CURRENT_LIST_DIR}/DictionaryText.cpp)
