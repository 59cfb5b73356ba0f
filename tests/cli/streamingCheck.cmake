# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_streamingCheck
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_streamingCheck.cpp ${PROJECT_SOURCE_DIR}/cli/streamingCheck.h
        ${PROJECT_SOURCE_DIR}/cli/streamingCheck.cpp
    LIBS core)
