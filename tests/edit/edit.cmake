# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_TimeDate SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TimeDate.cpp LIBS core)
penwick_add_test(NAME tst_EditCommands GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_EditCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowFixture.h
    LIBS gui)
penwick_add_test(NAME tst_FontCommand GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_FontCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowFixture.h
    LIBS gui)
penwick_add_test(NAME tst_PrintCommands GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_PrintCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowFixture.h
    LIBS gui)
penwick_add_test(NAME tst_PrintToPdf GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_PrintToPdf.cpp LIBS gui)
