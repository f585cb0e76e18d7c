#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installed copy away (so neither the
# build folder nor the configured prefix can be where its data comes from) and runs it from
# another folder: the game plays headless and reports the installed data folder, the tools run,
# the desktop files pass their validators, and a missing or incomplete data folder is one message
# naming what is missing where.
#   installed_copy_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tobikage_install_XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
mv "$work/prefix" "$work/moved"
root="$work/moved"
data="$root/share/tobikage"
# The game is in bin/, or in games/ when the build is set up for the Debian package.
game=""
for g in "$root/bin/tobikage" "$root/games/tobikage"; do [ -x "$g" ] && game=$g; done
[ -n "$game" ] || fail "the game is not installed"
for f in bin/tobikage-save bin/tobikage-sections share/tobikage/Text/en.json \
         share/tobikage/Atlases/ui.png share/tobikage/Sounds/music_menu.wav share/tobikage/Icons/tobikage-64.png \
         share/applications/org.tobikage.Tobikage.desktop share/metainfo/org.tobikage.Tobikage.metainfo.xml \
         share/icons/hicolor/16x16/apps/org.tobikage.Tobikage.png share/icons/hicolor/256x256/apps/org.tobikage.Tobikage.png \
         share/icons/hicolor/512x512/apps/org.tobikage.Tobikage.png \
         share/man/man6/tobikage.6.gz share/man/man1/tobikage-save.1.gz share/man/man1/tobikage-sections.1.gz; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
ls "$data/LevelData"/*.bson >/dev/null 2>&1 || fail "no section documents installed"
[ -z "$(find "$root" -name '*.stamp')" ] || fail "build stamps installed"

mkdir -p "$work/elsewhere" "$work/save"
cd "$work/elsewhere"
unset TOBIKAGE_ASSETS_DIR TOBIKAGE_DATA_DIR
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --headless --frames 90 --data-dir "$work/save" --report report.json 2>game.log ||
  { cat game.log; fail "the installed game did not run"; }
python3 - "$data" <<'PY' || fail "report"
import json, os, sys
r = json.load(open("report.json"))
want = os.path.realpath(sys.argv[1])
assert [os.path.realpath(p) for p in r["dataFolders"]] == [want], r["dataFolders"]
assert r["frameCount"] == 90, r["frameCount"]
assert r["errors"] == 0, r["errors"]
assert r["panelStack"], "no panel shows"
PY
[ -f "$work/save/preferences.json" ] || fail "the installed game kept no preferences in its data folder"

# The tools: the save inspector reads the folder the game just wrote, the section checker the
# installed documents against the installed pool list.
"$root/bin/tobikage-save" dump --data-dir "$work/save" >dump.json || fail "tobikage-save dump"
python3 -c 'import json,sys; json.load(open("dump.json"))' || fail "tobikage-save dump is not JSON"
"$root/bin/tobikage-sections" check "$data/LevelData" >/dev/null 2>sections.log || { cat sections.log; fail "tobikage-sections check"; }
"$game" --version | grep -qx '[0-9]*\.[0-9]*\.[0-9]*' || fail "--version"

# Desktop files, by the freedesktop and AppStream validators.
desktop-file-validate "$root/share/applications/org.tobikage.Tobikage.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/org.tobikage.Tobikage.metainfo.xml" >appstream.log ||
  { cat appstream.log; fail "appstreamcli validate"; }

# Data out of reach: one message naming the entries and each place looked in, exit status 1.
expect_message() {  # expect_message LOGFILE TEXT...
  local log=$1; shift
  for t in "$@"; do grep -qF -- "$t" "$log" || { cat "$log"; fail "message lacks '$t'"; }; done
  [ "$(grep -c 'was not found' "$log")" -eq 1 ] || { cat "$log"; fail "not one message"; }
}
mv "$data" "$work/data-away"
if "$game" --headless --frames 5 --data-dir "$work/save" 2>missing.log; then fail "ran without its data"; fi
expect_message missing.log "Text/en.json" "$(dirname "$game")/assets" "$root/share/tobikage" "no such folder"
# An incomplete folder named by the environment: what it lacks, and no search elsewhere.
mkdir -p "$work/partial"
cp -r "$work/data-away/Text" "$work/data-away/Missions" "$work/data-away/Recycle" "$work/data-away/Atlases" "$work/partial/"
set +e
TOBIKAGE_ASSETS_DIR="$work/partial" "$game" --headless --frames 5 --data-dir "$work/save" 2>partial.log
status=$?
set -e
[ "$status" -eq 1 ] || fail "incomplete data: exit status $status"
expect_message partial.log "$work/partial (TOBIKAGE_ASSETS_DIR): lacks Sounds/, LevelData/"
# The same data named on the command line is used wherever it is.
"$game" --headless --frames 5 --data-dir "$work/save" --assets-dir "$work/data-away" --report moved.json 2>moved.log ||
  { cat moved.log; fail "--assets-dir"; }
grep -qF "$work/data-away" moved.json || fail "--assets-dir folder not used"
echo "installed copy: ok"
