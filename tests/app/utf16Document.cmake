# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_Utf16Document SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Utf16Document.cpp LIBS gui GUI)
