# SPDX-License-Identifier: GPL-3.0-or-later
# The settings store needs no window: QSettings is part of Qt Core.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppSettings.h ${CMAKE_CURRENT_LIST_DIR}/AppSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/basRegistry.h ${CMAKE_CURRENT_LIST_DIR}/basRegistry.cpp)
