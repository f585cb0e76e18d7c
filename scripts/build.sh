#!/usr/bin/env bash
# Configures and builds the game, its tools and tests into build/ (or $TOBIKAGE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS"
