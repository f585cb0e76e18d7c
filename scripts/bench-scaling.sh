#!/usr/bin/env bash
# The benchmark's scaling table: the same endless bot run (seed 1) with every pool bin's start
# count ×1, ×2, ×4 and ×8. Instructions per frame and per fixed step come from callgrind (one
# game minute each, repeatable to the instruction); CPU time per frame from the bench itself
# (MINUTES game minutes, default 5). Prints a Markdown table. Needs valgrind.
#   bash scripts/bench-scaling.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
EXE="$BUILD_DIR/tobikage"
MINUTES="${1:-5}"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
scales=(1 2 4 8)
for s in "${scales[@]}"; do
  valgrind --tool=callgrind --callgrind-out-file="$OUT/cg$s" "$EXE" --headless --bench --minutes 1 --seed 1 \
    --pool-scale "$s" --data-dir "$OUT/cgdata$s" >"$OUT/cg$s.json" 2>/dev/null &
  "$EXE" --headless --bench --minutes "$MINUTES" --seed 1 --pool-scale "$s" --data-dir "$OUT/data$s" \
    >"$OUT/bench$s.json" 2>/dev/null &
done
wait
# Inclusive instructions of a function over the whole run.
inclusive() { callgrind_annotate --inclusive=yes "$1" 2>/dev/null | grep -F "$2" | grep -v '=>' | head -1 | awk '{gsub(",", "", $1); print $1}'; }
echo "| pool start counts | instructions / frame | instructions / fixed step | of which Box2D | frame CPU ms (mean) | fixed step CPU ms (median) | Box2D bodies at the end |"
echo "|---|---|---|---|---|---|---|"
for s in "${scales[@]}"; do
  frames=$(python3 -c "import json;print(json.load(open('$OUT/cg$s.json'))['frames'])")
  steps=$(python3 -c "import json;print(json.load(open('$OUT/cg$s.json'))['fixedSteps'])")
  frame=$(inclusive "$OUT/cg$s" "engine::World::Frame(float, bool)")
  fixed=$(inclusive "$OUT/cg$s" "engine::World::FixedStep()")
  box2d=$(inclusive "$OUT/cg$s" "b2World::Step(float, int, int)")
  python3 - "$s" "$frames" "$steps" "$frame" "$fixed" "$box2d" "$OUT/bench$s.json" <<'PY'
import json, sys
s, frames, steps, frame, fixed, box2d, bench = sys.argv[1:]
b = json.load(open(bench))
k = lambda n: f"{int(n) / 1000:.0f}k"
print(f"| ×{s} | {k(int(frame) / int(frames))} | {k(int(fixed) / int(steps))} | {k(int(box2d) / int(steps))} "
      f"| {b['frameCpuMs']['mean']:.4f} | {b['fixedStepCpuMs']['median']:.4f} | {b['box2dBodies']} |")
PY
done
