# SPDX-License-Identifier: GPL-3.0-or-later
# Fitting a stored window geometry to the screens: plain arithmetic, no window.
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WindowFit.h ${CMAKE_CURRENT_LIST_DIR}/WindowFit.cpp)
