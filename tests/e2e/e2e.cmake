# End-to-end tests: the real program in a real X server, driven with xdotool.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL AND TARGET penwick)
    foreach(script open_file_sets_title type_save_and_close)
        add_test(NAME e2e_${script}
                 COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
                         bash ${CMAKE_CURRENT_LIST_DIR}/${script}.sh $<TARGET_FILE:penwick>)
        # xvfb-run -a can pick the same display for two runs started at once.
        set_tests_properties(e2e_${script} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver
            ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_QPA_PLATFORMTHEME=")
    endforeach()
else()
    message(WARNING "xvfb-run, xdotool or the penwick program missing: end-to-end tests are not built")
endif()
