# Wrong words marked in the editor as the user types: the rule per token
# needs no window, the marks and their menu do.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WrongWordMemo.h ${CMAKE_CURRENT_LIST_DIR}/WrongWordMemo.cpp)
target_sources(gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TypingCheck.h ${CMAKE_CURRENT_LIST_DIR}/TypingCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MarkSuggestions.h ${CMAKE_CURRENT_LIST_DIR}/MarkSuggestions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AddWordCommand.h ${CMAKE_CURRENT_LIST_DIR}/AddWordCommand.cpp)
