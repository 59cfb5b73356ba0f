# SPDX-License-Identifier: GPL-3.0-or-later
# Replace All's outcome is worked out on the text alone; the engine over the
# two editors and the dialogs need windows.
target_sources(core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ReplaceAll.h ${CMAKE_CURRENT_LIST_DIR}/ReplaceAll.cpp)
target_sources(gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SearchEngine.h ${CMAKE_CURRENT_LIST_DIR}/SearchEngine.cpp)
