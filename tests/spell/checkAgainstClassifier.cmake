penwick_add_test(NAME tst_DocumentCheckAgainstClassifier
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_DocumentCheckAgainstClassifier.cpp ${CMAKE_CURRENT_LIST_DIR}/SpellFixture.h
    LIBS core)
