# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the layer check on tests/fixtures/layers, a tree made of bad includes, and fails
# unless the check refuses it and names every one of them (and nothing that is allowed).
#   cmake -DSOURCE_DIR=<repo> -P tests/layers/CheckCatches.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}/tests/fixtures/layers
                        -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
                RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_VARIABLE out)
string(APPEND report "${out}")
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree of bad includes:\n${report}")
endif()
set(expected
  "src/engine/core/Hook.h: the engine includes the game (../../game/world/Block.h, that is game/world/Block.h)"
  "src/engine/render/Overlay.h: the render module may not use ui (../ui/Canvas.h, that is engine/ui/Canvas.h)"
  "src/engine/render/Widget.h: only the sdl module includes SDL2/SDL.h"
  "src/engine/render/Widget.h: the render module may not use ui (engine/ui/Canvas.h)"
  "src/game/persistence/Records.h: the persistence folder may not use world (../world/Block.h, that is game/world/Block.h)"
  "src/game/world/Block.h: only the physics module includes box2d/box2d.h"
  "src/game/world/Block.h: the world folder may not use menus (game/menus/Menu.h)"
  "src/game/stray is no folder of cmake/GameFolders.cmake")
set(missing "")
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND missing "  ${line}\n")
  endif()
endforeach()
# Allowed includes stay quiet: the world's own use of persistence, and the bare "Keys.h".
foreach(quiet IN ITEMS "Keys.h" "game/persistence/Records.h)")
  string(FIND "${report}" "${quiet}" at)
  if(NOT at EQUAL -1)
    string(APPEND missing "  (an allowed include was reported: ${quiet})\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the layer check missed:\n${missing}its report:\n${report}")
endif()
message(STATUS "the layer check named every bad include of the fixture")
