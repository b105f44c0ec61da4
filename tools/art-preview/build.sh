#!/bin/sh
# Builds the art preview outside CMake (the art code needs only engine headers).
# usage: tools/art-preview/build.sh [OUT_BINARY]   (default /tmp/art-preview)
set -e
cd "$(dirname "$0")/../.."
out=${1:-/tmp/art-preview}
srcs=$(ls src/game/content/art/*.cpp | grep -v RegisterArt.cpp)
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Isrc tools/art-preview/main.cpp $srcs -o "$out"
echo "$out"
