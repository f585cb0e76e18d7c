#!/usr/bin/env bash
# The include check passes on src/, and on a small tree fails on an upward include (naming the
# file, the line and the rule) and on a folder that has no place in the order.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-includes.py"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 "$check" "$root/src" || fail "src/ has an upward include"

tree="$tmp/src"
mkdir -p "$tree/engine/core" "$tree/level" "$tree/game"
echo '#pragma once' > "$tree/engine/core/A.h"
printf '#pragma once\n#include "engine/core/A.h"\n' > "$tree/level/B.h"
printf '#include "level/B.h"\n#include <vector>\n#include "engine/core/A.h"\n' > "$tree/game/D.cpp"
python3 "$check" "$tree" || fail "downward and same-folder includes were refused"

printf '#include "level/B.h"\n\n#include "game/D.h"\n' > "$tree/level/C.cpp"
echo '#pragma once' > "$tree/game/D.h"
if out="$(python3 "$check" "$tree" 2>&1)"; then fail "an upward include passed"; fi
grep -qF "$tree/level/C.cpp:3: includes \"game/D.h\": level/ may not include game/" <<<"$out" \
  || fail "the message does not name the file, the line and the rule: $out"

rm "$tree/level/C.cpp"
mkdir -p "$tree/misc"
if out="$(python3 "$check" "$tree" 2>&1)"; then fail "a folder outside the order passed"; fi
grep -qF "folder 'misc' has no place in the folder order" <<<"$out" || fail "the unknown folder is not named: $out"
echo "check-includes: all cases hold"
