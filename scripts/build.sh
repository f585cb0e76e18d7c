#!/usr/bin/env bash
# Configures and builds the game, its tools and tests into build/ (or $TOBIKAGE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
# ccache, when installed, shares compiled objects between builds and checkouts: paths under the
# checkout are taken relative to it, and the build folder's own path is left out of the hash.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS"
