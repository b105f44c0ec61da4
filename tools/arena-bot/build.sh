#!/bin/sh
# Builds the arena bot outside CMake, against the release build's libraries.
# usage: tools/arena-bot/build.sh [OUT_BINARY]   (default /tmp/arena-bot)
# (build the release preset first: cmake --build --preset release)
set -e
cd "$(dirname "$0")/../.."
out=${1:-/tmp/arena-bot}
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter -Isrc -Itests \
  -DDETONAUT_VERSION='"bot"' -DDETONAUT_SOURCE_DIR="\"$(pwd)\"" \
  $(pkg-config --cflags sdl2 SDL2_mixer SDL2_ttf) \
  tools/arena-bot/main.cpp tests/support/ArenaBot.cpp \
  build/release/libdetonaut_game.a build/release/libdetonaut_engine.a \
  $(pkg-config --libs sdl2 SDL2_mixer SDL2_ttf) -lbox2d -lsqlite3 -lpthread -o "$out"
echo "$out"
