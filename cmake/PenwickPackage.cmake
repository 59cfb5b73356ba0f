# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in a build folder makes penwick_<version>_<arch>.deb.
# Build it as a release without tests:
#   cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)

# What Debian's policy wants in every package's documentation folder.
set(docDir ${CMAKE_INSTALL_DATADIR}/doc/penwick)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${docDir})
find_program(GZIP gzip)
if(GZIP)
    # A version without a Debian revision is a native package, whose
    # changelog is changelog.gz; -n keeps the build time out of it.
    set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
    add_custom_command(OUTPUT ${changelog}
        COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/debian/changelog > ${changelog}
        DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
        COMMENT "Compressing the changelog")
    add_custom_target(penwick-changelog ALL DEPENDS ${changelog})
    install(FILES ${changelog} DESTINATION ${docDir})
endif()

set(CPACK_PACKAGE_NAME penwick)
set(CPACK_PACKAGE_VENDOR "The Penwick developers")
set(CPACK_PACKAGE_CONTACT "The Penwick developers <${PENWICK_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PENWICK_HOMEPAGE_URL})
# The libraries the programs link (Qt's core, GUI, widgets and print
# support, the C++ runtime) come from dpkg-shlibdeps; what Qt loads as
# plug-ins at run time it cannot see: the SVG image plug-in for the icon
# and the xcb platform plug-in for an X11 session.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins")
# Qt's own translations put the stock dialogs and buttons in the user's
# language; without them they stay English, so they are recommended only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The extended description under the summary; CPack indents the lines and
# marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Penwick is a small, fast plain-text editor for people who want a notepad
that checks their spelling. It checks a whole document against its
dictionary: unknown words, a missing capital after a full stop, and 'a'
or 'an' before the wrong word, with suggestions for each, and underlines
unknown words as you type.

The command-line tool penwick-spell checks files and suggests words with
the same rules.]=])
include(CPack)
