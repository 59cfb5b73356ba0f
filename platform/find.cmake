# SPDX-License-Identifier: GPL-3.0-or-later
# Text matching for the editor's Find and for Replace All: no window needed.
target_sources(core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextMatch.h ${CMAKE_CURRENT_LIST_DIR}/TextMatch.cpp)
