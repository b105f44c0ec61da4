# SPDX-License-Identifier: GPL-3.0-or-later
# Holds the sources to the module table of EngineModules.cmake:
#   - a module uses (includes) only itself and the modules the table lets it use, and the
#     table lists those before it, so no module needs a higher one;
#   - no engine source includes the game;
#   - an outside library (Box2D, SDL, SQLite) is included only by the module that owns it,
#     in the engine and in the game alike.
# Run at configure time and as the test "engine_layers":
#   cmake -DSOURCE_DIR=<repo> -P cmake/CheckEngineLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  set(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/..")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/EngineModules.cmake")

set(problems "")
set(known "")
foreach(row IN LISTS DETONAUT_ENGINE_MODULES)
  string(REGEX REPLACE "[ \t]+" ";" words "${row}")
  list(POP_FRONT words module)
  foreach(dep IN LISTS words)
    if(NOT dep IN_LIST known)
      string(APPEND problems "  module ${module} may use ${dep}, which is not listed before it\n")
    endif()
  endforeach()
  set(uses_${module} ${words})
  list(APPEND known ${module})
endforeach()

set(owned_prefixes "")
foreach(row IN LISTS DETONAUT_ENGINE_OUTSIDE)
  string(REGEX REPLACE "[ \t]+" ";" words "${row}")
  list(GET words 0 owner)
  list(GET words 1 prefix)
  list(APPEND owned_prefixes ${prefix})
  set(owner_of_${prefix} ${owner})
endforeach()

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src/engine" "${SOURCE_DIR}/src/engine/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${SOURCE_DIR}/src/engine/${folder}" AND NOT folder IN_LIST known)
    string(APPEND problems "  src/engine/${folder} is no module of cmake/EngineModules.cmake\n")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/app/*.cpp")
foreach(source IN LISTS sources)
  set(module "")
  if(source MATCHES "^src/engine/([^/]+)/")
    set(module "${CMAKE_MATCH_1}")
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    if(module AND target MATCHES "^engine/([^/]+)/")
      set(used "${CMAKE_MATCH_1}")
      if(NOT used STREQUAL module AND NOT used IN_LIST uses_${module})
        string(APPEND problems "  ${source}: the ${module} module may not use ${used} (${target})\n")
      endif()
    elseif(module AND target MATCHES "^game/")
      string(APPEND problems "  ${source}: the engine includes the game (${target})\n")
    else()
      foreach(prefix IN LISTS owned_prefixes)
        string(FIND "${target}" "${prefix}" at)
        if(at EQUAL 0 AND NOT module STREQUAL owner_of_${prefix})
          string(APPEND problems "  ${source}: only the ${owner_of_${prefix}} module includes ${target}\n")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "engine layers broken:\n${problems}")
endif()
