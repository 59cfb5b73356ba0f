# SPDX-License-Identifier: GPL-3.0-or-later
# A file dragged from another program and dropped on the editor, under a
# window manager; the drag source is a small program of its own.
if(TARGET penwick)
    add_executable(e2e_drag_source ${CMAKE_CURRENT_LIST_DIR}/dragSource.cpp)
    target_link_libraries(e2e_drag_source PRIVATE Qt6::Widgets)
    penwick_warnings(e2e_drag_source)
    penwick_add_e2e(drop_file_opens_it)
endif()
