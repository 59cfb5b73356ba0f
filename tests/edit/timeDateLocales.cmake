# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_TimeDateLocales SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TimeDateLocales.cpp LIBS core)
