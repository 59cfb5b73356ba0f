# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QtPrompter.h ${CMAKE_CURRENT_LIST_DIR}/QtPrompter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtCommonDialog.h ${CMAKE_CURRENT_LIST_DIR}/QtCommonDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageSetupDialog.h ${CMAKE_CURRENT_LIST_DIR}/PageSetupDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtUrlOpener.h ${CMAKE_CURRENT_LIST_DIR}/QtUrlOpener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Printer.h ${CMAKE_CURRENT_LIST_DIR}/Printer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Services.h ${CMAKE_CURRENT_LIST_DIR}/Services.cpp)
