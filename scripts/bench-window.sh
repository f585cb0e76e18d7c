#!/usr/bin/env bash
# The game in a window: frames per second, process CPU and peak resident size of `--bot --endless`,
# pinned to cores 0-1. Runs 600 and 1800 frames and takes the difference, so start-up is left out.
# Needs a display (DISPLAY=:N, e.g. an Xvfb at 1280x720 or more); the game's own environment
# (SDL_RENDER_DRIVER ...) passes through. Usage: DISPLAY=:52 bash scripts/bench-window.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build}/tobikage"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  rm -rf "$work/data"
  SDL_AUDIODRIVER=dummy taskset -c 0,1 /usr/bin/time -f "%e %U %S %M" -o "$work/time" \
    "$exe" --bot --endless --frames "$1" --data-dir "$work/data" >"$work/log" 2>&1
  cat "$work/time"
}
short=$(run 600)
long=$(run 1800)
grep -h -e "renderer:" -e "OpenGL here" "$work/log" || true
echo "$short $long" | awk '{wall = $5 - $1; cpu = ($6 + $7) - ($2 + $3);
  printf "%.1f fps, %.2f cores over frames 600-1800; peak resident %d MB\n", 1200 / wall, cpu / wall, $8 / 1024}'
