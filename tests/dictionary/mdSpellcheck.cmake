# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_mdSpellcheck SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mdSpellcheck.cpp LIBS core)
penwick_add_test(NAME tst_DictionaryLocation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_DictionaryLocation.cpp LIBS core)
