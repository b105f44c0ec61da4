# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of a configured build in a folder of its own and holds it to
# lintian: any error fails. Run as the test "deb_package_lintian":
#   cmake -DCPACK=<cpack> -DBINARY_DIR=<build> -DOUT_DIR=<folder> [-DSECTION=<section>]
#         -P cmake/CheckPackage.cmake
# SECTION replaces the package's section: a build in another layout than Debian's games
# one (a developer's bin/) cannot be a package of the games section, and everything else
# about it is still worth checking.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
# Under /usr, where a distribution's package puts it, whatever prefix the build has.
set(overrides -D CPACK_PACKAGING_INSTALL_PREFIX=/usr)
if(SECTION)
  list(APPEND overrides -D CPACK_DEBIAN_PACKAGE_SECTION=${SECTION})
endif()
execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT_DIR}" ${overrides}
                WORKING_DIRECTORY "${BINARY_DIR}" RESULT_VARIABLE made OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages "${OUT_DIR}/*.deb")
if(NOT made EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack made no package:\n${out}")
endif()
execute_process(COMMAND lintian --fail-on error --tag-display-limit 0 ${packages}
                RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "lintian finds errors in ${packages}")
endif()
file(REMOVE_RECURSE "${OUT_DIR}")
