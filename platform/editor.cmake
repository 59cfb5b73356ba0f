# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RichTextBox.h ${CMAKE_CURRENT_LIST_DIR}/RichTextBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeptText.h ${CMAKE_CURRENT_LIST_DIR}/KeptText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Twips.h ${CMAKE_CURRENT_LIST_DIR}/Twips.cpp)
