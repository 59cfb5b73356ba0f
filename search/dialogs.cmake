# SPDX-License-Identifier: GPL-3.0-or-later
# The Find and Replace dialogs and the search they remember.
target_sources(gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FindState.h
    ${CMAKE_CURRENT_LIST_DIR}/SearchDialog.h ${CMAKE_CURRENT_LIST_DIR}/SearchDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmFind.h ${CMAKE_CURRENT_LIST_DIR}/frmFind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmReplace.h ${CMAKE_CURRENT_LIST_DIR}/frmReplace.cpp)
