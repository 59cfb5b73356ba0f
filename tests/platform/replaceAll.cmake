# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_ReplaceAll SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ReplaceAll.cpp LIBS core)
