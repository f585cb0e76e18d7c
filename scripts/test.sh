#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors here), and runs every test: the unit and
# scenario suites, then the Debian package is built and checked, then the whole suite again under the address and undefined-behaviour
# sanitizers in build-asan (TOBIKAGE_SANITIZE=0 skips that), then the fuzz targets for a bounded
# time when clang is present (built by the sanitizer build, or on their own without it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DTOBIKAGE_WERROR=ON
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
bash scripts/package.sh
if [ "${TOBIKAGE_SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh
  TOBIKAGE_FUZZ_BUILD_DIR="${TOBIKAGE_ASAN_BUILD_DIR:-build-asan}" bash scripts/fuzz.sh
else
  bash scripts/fuzz.sh
fi
