# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RuntimeError.h ${CMAKE_CURRENT_LIST_DIR}/OutOfMemory.h
    ${CMAKE_CURRENT_LIST_DIR}/CodePage.h ${CMAKE_CURRENT_LIST_DIR}/CodePage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Prompter.h
    ${CMAKE_CURRENT_LIST_DIR}/ReplaceAll.h ${CMAKE_CURRENT_LIST_DIR}/ReplaceAll.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineMeasure.h ${CMAKE_CURRENT_LIST_DIR}/LineMeasure.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FreeOnPool.h ${CMAKE_CURRENT_LIST_DIR}/FreeOnPool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Stretches.h ${CMAKE_CURRENT_LIST_DIR}/Stretches.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.h
    ${CMAKE_CURRENT_LIST_DIR}/WholeFile.h ${CMAKE_CURRENT_LIST_DIR}/WholeFile.cpp)
