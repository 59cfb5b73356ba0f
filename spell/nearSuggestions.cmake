# SPDX-License-Identifier: GPL-3.0-or-later
# The right-click menu's suggestions: words a few edits away, ranked.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NearSuggestions.h ${CMAKE_CURRENT_LIST_DIR}/NearSuggestions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NearWordIndex.h ${CMAKE_CURRENT_LIST_DIR}/NearWordIndex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundKey.h ${CMAKE_CURRENT_LIST_DIR}/SoundKey.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordFrequencies.h ${CMAKE_CURRENT_LIST_DIR}/WordFrequencies.cpp)
