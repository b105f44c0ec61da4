# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install build/release [--prefix DIR] [--strip]` puts the game where a desktop
# looks for it (GNUInstallDirs; the Debian games layout is -DCMAKE_INSTALL_BINDIR=games
# -DCMAKE_INSTALL_DATADIR=share/games):
#   <bindir>/detonaut
#   <datadir>/detonaut/assets/...                 levels and tile sets (cmake/AssetLayout.cmake)
#   share/applications/detonaut.desktop           the menu entry
#   share/icons/hicolor/scalable/apps/detonaut.svg and <N>x<N>/apps/detonaut.png
#   share/metainfo/org.detonaut.Detonaut.metainfo.xml
#   share/man/man6/detonaut.6.gz
#   share/doc/detonaut/                           README, licence, copyright, changelog
# The fonts come from the system (fontconfig), the saves go to $XDG_DATA_HOME.
include(GNUInstallDirs)

install(TARGETS detonaut RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${DETONAUT_INSTALL_ASSETS_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/detonaut.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/detonaut.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${DETONAUT_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${DETONAUT_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${DETONAUT_INSTALLED_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright ${DETONAUT_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Packaging belongs to the project at the top: one that builds this game inside itself
# (add_subdirectory) packages in its own way.
if(PROJECT_IS_TOP_LEVEL)
  include(cmake/Package.cmake)
endif()
