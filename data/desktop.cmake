# SPDX-License-Identifier: GPL-3.0-or-later
# What desktops read about Penwick: the AppStream metainfo, and the icon
# at the small sizes of menus and panels, drawn for each size (the large
# drawing turns to a blur below 32 px) and rendered at build time.
set(PENWICK_HOMEPAGE_URL "https://penwick.invalid"
    CACHE STRING "Home page named in the AppStream metainfo; its /screenshot.png is the screenshot")
set(PENWICK_APPSTREAM_ID org.penwick.Penwick)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${PENWICK_APPSTREAM_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PENWICK_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PENWICK_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(WARNING "rsvg-convert missing: the PNG icons are not built (desktops scale the SVG)")
    return()
endif()
foreach(size IN ITEMS 16 24 32 48)
    set(drawing ${CMAKE_CURRENT_LIST_DIR}/icons/small/penwick-${size}.svg)
    if(NOT EXISTS ${drawing})
        set(drawing ${CMAKE_CURRENT_LIST_DIR}/icons/penwick.svg)
    endif()
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/penwick.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${drawing}
        DEPENDS ${drawing}
        COMMENT "Rendering the ${size} px icon"
        VERBATIM)
    list(APPEND pngIcons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(penwick-icons ALL DEPENDS ${pngIcons})
