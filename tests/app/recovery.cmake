# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_RecoveryStore SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_RecoveryStore.cpp LIBS core)
penwick_add_test(NAME tst_Recovery GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Recovery.cpp LIBS gui)
