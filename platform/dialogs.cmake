target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QtPrompter.h
    ${CMAKE_CURRENT_LIST_DIR}/QtCommonDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/PageSetupDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/QtUrlOpener.h
    ${CMAKE_CURRENT_LIST_DIR}/Printer.h)
