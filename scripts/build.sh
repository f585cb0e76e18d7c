#!/usr/bin/env bash
# Configures and builds the game, its tools and tests into build/ (or $TOBIKAGE_BUILD_DIR).
# Extra arguments are CMake settings; given, they are applied to an existing build folder too.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
# ccache, when installed, shares compiled objects between builds and checkouts: paths under the
# checkout are taken relative to it, the build folder's own path is left out of the hash, and the
# precompiled headers are accepted (they are made just before the files that use them). The
# settings travel with the compiler command, so a plain `cmake --build` uses them too.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  cc="env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
  launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=$cc" "-DCMAKE_C_COMPILER_LAUNCHER=$cc")
fi
# Line tables are enough for backtraces and profiles and build in two thirds of the time of full
# debug information (configure with -DCMAKE_BUILD_TYPE=Debug to step through the code).
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "${launcher[@]}" "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake -S . -B "$BUILD_DIR" "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS"
