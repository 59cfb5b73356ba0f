# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_NearSuggestions
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_NearSuggestions.cpp ${CMAKE_CURRENT_LIST_DIR}/SpellFixture.h
    LIBS core)
