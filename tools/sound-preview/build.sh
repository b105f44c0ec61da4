#!/bin/sh
# Builds the sound preview outside CMake (the sound code needs only engine headers).
# usage: tools/sound-preview/build.sh [OUT_BINARY]   (default /tmp/sound-preview)
set -e
cd "$(dirname "$0")/../.."
out=${1:-/tmp/sound-preview}
srcs=$(ls src/game/content/sound/*.cpp | grep -v RegisterSounds.cpp)
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Isrc tools/sound-preview/main.cpp $srcs -o "$out"
echo "$out"
