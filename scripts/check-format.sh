#!/usr/bin/env bash
# Checks that every C++ file of the game, its tests, benchmarks and tools is as the project's
# .clang-format writes it; names each file that is not and exits 1. It changes nothing: to
# format, run `clang-format -i FILE` (or `git clang-format` for the lines of a change).
# Usage: scripts/check-format.sh [FILE...]   (default: every tracked C++ file below src/ tests/
# bench/ tools/ fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
fi
# One clang-format per 50 files; each file it would change is named in its
# "FILE:LINE:COLUMN: error:" lines.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 clang-format --style=file --dry-run --Werror 2>&1 >/dev/null |
  sed -nE 's/^([^: ][^:]*):[0-9]+:[0-9]+: error:.*/\1/p' | sort -u | grep -Fx -f <(printf '%s\n' "${files[@]}"))
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format writes them"
