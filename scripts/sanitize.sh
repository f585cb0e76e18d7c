#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build
# folder (build-asan, or $TOBIKAGE_ASAN_BUILD_DIR). Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_ASAN_BUILD_DIR:-build-asan}"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOBIKAGE_SANITIZE=ON >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# SDL and the system's graphics libraries keep a few allocations until exit.
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
