# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_TextMatch GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TextMatch.cpp LIBS platform)
