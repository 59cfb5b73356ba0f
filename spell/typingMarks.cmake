# SPDX-License-Identifier: GPL-3.0-or-later
# Wrong words marked in the editor as the user types: the rules per word
# need no window, the marks and their menu do.
target_sources(gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TypingCheck.h ${CMAKE_CURRENT_LIST_DIR}/TypingCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MarkSuggestions.h ${CMAKE_CURRENT_LIST_DIR}/MarkSuggestions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AddWordCommand.h ${CMAKE_CURRENT_LIST_DIR}/AddWordCommand.cpp)
# The words as a reader reads them, for the marks and check --prose.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProseWords.h ${CMAKE_CURRENT_LIST_DIR}/ProseWords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlainProseRules.h ${CMAKE_CURRENT_LIST_DIR}/PlainProseRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Abbreviations.h ${CMAKE_CURRENT_LIST_DIR}/Abbreviations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramData.h ${CMAKE_CURRENT_LIST_DIR}/ProgramData.cpp)
