#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 and plays it there, as a player's machine
# would: a throwaway bookworm root made by debootstrap from Debian's mirror, the package put in
# with `apt install ./tobikage_VERSION_amd64.deb` (so apt must find every dependency it names),
# then, as an ordinary user in another folder:
#   - `tobikage` found on the user's PATH and started headless, using /usr/share/tobikage;
#   - `tobikage` in a window on an X server (Xvfb inside the root), its screenshot written;
#   - `tobikage-save check` and `tobikage-sections check /usr/share/tobikage/LevelData`;
#   - the manual pages (`man -w`), the menu entry (its Exec on PATH, its icon in hicolor) and the
#     AppStream file in place.
# It needs root (debootstrap and chroot) and the network to Debian's mirror, so it is not part
# of the test command; run it by hand after `bash scripts/package.sh`:
#
#   sudo bash scripts/check-deb-fresh.sh [DEB]          # default: build/tobikage_*_amd64.deb
#
# TOBIKAGE_DEB_MIRROR overrides the mirror (default http://deb.debian.org/debian);
# TOBIKAGE_DEB_TARBALL names a debootstrap tarball to reuse between runs (made on the first run,
# the root itself is fresh each time); TOBIKAGE_KEEP_ROOT=1 leaves the root for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $(id -u) -eq 0 ]] || { echo "check-deb-fresh: needs root (debootstrap, chroot): sudo bash $0" >&2; exit 2; }
deb=${1:-$(ls build/tobikage_*_amd64.deb 2>/dev/null | tail -n 1)}
[[ -f $deb ]] || { echo "check-deb-fresh: no package; build it with bash scripts/package.sh" >&2; exit 2; }
mirror=${TOBIKAGE_DEB_MIRROR:-http://deb.debian.org/debian}
command -v debootstrap >/dev/null || apt-get install -y debootstrap >/dev/null

root=$(mktemp -d "${TMPDIR:-/tmp}/tobikage-fresh-XXXXXX")
chmod 755 "$root"  # apt inside reads the package as its own user
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [[ ${TOBIKAGE_KEEP_ROOT:-0} == 1 ]]; then echo "check-deb-fresh: the root is kept in $root"
  else rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
fail() { echo "check-deb-fresh: FAIL: $*" >&2; exit 1; }
step() { echo "check-deb-fresh: $*"; }

step "debootstrap bookworm into $root from $mirror"
log="$root.debootstrap.log"
if [[ -n ${TOBIKAGE_DEB_TARBALL:-} ]]; then
  [[ -f $TOBIKAGE_DEB_TARBALL ]] ||
    debootstrap --variant=minbase --make-tarball="$TOBIKAGE_DEB_TARBALL" bookworm "$root.tar" "$mirror" >"$log" 2>&1 ||
    { tail -n 20 "$log"; fail "debootstrap could not fetch bookworm"; }
  rm -rf "$root.tar"
  debootstrap --variant=minbase --unpack-tarball="$(realpath "$TOBIKAGE_DEB_TARBALL")" bookworm "$root" "$mirror" >"$log" 2>&1 ||
    { tail -n 20 "$log"; fail "debootstrap failed"; }
else
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 || { tail -n 20 "$log"; fail "debootstrap failed"; }
fi
rm -f "$log"
for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$root/$m"
  mounted+=("$root/$m")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

step "apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >/dev/null
in_root apt-get install -y -q "./tmp/$(basename "$deb")" >"$root/tmp/apt.log" 2>&1 ||
  { tail -n 30 "$root/tmp/apt.log"; fail "apt could not install the package on a fresh Debian 12"; }
# What a player's desktop has besides: a manual reader and an X server for the window run.
in_root apt-get install -y -q --no-install-recommends man-db xvfb xauth >/dev/null 2>&1 ||
  fail "man-db and xvfb could not be installed to look at the game"
in_root useradd --create-home --shell /bin/bash player

# As the player, in a folder of their own, with the PATH a login shell gives.
as_player() { chroot "$root" su --login player --command "$1"; }

step "tobikage headless from another folder"
as_player 'mkdir -p ~/elsewhere && cd ~/elsewhere && command -v tobikage &&
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy tobikage --headless --frames 60 --report report.json 2>game.log' ||
  { cat "$root/home/player/elsewhere/game.log" 2>/dev/null; fail "tobikage did not start headless"; }
grep -q '"/usr/share/tobikage"' "$root/home/player/elsewhere/report.json" ||
  fail "the installed game did not use /usr/share/tobikage: $(head -c 400 "$root/home/player/elsewhere/report.json")"
[[ -d $root/home/player/.local/share/tobikage ]] || fail "the game kept no data folder in the player's home"

step "tobikage in a window on Xvfb"
as_player 'cd ~/elsewhere && SDL_AUDIODRIVER=dummy xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24" \
  tobikage --window 1280x720 --frames 120 --screenshot window.png --report window.json 2>window.log' ||
  { cat "$root/home/player/elsewhere/window.log" 2>/dev/null; fail "tobikage did not start in a window"; }
[[ -s $root/home/player/elsewhere/window.png ]] || fail "the windowed run wrote no screenshot"
grep -q 'video driver x11' "$root/home/player/elsewhere/window.log" ||
  fail "the windowed run did not open an X window: $(cat "$root/home/player/elsewhere/window.log")"

step "the tools"
as_player 'tobikage-save check' || fail "tobikage-save check failed on the player's save"
as_player 'tobikage-sections check /usr/share/tobikage/LevelData >/dev/null' || fail "tobikage-sections check failed"

step "manual pages, menu entry, icons, AppStream"
for page in tobikage tobikage-save tobikage-sections; do
  as_player "man -w $page >/dev/null" || fail "no manual page for $page"
done
desktop=$root/usr/share/applications/org.tobikage.Tobikage.desktop
[[ -f $desktop ]] || fail "no menu entry"
exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
as_player "command -v $exec_cmd >/dev/null" || fail "the menu entry's Exec ($exec_cmd) is not on a player's PATH"
icon=$(sed -n 's/^Icon=//p' "$desktop")
ls "$root"/usr/share/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 || fail "no hicolor icon $icon"
[[ -f $root/usr/share/metainfo/org.tobikage.Tobikage.metainfo.xml ]] || fail "no AppStream metainfo"

if [[ -n ${TOBIKAGE_FRESH_SHOT:-} ]]; then cp "$root/home/player/elsewhere/window.png" "$TOBIKAGE_FRESH_SHOT"; fi
step "ok: $(basename "$deb") installs and runs on a fresh Debian 12"
