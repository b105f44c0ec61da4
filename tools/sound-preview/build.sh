#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the sound preview with the rest of the project (the default build makes it too).
# usage: tools/sound-preview/build.sh [OUT_BINARY]   (default /tmp/sound-preview)
set -e
cd "$(dirname "$0")/../.."
out=${1:-/tmp/sound-preview}
cmake --preset release >/dev/null
cmake --build --preset release --target sound-preview
cp build/release/tools/sound-preview "$out"
echo "$out"
