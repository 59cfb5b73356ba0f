# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mdSpellcheck.h ${CMAKE_CURRENT_LIST_DIR}/mdSpellcheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DictionaryLocation.h ${CMAKE_CURRENT_LIST_DIR}/DictionaryLocation.cpp)
