target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WordClassifier.h ${CMAKE_CURRENT_LIST_DIR}/WordClassifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClassifierCore.h
    ${CMAKE_CURRENT_LIST_DIR}/DocumentCheck.h ${CMAKE_CURRENT_LIST_DIR}/DocumentCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Suggestions.h ${CMAKE_CURRENT_LIST_DIR}/Suggestions.cpp)
