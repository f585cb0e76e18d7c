#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and scenario suites, then the
# fuzz targets for a bounded time when clang is present, then the whole suite again under the
# address and undefined-behaviour sanitizers in build-asan (TOBIKAGE_SANITIZE=0 skips that).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
if [ "${TOBIKAGE_SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh
fi
