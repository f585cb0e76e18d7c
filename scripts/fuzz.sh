#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder (build-fuzz, or
# $TOBIKAGE_FUZZ_BUILD_DIR: the test command points it at the sanitizer build, which has them
# already) and runs every one of them for a bounded time over its seed corpus, as many at once as
# there are cores. Fails when a target crashes or finds a fault. Skipped (exit 0) when clang is
# not installed.
#   TOBIKAGE_FUZZ_SECONDS  seconds per target (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzz targets skipped"
  exit 0
fi
BUILD_DIR="${TOBIKAGE_FUZZ_BUILD_DIR:-build-fuzz}"
SECONDS_EACH="${TOBIKAGE_FUZZ_SECONDS:-30}"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTOBIKAGE_FUZZ=ON -DTOBIKAGE_TESTS=OFF -DTOBIKAGE_BENCH=OFF >/dev/null
fi
# Only the fuzz targets (and what they link): the game and tools are built by the normal build.
targets=()
for src in fuzz/*_fuzz.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets"
  exit 0
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]}"

ROOT="$PWD"
run_one() {
  local name=$1 work="$BUILD_DIR/fuzz/${1}_corpus" seeds=()
  mkdir -p "$work"
  if [ -d "fuzz/corpus/$name" ]; then seeds+=("$ROOT/fuzz/corpus/$name"); fi
  (cd "$BUILD_DIR/fuzz" && "./$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "${name}_corpus" "${seeds[@]}") >"$BUILD_DIR/fuzz/$name.log" 2>&1
}
status=0
declare -A pids=()
report() {
  local name=$1 rc=$2
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $name FAILED; the crash input and log are in $BUILD_DIR/fuzz ($name.log):"
    tail -n 40 "$BUILD_DIR/fuzz/$name.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$BUILD_DIR/fuzz/$name.log" | sed "s/^/fuzz: $name /" || true
  fi
}
wait_one() {
  local pid rc=0
  wait -n -p pid || rc=$?
  report "${pids[$pid]}" "$rc"
  unset "pids[$pid]"
}
for name in "${targets[@]}"; do
  while [ ${#pids[@]} -ge "$JOBS" ]; do wait_one; done
  echo "fuzz: $name for ${SECONDS_EACH}s"
  run_one "$name" &
  pids[$!]=$name
done
while [ ${#pids[@]} -gt 0 ]; do wait_one; done
exit $status
