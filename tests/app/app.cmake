# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_DocumentCodec SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_DocumentCodec.cpp LIBS core)
penwick_add_test(NAME tst_frmMain SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmMain.cpp LIBS gui GUI)
