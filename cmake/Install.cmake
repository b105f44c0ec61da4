# `cmake --install build/release [--prefix DIR]` puts the game where a desktop looks for it:
#   bin/detonaut
#   share/detonaut/assets/...                    levels and tile sets (found relative to the binary)
#   share/applications/detonaut.desktop          the menu entry
#   share/icons/hicolor/scalable/apps/detonaut.svg
#   share/metainfo is left out: the game has no store listing.
# The fonts come from the system (fonts-dejavu-core), the saves go to $XDG_DATA_HOME.
include(GNUInstallDirs)

install(TARGETS detonaut RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/detonaut/assets)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/app/desktop/detonaut.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/app/desktop/detonaut.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
