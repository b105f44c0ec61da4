# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` (in the build folder) makes a Debian package of the install above, stripped.
# Configure it in the games layout for Debian's policy:
#   cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
#         -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games
set(DETONAUT_PACKAGE_MAINTAINER "Detonaut developers <detonaut@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME detonaut)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Detonaut developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grid-based action game of mazes and bombs")
# Lines of at most 80 characters, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A hero walks a maze of walls and breakable blocks, lays timed bombs whose"
  "blasts run in a cross, fights enemies and bosses, collects power-ups and"
  "leaves each level through a portal. A campaign of 64 levels in eight stages,"
  "survival, battles against bots or up to four people at one computer,"
  "two-device play over the network or Bluetooth, a shop and a wheel of fortune.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${DETONAUT_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DETONAUT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; the sound mixer is opened only
# when a sound device is (engine/sdl/MixerLibrary), and the fonts are read at run time, so
# those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, fonts-dejavu-core | fonts-dejavu")
include(CPack)
