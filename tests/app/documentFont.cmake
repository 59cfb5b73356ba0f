# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_DocumentFont SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_DocumentFont.cpp LIBS gui GUI)
