#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build
# folder (build-asan, or $TOBIKAGE_ASAN_BUILD_DIR). Any report fails the run.
#   TOBIKAGE_JOBS  parallel build jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_ASAN_BUILD_DIR:-build-asan}"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
start=$(date +%s)
# Warnings are the normal build's business: with the sanitizers GCC reports uninitialised values
# inside the standard library that are not there (std::regex, std::function), so they do not
# stop this build. The benchmarks are not tests and are left out.
generator=()
[ -f "$BUILD_DIR/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOBIKAGE_SANITIZE=ON \
  -DTOBIKAGE_WERROR=OFF -DTOBIKAGE_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
built=$(date +%s)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# SDL and the system's libraries keep a few allocations until exit.
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
# The one test that opens a real window is left to the normal run: creating a window on the
# offscreen driver loads the system's EGL and GL libraries, whose allocations kept until exit come
# from a library already unloaded when the leak check runs, so no suppression can name them.
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 900 \
  -E '^Renderer\.AWindowOpensWithSomeRendererAndCapturesItsFrame$' || status=$?
echo "sanitize: build $((built - start)) s, tests $(($(date +%s) - built)) s"
exit $status
