# SPDX-License-Identifier: GPL-3.0-or-later
# Documents in UTF-16 with a byte order mark.
target_sources(core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Utf16Text.h ${CMAKE_CURRENT_LIST_DIR}/Utf16Text.cpp)
