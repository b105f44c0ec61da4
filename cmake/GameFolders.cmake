# SPDX-License-Identifier: GPL-3.0-or-later
# The game's folders, lowest first, each with the folders it may use. As with the engine's
# modules (EngineModules.cmake), a folder may use only folders listed before it, so the game
# reads in one direction: the records and the state holders at the bottom, the scene
# assembly at the top. cmake/CheckLayers.cmake holds every game source to this table, and
# each folder is one library (detonaut_game_<folder>) linking exactly what it says. Every
# folder may use every engine module; no engine source uses the game.
#
#   folder       may use
set(DETONAUT_GAME_FOLDERS
  "persistence"
  "streams      persistence"
  "multiplayer  persistence streams"
  "content      persistence"
  "ui"
  "grid         persistence streams"
  "player       persistence streams multiplayer content ui grid"
  "world        persistence streams multiplayer content ui grid player"
  "enemies      persistence streams multiplayer content grid player world"
  "planner      persistence streams grid player world"
  "modes        persistence streams multiplayer content ui grid player world enemies planner"
  "menus        persistence streams multiplayer content ui player modes"
  "scenes       persistence streams multiplayer content ui grid player world enemies planner modes menus")
