# SPDX-License-Identifier: GPL-3.0-or-later
# WordFrequency.txt beside the programs: how often each word occurs in the
# texts that Debian packages ship here (word-frequency.py says which), for
# ranking the near suggestions. The programs rank without it when absent.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
    message(WARNING "python3 missing: WordFrequency.txt is not built (suggestions are ranked without it)")
    add_custom_target(penwick-word-frequency)
else()
    set(wordFrequency ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/WordFrequency.txt)
    add_custom_command(OUTPUT ${wordFrequency}
        COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/word-frequency.py ${wordFrequency}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/word-frequency.py
        COMMENT "Counting words in the texts Debian ships for WordFrequency.txt"
        VERBATIM)
    add_custom_target(penwick-word-frequency ALL DEPENDS ${wordFrequency})
    install(FILES ${wordFrequency} DESTINATION ${CMAKE_INSTALL_DATADIR}/penwick)
endif()
foreach(program IN ITEMS penwick penwick-spell)
    if(TARGET ${program})
        add_dependencies(${program} penwick-word-frequency)
    endif()
endforeach()
