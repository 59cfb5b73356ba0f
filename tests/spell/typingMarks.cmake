penwick_add_test(NAME tst_TypingMarks GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TypingMarks.cpp LIBS gui)
