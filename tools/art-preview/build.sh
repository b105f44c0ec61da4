#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the art preview with the rest of the project (the default build makes it too).
# usage: tools/art-preview/build.sh [OUT_BINARY]   (default /tmp/art-preview)
set -e
cd "$(dirname "$0")/../.."
out=${1:-/tmp/art-preview}
cmake --preset release >/dev/null
cmake --build --preset release --target art-preview
cp build/release/tools/art-preview "$out"
echo "$out"
