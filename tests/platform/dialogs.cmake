# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_QtPrompter GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_QtPrompter.cpp LIBS platform)
penwick_add_test(NAME tst_QtCommonDialog GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_QtCommonDialog.cpp LIBS platform)
penwick_add_test(NAME tst_Printer GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Printer.cpp LIBS platform)
penwick_add_test(NAME tst_Services GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Services.cpp LIBS platform)
