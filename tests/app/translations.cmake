# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_test(NAME tst_Translations GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Translations.cpp LIBS gui)
# Under a German locale that need not be installed in the C library: Qt
# takes the language from the environment.
set_property(TEST tst_Translations APPEND PROPERTY ENVIRONMENT
    "LANG=de_DE.UTF-8" "LANGUAGE=de_DE:de" "LC_ALL=" "LC_MESSAGES=")

penwick_add_test(NAME tst_TranslationCatalog SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TranslationCatalog.cpp
    LIBS Qt6::Core)
target_compile_definitions(tst_TranslationCatalog PRIVATE
    PENWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PENWICK_LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
    PENWICK_TRANSLATED_SOURCES="${PENWICK_TRANSLATED_SOURCES_LIST}")
