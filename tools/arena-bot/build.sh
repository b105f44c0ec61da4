#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the arena bot with the rest of the project (the default build makes it too).
# usage: tools/arena-bot/build.sh [OUT_BINARY]   (default /tmp/arena-bot)
set -e
cd "$(dirname "$0")/../.."
out=${1:-/tmp/arena-bot}
cmake --preset release >/dev/null
cmake --build --preset release --target arena-bot
cp build/release/tools/arena-bot "$out"
echo "$out"
