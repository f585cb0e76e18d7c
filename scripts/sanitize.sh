#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build
# folder (build-asan, or $TOBIKAGE_ASAN_BUILD_DIR). Any report fails the run.
#   TOBIKAGE_JOBS  parallel build jobs (default: all cores)
# With clang the same build also makes the fuzz targets (scripts/fuzz.sh runs them from here), so
# the game's code is compiled once for both. The generated art, sound and section documents and
# the art and sound builders come from the normal build (build/, or $TOBIKAGE_BUILD_DIR), which is
# brought up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_ASAN_BUILD_DIR:-build-asan}"
PIPELINE_DIR="$(realpath -m "${TOBIKAGE_BUILD_DIR:-build}")"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
start=$(date +%s)
bash scripts/build.sh
pipeline=$(date +%s)

compiler="$(command -v clang++ || command -v c++)"
fuzz=OFF
case "$compiler" in *clang++) fuzz=ON ;; esac
# A folder configured for another compiler (or before the pipeline was shared) starts afresh.
if [ -f "$BUILD_DIR/CMakeCache.txt" ] &&
   ! grep -qx "TOBIKAGE_PIPELINE_FROM:PATH=$PIPELINE_DIR" "$BUILD_DIR/CMakeCache.txt"; then
  rm -rf "$BUILD_DIR"
fi
launcher=()
if command -v ccache >/dev/null 2>&1; then
  cc="env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
  launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=$cc")
fi
# Warnings are the normal build's business: with the sanitizers the compilers report values inside
# the standard library that are not there, so they do not stop this build. The benchmarks are
# not tests and are left out. -O1 is the sanitizers' usual level: the checks stay exact and the
# build takes a fraction of -O2's time.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_COMPILER=$compiler" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "${launcher[@]}" \
    -DTOBIKAGE_SANITIZE=ON -DTOBIKAGE_WERROR=OFF -DTOBIKAGE_BENCH=OFF -DTOBIKAGE_FUZZ=$fuzz \
    "-DTOBIKAGE_PIPELINE_FROM=$PIPELINE_DIR" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS"
built=$(date +%s)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The stack-use-after-return check costs about a tenth of this suite's processor time (measured:
# 1104 against 988 CPU-s for the whole suite); it stays on, for the callbacks, tweens and
# routines that could keep a reference to a frame already returned from.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# SDL and the system's libraries keep a few allocations until exit.
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
# The two tests that open a real window in their own process are left to the normal run:
# creating a window on the offscreen driver loads the system's EGL and GL libraries, whose
# allocations kept until exit come from a library already unloaded when the leak check runs, so
# no suppression can name them.
# The fuzz targets' bounded runs are scripts/fuzz.sh's.
# Built with the sanitizers (TOBIKAGE_ASAN), the bot tests that count over many runs play fewer:
# the difficulty curve every mission with both skills over three seeds instead of ten to
# fourteen (the win-rate floor is the normal run's), the economy five of its twenty players, the
# soak 60 runs in one process instead of 200. The code they go through is the same; the normal
# run keeps the full counts. The binaries that play whole runs start first (their COST in
# tests/CMakeLists.txt), so none of them is left running alone at the end.
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 900 \
  -E '^Renderer\.AWindowOpensWithSomeRendererAndCapturesItsFrame$|^RendererChoice\.AWindowOverAProcessorRasteriser|_fuzz_bounded$' \
  || status=$?
echo "sanitize: normal build check $((pipeline - start)) s, build $((built - pipeline)) s, tests $(($(date +%s) - built)) s"
exit $status
