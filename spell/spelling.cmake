# SPDX-License-Identifier: GPL-3.0-or-later
# The Spelling dialog: its rules need no window, the dialog itself does.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SpellingEntries.h ${CMAKE_CURRENT_LIST_DIR}/SpellingEntries.cpp)
target_sources(gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmSpelling.h ${CMAKE_CURRENT_LIST_DIR}/frmSpelling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WrongWordList.h ${CMAKE_CURRENT_LIST_DIR}/WrongWordList.cpp)
