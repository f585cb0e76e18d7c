#!/usr/bin/env bash
# Builds the Debian package (build/tobikage_VERSION_amd64.deb, or in $TOBIKAGE_BUILD_DIR) after the
# set-up and the build, and checks it: its files, its dependency line (every package it names is
# a real one), lintian without errors, and the packaged game started from an unpacked copy in
# another folder. Install it with `sudo apt install ./build/tobikage_VERSION_amd64.deb`.
# The build folder keeps the games/ setting for `cmake --install` too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Debian keeps games in /usr/games; the data folder is found from there as from bin/.
bash scripts/build.sh -DTOBIKAGE_INSTALL_GAMEDIR=games
BUILD_DIR="${TOBIKAGE_BUILD_DIR:-build}"
rm -f "$BUILD_DIR"/tobikage_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >cpack.log 2>&1) || { cat "$BUILD_DIR/cpack.log"; exit 1; }
deb=$(ls "$BUILD_DIR"/tobikage_*_amd64.deb)
echo "package: $deb"
fail() { echo "package: FAIL: $*" >&2; exit 1; }

dpkg-deb -c "$deb" >"$BUILD_DIR/package-files.txt"
for f in ./usr/games/tobikage ./usr/bin/tobikage-save ./usr/bin/tobikage-sections \
         ./usr/share/tobikage/Text/en.json ./usr/share/tobikage/Atlases/ui.png ./usr/share/tobikage/Sounds/music_menu.wav \
         ./usr/share/applications/org.tobikage.Tobikage.desktop ./usr/share/metainfo/org.tobikage.Tobikage.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/org.tobikage.Tobikage.png ./usr/share/man/man6/tobikage.6.gz \
         ./usr/share/doc/tobikage/copyright ./usr/share/doc/tobikage/changelog.gz; do
  grep -q " $f\$" "$BUILD_DIR/package-files.txt" || fail "$f is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libfontconfig1 fonts-dejavu-core; do
  grep -qE "(^|, )$need( |,|$)" <<<"$depends" || fail "the dependencies do not name $need"
done
# Every package named must be one Debian has (apt would refuse the package otherwise).
for name in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sort -u); do
  apt-cache show "$name" >/dev/null 2>&1 || dpkg-query -W "$name" >/dev/null 2>&1 || fail "no package $name"
done
lintian --fail-on error "$deb" || fail "lintian reports errors"

# The packaged game, unpacked elsewhere, finds its data from its own folder.
root=$(mktemp -d "${TMPDIR:-/tmp}/tobikage_deb_XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/fs"
mkdir -p "$root/run" "$root/save"
(cd "$root/run" && env -u TOBIKAGE_ASSETS_DIR SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
   "$root/fs/usr/games/tobikage" --headless --frames 30 --data-dir "$root/save" --report report.json 2>game.log) ||
  { cat "$root/run/game.log"; fail "the packaged game did not start"; }
grep -qF "$root/fs/usr/share/tobikage" "$root/run/report.json" || fail "the packaged game did not use its own data"
echo "package: ok"
