# SPDX-License-Identifier: GPL-3.0-or-later
# Recovery copies of unsaved text: the store and its writer need no window,
# the keeper follows the editors.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RecoveryStore.h ${CMAKE_CURRENT_LIST_DIR}/RecoveryStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecoveryWriter.h ${CMAKE_CURRENT_LIST_DIR}/RecoveryWriter.cpp)
target_sources(gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RecoveryKeeper.h ${CMAKE_CURRENT_LIST_DIR}/RecoveryKeeper.cpp)
