# SPDX-License-Identifier: GPL-3.0-or-later
# The files a desktop and a distribution want beside the program, made by the build:
#   desktop/icons/<N>x<N>/apps/detonaut.png   the icon at 16 to 256 px, drawn by the game's art
#   desktop/detonaut.6(.gz)                   the manual page, made from the --help text
#   desktop/org.detonaut.Detonaut.metainfo.xml the software centres' description (AppStream)
set(DETONAUT_HOMEPAGE_URL "https://detonaut.example.org" CACHE STRING
    "The game's home page; the metainfo's screenshot is looked for there")
set(DETONAUT_DESKTOP_DIR "${PROJECT_BINARY_DIR}/desktop")
set(DETONAUT_ICON_SIZES 16 32 48 64 128 256)

find_package(ZLIB REQUIRED)
add_executable(desktop-icons tools/desktop-icons/main.cpp tools/desktop-icons/PngFile.cpp)
target_compile_options(desktop-icons PRIVATE ${DETONAUT_WARNINGS})
target_include_directories(desktop-icons PRIVATE tools)
target_link_libraries(desktop-icons PRIVATE detonaut_game ZLIB::ZLIB)
add_executable(man-page tools/man-page/main.cpp)
target_compile_options(man-page PRIVATE ${DETONAUT_WARNINGS})
target_link_libraries(man-page PRIVATE detonaut_app)
set_target_properties(desktop-icons man-page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

set(icon_files "")
foreach(size IN LISTS DETONAUT_ICON_SIZES)
  list(APPEND icon_files "${DETONAUT_DESKTOP_DIR}/icons/${size}x${size}/apps/detonaut.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND desktop-icons "${DETONAUT_DESKTOP_DIR}/icons"
  DEPENDS desktop-icons
  COMMENT "Drawing the desktop icons" VERBATIM)

set(DETONAUT_MAN_PAGE "${DETONAUT_DESKTOP_DIR}/detonaut.6")
add_custom_command(OUTPUT "${DETONAUT_MAN_PAGE}"
  COMMAND man-page "${PROJECT_VERSION}" "${DETONAUT_MAN_PAGE}"
  DEPENDS man-page
  COMMENT "Writing the manual page" VERBATIM)
set(DETONAUT_INSTALLED_MAN_PAGE "${DETONAUT_MAN_PAGE}")
set(DETONAUT_CHANGELOG "${PROJECT_SOURCE_DIR}/packaging/changelog")
set(desktop_outputs ${icon_files} "${DETONAUT_MAN_PAGE}")
# Manual pages and the changelog go compressed, as distributions keep them; -n leaves the
# time out, so the bytes depend on the text alone.
find_program(DETONAUT_GZIP gzip)
if(DETONAUT_GZIP)
  set(DETONAUT_INSTALLED_MAN_PAGE "${DETONAUT_MAN_PAGE}.gz")
  add_custom_command(OUTPUT "${DETONAUT_INSTALLED_MAN_PAGE}"
    COMMAND "${DETONAUT_GZIP}" -9nkf "${DETONAUT_MAN_PAGE}"
    DEPENDS "${DETONAUT_MAN_PAGE}" VERBATIM)
  set(DETONAUT_CHANGELOG "${DETONAUT_DESKTOP_DIR}/changelog.gz")
  add_custom_command(OUTPUT "${DETONAUT_CHANGELOG}"
    COMMAND "${DETONAUT_GZIP}" -9n -c "${PROJECT_SOURCE_DIR}/packaging/changelog" > "${DETONAUT_CHANGELOG}"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog")
  list(APPEND desktop_outputs "${DETONAUT_INSTALLED_MAN_PAGE}" "${DETONAUT_CHANGELOG}")
endif()

set(DETONAUT_METAINFO "${DETONAUT_DESKTOP_DIR}/org.detonaut.Detonaut.metainfo.xml")
configure_file(app/desktop/org.detonaut.Detonaut.metainfo.xml.in "${DETONAUT_METAINFO}" @ONLY)

add_custom_target(desktop-files ALL DEPENDS ${desktop_outputs})

# The desktop's and the software centres' own checkers, where they are installed
# (scripts/install-deps test brings them).
if(DETONAUT_TESTS)
  find_program(DETONAUT_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(DETONAUT_APPSTREAMCLI appstreamcli)
  find_program(DETONAUT_GROFF groff)
  if(DETONAUT_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_file_valid
             COMMAND ${DETONAUT_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/app/desktop/detonaut.desktop)
    set_tests_properties(desktop_file_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning")
  endif()
  if(DETONAUT_APPSTREAMCLI)
    add_test(NAME metainfo_valid COMMAND ${DETONAUT_APPSTREAMCLI} validate --no-net ${DETONAUT_METAINFO})
  endif()
  find_program(DETONAUT_LINTIAN lintian)
  find_program(DETONAUT_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(DETONAUT_LINTIAN AND DETONAUT_DPKG_SHLIBDEPS AND PROJECT_IS_TOP_LEVEL)
    set(section "")
    if(NOT CMAKE_INSTALL_BINDIR MATCHES "games$")
      set(section misc)
    endif()
    add_test(NAME deb_package_lintian
             COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBINARY_DIR=${PROJECT_BINARY_DIR}
                     -DOUT_DIR=${PROJECT_BINARY_DIR}/deb-check -DSECTION=${section}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckPackage.cmake)
    set_tests_properties(deb_package_lintian PROPERTIES TIMEOUT 600)
  endif()
  if(DETONAUT_GROFF)
    # Every roff warning counts: the page must read as written.
    add_test(NAME man_page_valid COMMAND ${DETONAUT_GROFF} -man -ww -z ${DETONAUT_MAN_PAGE})
    set_tests_properties(man_page_valid PROPERTIES FAIL_REGULAR_EXPRESSION ".")
  endif()
endif()
