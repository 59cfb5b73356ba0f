# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_GradualLoad GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_GradualLoad.cpp
    LIBS platform)
