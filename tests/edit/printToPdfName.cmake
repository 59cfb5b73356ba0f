# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_PrintToPdfName GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_PrintToPdfName.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowFixture.h
    LIBS gui)
