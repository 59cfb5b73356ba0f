# SPDX-License-Identifier: GPL-3.0-or-later
# Time/Date's texts need no window.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TimeDate.h ${CMAKE_CURRENT_LIST_DIR}/TimeDate.cpp)
# The Edit-menu, font and print commands on the editors and dialogs.
target_sources(gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EditCommands.h ${CMAKE_CURRENT_LIST_DIR}/EditCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontCommand.h ${CMAKE_CURRENT_LIST_DIR}/FontCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintCommands.h ${CMAKE_CURRENT_LIST_DIR}/PrintCommands.cpp)
