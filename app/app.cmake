# SPDX-License-Identifier: GPL-3.0-or-later
# The document's state, bytes and files need no window.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DocumentCodec.h ${CMAKE_CURRENT_LIST_DIR}/DocumentCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValidUtf8.h ${CMAKE_CURRENT_LIST_DIR}/ValidUtf8.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Utf8FileOnThreads.h ${CMAKE_CURRENT_LIST_DIR}/Utf8FileOnThreads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DecodedAhead.h ${CMAKE_CURRENT_LIST_DIR}/DecodedAhead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentStream.h ${CMAKE_CURRENT_LIST_DIR}/DocumentStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentState.h ${CMAKE_CURRENT_LIST_DIR}/DocumentState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileDialogFolder.h ${CMAKE_CURRENT_LIST_DIR}/FileDialogFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineEnds.h ${CMAKE_CURRENT_LIST_DIR}/LineEnds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlainAscii.h
    ${CMAKE_CURRENT_LIST_DIR}/NotTextNotice.h ${CMAKE_CURRENT_LIST_DIR}/NotTextNotice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerminalOptions.h ${CMAKE_CURRENT_LIST_DIR}/TerminalOptions.cpp)

target_sources(gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/frmMain.h ${CMAKE_CURRENT_LIST_DIR}/frmMain.cpp)

qt_add_executable(penwick ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(penwick PRIVATE gui)
penwick_warnings(penwick)

target_sources(gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Translations.h ${CMAKE_CURRENT_LIST_DIR}/Translations.cpp)
