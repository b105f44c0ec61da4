# SPDX-License-Identifier: GPL-3.0-or-later
# Where the program looks for its assets, decided here once for the install layout the
# build is configured with (GNUInstallDirs: CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR,
# e.g. the Debian games layout -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games).
#
# The program keeps only the path from its own folder to the assets, so an installed copy
# finds them under whatever prefix (or staging folder) it was put in, and no absolute
# path of this machine is built in. A build-tree program finds the sources' assets through
# the link "assets" beside it, which only the build tree has.
include(GNUInstallDirs)
set(DETONAUT_INSTALL_ASSETS_DIR "${CMAKE_INSTALL_DATADIR}/detonaut/assets")
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE detonaut_full_bindir)
cmake_path(ABSOLUTE_PATH DETONAUT_INSTALL_ASSETS_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE detonaut_full_assets)
file(RELATIVE_PATH detonaut_assets_from_bindir "${detonaut_full_bindir}" "${detonaut_full_assets}")
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/engine/app/AssetPaths.cpp PROPERTIES
  COMPILE_DEFINITIONS "DETONAUT_ASSETS_FROM_BINDIR=\"${detonaut_assets_from_bindir}\"")

foreach(dir "${PROJECT_BINARY_DIR}" "${PROJECT_BINARY_DIR}/tools")
  file(MAKE_DIRECTORY "${dir}")
  if(NOT EXISTS "${dir}/assets")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${dir}/assets" SYMBOLIC)
  endif()
endforeach()
