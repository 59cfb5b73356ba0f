# The document's state, bytes and files need no window.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DocumentCodec.h ${CMAKE_CURRENT_LIST_DIR}/DocumentCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentFile.h ${CMAKE_CURRENT_LIST_DIR}/DocumentFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentState.h ${CMAKE_CURRENT_LIST_DIR}/DocumentState.cpp)
