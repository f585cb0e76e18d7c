#!/usr/bin/env bash
# Runs each test binary in one process, repeated and shuffled, so a test that reads what an
# earlier one left behind fails here (ctest starts a fresh process per test and never sees it).
#
#   bash scripts/test-isolation.sh [--fast] [BINARY...]
#
# Every binary runs three times in a row (--gtest_repeat=3) and then shuffled under each seed
# of TOBIKAGE_ISOLATION_SEEDS (default "1 2 3"), each run repeated twice, so the seeds see the
# state that both the order and the repetition leave. --fast leaves out the binaries that play
# whole runs or long physics (scenarios, bot, soak, objects, app, editor): the rest take about
# 40 s on two cores, and the test command runs them. Names (engine, ui, ...) pick binaries.
# TOBIKAGE_BUILD_DIR is the build folder (build/), TOBIKAGE_JOBS the binaries run at once
# (nproc). A failure prints the binary, the seed, the failed tests and where the log is.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
JOBS="${TOBIKAGE_JOBS:-$(nproc)}"
SEEDS="${TOBIKAGE_ISOLATION_SEEDS:-1 2 3}"
SLOW="scenarios bot soak objects app editor"

fast=0
names=()
for arg in "$@"; do
  case "$arg" in
    --fast) fast=1 ;;
    -h | --help)
      sed -n '2,13p' "$0"
      exit 0
      ;;
    *) names+=("$arg") ;;
  esac
done

if [ ${#names[@]} -eq 0 ]; then
  for exe in "$BUILD_DIR"/tests/*_tests; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe" _tests)
    if [ $fast = 1 ] && [[ " $SLOW " == *" $name "* ]]; then continue; fi
    names+=("$name")
  done
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "test-isolation: no test binaries in $BUILD_DIR/tests (build first)" >&2
  exit 2
fi

LOG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tobikage-isolation.XXXXXX")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One run: NAME MODE, where MODE is "repeat" or a shuffle seed. Prints one line; fails on a fault.
run_one() {
  local name=$1 mode=$2 exe="$BUILD_DIR/tests/${1}_tests" log args
  if [ "$mode" = repeat ]; then
    args=(--gtest_repeat=3)
    log="$LOG_DIR/$name.repeat.log"
  else
    args=(--gtest_shuffle "--gtest_random_seed=$mode" --gtest_repeat=2)
    log="$LOG_DIR/$name.seed$mode.log"
  fi
  local start=$SECONDS
  # Runs of one binary go on at the same time: each keeps the pictures it writes and reads back.
  export TOBIKAGE_SCREENSHOT_DIR="${log%.log}.screenshots"
  if [ ! -x "$exe" ]; then
    echo "FAIL $name: no binary $exe"
    return 1
  fi
  if "$exe" "${args[@]}" >"$log" 2>&1; then
    echo "ok   $name ${args[*]} ($((SECONDS - start)) s)"
  else
    echo "FAIL $name ${args[*]} ($((SECONDS - start)) s), log $log:"
    grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sed 's/ (.*)$//' | sort -u | sed 's/^/       /'
    return 1
  fi
}
export -f run_one
export BUILD_DIR LOG_DIR

start=$SECONDS
for name in "${names[@]}"; do
  echo "$name repeat"
  for seed in $SEEDS; do echo "$name $seed"; done
done | xargs -P "$JOBS" -L 1 bash -c 'run_one "$@"' _
status=$?
if [ $status = 0 ]; then
  echo "test-isolation: ${#names[@]} binaries passed repeated and shuffled (seeds $SEEDS) in $((SECONDS - start)) s"
  rm -rf "$LOG_DIR"
else
  echo "test-isolation: failures above; the logs are in $LOG_DIR" >&2
  exit 1
fi
