#!/usr/bin/env bash
# Installs what is missing, checks that the folders of src/ include one way, builds (warnings are
# errors here), and runs every test: the unit and
# scenario suites, then the Debian package is built and checked, then the whole suite again under the address and undefined-behaviour
# sanitizers in build-asan (TOBIKAGE_SANITIZE=0 skips that), then the fuzz targets for a bounded
# time when clang is present (built by the sanitizer build, or on their own without it).
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage prints its wall time when it ends, and the whole run its total, so the README's cost
# table can be read off any CI log.
RUN_START=$SECONDS
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: stage '$name' took $((SECONDS - start)) s"
}

stage set-up bash scripts/setup.sh
# The folders of src/ include one way (the README's Layout); cheap, so before the build.
stage includes python3 scripts/check-includes.py
# Every C++ file is as .clang-format writes it (`clang-format -i FILE` mends one).
stage format bash scripts/check-format.sh
stage build bash scripts/build.sh -DTOBIKAGE_WERROR=ON
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
stage suite ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
# The fast binaries again in one process each, repeated and shuffled (about 40 s on two cores):
# a test that passes only in a fresh process fails here.
stage isolation bash scripts/test-isolation.sh --fast
stage package bash scripts/package.sh
if [ "${TOBIKAGE_SANITIZE:-1}" != 0 ]; then
  stage sanitizers bash scripts/sanitize.sh
  TOBIKAGE_FUZZ_BUILD_DIR="${TOBIKAGE_ASAN_BUILD_DIR:-build-asan}" stage fuzz bash scripts/fuzz.sh
else
  stage fuzz bash scripts/fuzz.sh
fi
echo "test.sh: whole run took $((SECONDS - RUN_START)) s"
