penwick_add_test(NAME tst_Translations GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Translations.cpp LIBS gui)
# Under a German locale that need not be installed in the C library: Qt
# takes the language from the environment.
set_property(TEST tst_Translations APPEND PROPERTY ENVIRONMENT
    "LANG=de_DE.UTF-8" "LANGUAGE=de_DE:de" "LC_ALL=" "LC_MESSAGES=")
