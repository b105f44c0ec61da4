# SPDX-License-Identifier: GPL-3.0-or-later
# The engine's modules, lowest first, each with the modules it may use. A module may use
# only modules listed before it, so the engine has no cycle; cmake/CheckLayers.cmake
# holds every source to this table, and the libraries below link exactly what it says.
#
#   module     may use
set(DETONAUT_ENGINE_MODULES
  "core"
  "rx        core"
  "store     core"
  "physics   core"
  "render    core"
  "audio     core"
  "ads       core"
  "input     core"
  "bluetooth core"
  "animation core render"
  "tilemap   core render physics"
  "ui        core render input"
  "sdl       core render input audio"
  "app       core rx store physics render audio ads input animation tilemap ui sdl")

# Outside libraries, by the one module allowed to include them.
set(DETONAUT_ENGINE_OUTSIDE
  "physics   box2d"
  "render    zlib.h"
  "sdl       SDL2"
  "store     sqlite3.h"
  "app       fontconfig/"
  "bluetooth bluetooth/"
  "bluetooth sdbus-c++")
