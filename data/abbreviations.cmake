# SPDX-License-Identifier: GPL-3.0-or-later
# Abbreviations.txt beside the programs: the abbreviations in capitals that
# the marks as you type accept (abbreviations.py says where from and why).
# The marks go without them when the file is absent.
set(PENWICK_ABBREVIATIONS_SOURCE "/usr/share/dict/american-english-huge"
    CACHE FILEPATH "Word list whose all-capital entries make Abbreviations.txt")
find_package(Python3 COMPONENTS Interpreter)
if(NOT EXISTS "${PENWICK_ABBREVIATIONS_SOURCE}" OR NOT Python3_Interpreter_FOUND)
    message(WARNING "${PENWICK_ABBREVIATIONS_SOURCE} or python3 missing: Abbreviations.txt is not built")
    add_custom_target(penwick-abbreviations)
else()
    set(abbreviations ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Abbreviations.txt)
    add_custom_command(OUTPUT ${abbreviations}
        COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/abbreviations.py
                ${PENWICK_ABBREVIATIONS_SOURCE} ${abbreviations}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/abbreviations.py ${PENWICK_ABBREVIATIONS_SOURCE}
        COMMENT "Taking the abbreviations out of the word list"
        VERBATIM)
    add_custom_target(penwick-abbreviations ALL DEPENDS ${abbreviations})
    install(FILES ${abbreviations} DESTINATION ${CMAKE_INSTALL_DATADIR}/penwick)
endif()
foreach(program IN ITEMS penwick penwick-spell)
    if(TARGET ${program})
        add_dependencies(${program} penwick-abbreviations)
    endif()
endforeach()
