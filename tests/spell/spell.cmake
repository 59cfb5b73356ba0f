# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_WordClassifier
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_WordClassifier.cpp ${CMAKE_CURRENT_LIST_DIR}/SpellFixture.h
    LIBS core)
penwick_add_test(NAME tst_DocumentCheck
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_DocumentCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/SpellFixture.h
    LIBS core)
penwick_add_test(NAME tst_Suggestions
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Suggestions.cpp ${CMAKE_CURRENT_LIST_DIR}/SpellFixture.h
    LIBS core)
