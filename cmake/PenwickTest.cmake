# SPDX-License-Identifier: GPL-3.0-or-later
# penwick_add_test(NAME tst_x SOURCES a.cpp LIBS core [GUI])
# GUI tests run on the offscreen platform, with the desktop theme switched
# off so that no native dialog can block a run.
function(penwick_add_test)
    cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${T_NAME} PRIVATE
        PENWICK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
    penwick_warnings(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/isolated.sh $<TARGET_FILE:${T_NAME}>)
    set(env "QT_QPA_PLATFORMTHEME=" "QT_QPA_PLATFORM=offscreen")
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# penwick_add_e2e(SCRIPT): tests/e2e/SCRIPT.sh drives the real program in a
# fresh X server of its own (tests/e2e/xserver.sh, which lets the server pick
# a free display) with xdotool; the script gets the program's path.
function(penwick_add_e2e script)
    if(NOT XVFB OR NOT XDOTOOL OR NOT TARGET penwick)
        return()
    endif()
    add_test(NAME e2e_${script}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/isolated.sh
                     bash ${PROJECT_SOURCE_DIR}/tests/e2e/xserver.sh 1024x768x24
                     bash ${PROJECT_SOURCE_DIR}/tests/e2e/${script}.sh $<TARGET_FILE:penwick>)
    # One at a time: the scripts' deadlines assume a program that gets the
    # time it asks for, and several sanitizer builds of it started at once
    # beside the rest of a parallel run were seen to outrun them. The
    # scripts read the program's English texts, whatever the developer's
    # language.
    set_tests_properties(e2e_${script} PROPERTIES TIMEOUT 120 RESOURCE_LOCK e2e
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_QPA_PLATFORMTHEME=;LC_ALL=;LC_MESSAGES=C.UTF-8;LANGUAGE=")
endfunction()
