target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WordClassifier.h ${CMAKE_CURRENT_LIST_DIR}/WordClassifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClassifierCore.h
    ${CMAKE_CURRENT_LIST_DIR}/PlainRules.h ${CMAKE_CURRENT_LIST_DIR}/PlainRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FastClassifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberWords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LowerToAnsi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookupMemo.h ${CMAKE_CURRENT_LIST_DIR}/LookupMemo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentCheck.h ${CMAKE_CURRENT_LIST_DIR}/DocumentCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Suggestions.h ${CMAKE_CURRENT_LIST_DIR}/Suggestions.cpp)
