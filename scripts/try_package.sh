#!/usr/bin/env bash
# Tries the Debian package on a clean Debian 12 (debootstrap minbase in a chroot): install
# with apt, the command line, the manual page, the window under Xvfb, then purge and a check
# that nothing of the package is left. Needs root and the network; CI does not run it.
#
# Usage: sudo scripts/try_package.sh [DEB]
#   DEB                  the package (default: build/zoriva_*.deb, made by `cpack -G DEB` in build/)
#   ZORIVA_TRY_BASE=DIR  copy this untouched debootstrap of bookworm instead of making a new one
#   ZORIVA_TRY_OUT=DIR   where the screenshot and the logs go (default: build/try-package)
#   ZORIVA_TRY_KEEP=1    keep the chroot afterwards (it is printed)
# Exits non-zero with the failed check named when anything is wrong.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:-$(ls "$repo"/build/zoriva_*.deb 2>/dev/null | head -n1 || true)}
out=${ZORIVA_TRY_OUT:-$repo/build/try-package}
mirror=http://deb.debian.org/debian

fail() { echo "try_package: FAILED: $*" >&2; exit 1; }
step() { echo "try_package: $*"; }

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"
{ [ -n "$deb" ] && [ -f "$deb" ]; } || fail "no package: run (cd build && cpack -G DEB) or name one"
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
mkdir -p "$out"
root=$(mktemp -d /tmp/zoriva-deb12.XXXXXX)

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
  if [ "${ZORIVA_TRY_KEEP:-0}" = 1 ]; then
    echo "try_package: the chroot stays in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# --- A clean Debian 12 ---------------------------------------------------------------------
if [ -n "${ZORIVA_TRY_BASE:-}" ]; then
  step "copying the base system from $ZORIVA_TRY_BASE"
  cp -a "$ZORIVA_TRY_BASE/." "$root/"
else
  command -v debootstrap >/dev/null || apt-get install -y debootstrap >/dev/null
  step "debootstrap --variant=minbase bookworm into $root (a few minutes)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
    fail "debootstrap (see $out/debootstrap.log)"
fi
grep -q '^VERSION_ID="12"' "$root/etc/os-release" || fail "the base system is not Debian 12"
for m in proc sys dev/pts; do
  mkdir -p "$root/$m"
done
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
mount -t devpts devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service of an installed package starts inside the chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

cp "$deb" "$root/root/"
debname=$(basename "$deb")
printf 'First line of the sample\r\nSecond line\r\n\tA tabbed line\r\n' >"$root/root/sample.txt"
in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }
# Every path of the system but the kernel's, the scratch and apt's and dpkg's own books.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp -o -path ./run \
    -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt -o -path ./var/lib/dpkg \) -prune -o -print |
    sort) >"$1"
}

in_root apt-get update >"$out/apt-update.log" 2>&1 || fail "apt-get update in the chroot"
snapshot "$out/before.txt"

# --- Install on the bare system: apt must bring every library the programs need -----------
# Without recommendations, as the smallest installs do: what the package depends on must do.
step "apt-get install --no-install-recommends ./$debname"
in_root sh -c "cd /root && apt-get install -y --no-install-recommends ./$debname" >"$out/install.log" 2>&1 ||
  fail "apt-get install (see $out/install.log)"
in_root dpkg-query -W -f='${Status} ${Version}\n' zoriva | grep -q '^install ok installed' ||
  fail "dpkg does not list zoriva as installed"
in_root dpkg -L zoriva >"$out/dpkg-L.txt"
fonts=$(in_root dpkg-query -W -f='${Status}\n' fonts-liberation2 fonts-dejavu-core 2>/dev/null | grep -c 'ok installed' || true)
[ "$fonts" -gt 0 ] || fail "no Liberation or DejaVu font came with the package"
missing=$(in_root sh -c 'ldd /usr/lib/zoriva/zoriva /usr/lib/zoriva/zoriva-list' | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries apt did not bring: $missing"
step "dependencies complete: $(grep -c '^Setting up' "$out/install.log") packages set up, ldd finds every library"

version=$(in_root zoriva --version) || fail "zoriva --version exits non-zero"
[ -n "$version" ] || fail "zoriva --version prints nothing"
step "zoriva --version: $version"
in_root zoriva --help >"$out/help.txt" 2>&1 || fail "zoriva --help exits non-zero"
grep -qi 'usage' "$out/help.txt" || fail "zoriva --help shows no usage"
step "zoriva --help: $(wc -l <"$out/help.txt") lines"
in_root zoriva-list --crlf /root/sample.txt >"$out/list.txt" || fail "zoriva-list exits non-zero"
grep -q '^00001 First line of the sample$' "$out/list.txt" || fail "zoriva-list lists the sample wrongly"
for page in zoriva zoriva-list; do
  [ -s "$root/usr/share/man/man1/$page.1" ] || [ -s "$root/usr/share/man/man1/$page.1.gz" ] ||
    fail "no manual page $page(1)"
done

# --- The tools to look at it: manual page reader, X server, xdotool, xwd ------------------
step "installing man-db, xvfb, xauth, xdotool, x11-apps for the checks"
in_root apt-get install -y --no-install-recommends man-db xvfb xauth xdotool x11-apps >"$out/tools.log" 2>&1 ||
  fail "installing the checking tools (see $out/tools.log)"
manpath=$(in_root man -w zoriva) || fail "man -w zoriva finds no page"
in_root sh -c 'MANPAGER=cat COLUMNS=80 man zoriva' >"$out/man.txt" 2>/dev/null || fail "man zoriva fails"
grep -q 'zoriva' "$out/man.txt" || fail "man zoriva shows nothing of the program"
step "man -w zoriva: $manpath"
snapshot "$out/installed.txt"

# --- The window under Xvfb -----------------------------------------------------------------
step "zoriva /root/sample.txt under Xvfb"
cat >"$root/root/run_window.sh" <<'EOF'
#!/bin/bash
# Starts Xvfb and the viewer, waits for its window, takes a screenshot and ends both.
set -u
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
export DISPLAY=:7
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null
SDL_AUDIODRIVER=dummy ZORIVA_E2E_LAYOUT=/tmp/layout.txt zoriva /root/sample.txt >/tmp/zoriva.out 2>/tmp/zoriva.err &
app=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n1)
status=0
if [ -z "$wid" ]; then
  echo "no window within 20 s"; status=1
else
  echo "window $wid: $(xdotool getwindowname "$wid")"
  sleep 1
  # Browse, clicked where the program's layout report puts it (frame units times the scale).
  read -r _ fx _ < <(grep '^frame ' /tmp/layout.txt)
  read -r _ bx by bw bh < <(grep '^browse ' /tmp/layout.txt)
  eval "$(xdotool getwindowgeometry --shell "$wid" | grep '^WIDTH=')"
  s=$((WIDTH / fx))
  xdotool mousemove --window "$wid" $(((bx + bw / 2) * s)) $(((by + bh / 2) * s)) click 1
  sleep 2
  xwd -root -silent >/tmp/screen.xwd || { echo "no screenshot"; status=1; }
  # Esc asks to confirm, Enter confirms: the program ends by itself.
  xdotool windowactivate --sync "$wid" key Escape 2>/dev/null || xdotool key Escape
  sleep 1
  xdotool key Return
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
fi
if kill -0 "$app" 2>/dev/null; then
  echo "the viewer did not end on Esc, Enter"; status=1
  kill "$app"; wait "$app"
else
  wait "$app"; rc=$?
  echo "the viewer ended with code $rc"
  [ "$rc" -eq 0 ] || status=1
fi
kill "$xvfb"; wait "$xvfb" 2>/dev/null
cat /tmp/zoriva.err
exit $status
EOF
in_root bash /root/run_window.sh >"$out/window.log" 2>&1 || { cat "$out/window.log" >&2; fail "the window check"; }
sed 's/^/try_package:   /' "$out/window.log"
cp "$root/tmp/screen.xwd" "$out/screen.xwd"
if [ -x /usr/bin/convert ]; then
  /usr/bin/convert "xwd:$out/screen.xwd" "$out/screen.png" && step "screenshot: $out/screen.png"
fi
rm -f "$root/root/run_window.sh"
snapshot "$out/after-run.txt"
made=$(comm -13 "$out/installed.txt" "$out/after-run.txt" | grep -v '^\./root/\.Xauthority$' || true)
[ -z "$made" ] || step "files the run made (outside the package): $made"

# --- Purge: nothing of the package stays ----------------------------------------------------
step "apt-get remove --purge zoriva"
in_root apt-get remove --purge -y zoriva >"$out/purge.log" 2>&1 || fail "apt-get remove --purge (see $out/purge.log)"
# Purged, dpkg knows the package no more, or only as "not-installed" (never "config-files").
state=$(in_root dpkg-query -W -f='${Status}' zoriva 2>/dev/null || true)
[ -z "$state" ] || [[ "$state" == *not-installed ]] || fail "dpkg still lists zoriva: $state"
ls "$root"/var/lib/dpkg/info/zoriva.* >/dev/null 2>&1 && fail "dpkg keeps files of zoriva: $(ls "$root"/var/lib/dpkg/info/zoriva.*)"
left=()
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
    # A folder stays when another package owns it too or holds files in it.
    in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
    [ -n "$(ls -A "$root$path")" ] && continue
  fi
  [ -e "$root$path" ] || [ -L "$root$path" ] && left+=("$path")
done <"$out/dpkg-L.txt"
[ ${#left[@]} -eq 0 ] || fail "left after purge: ${left[*]}"
snapshot "$out/after-purge.txt"
# Compared with the system before the run, only the package's own paths may be gone, and
# nothing may have come.
came=$(comm -13 "$out/installed.txt" "$out/after-purge.txt" | grep -v '^\./root/\.Xauthority$' || true)
[ -z "$came" ] || fail "after the purge these were not there before the run: $came"
gone=$(comm -23 "$out/installed.txt" "$out/after-purge.txt" | sed 's/^\.//' | grep -vxF -f "$out/dpkg-L.txt" || true)
[ -z "$gone" ] || fail "the purge removed what was not the package's: $gone"
step "purged: none of the $(wc -l <"$out/dpkg-L.txt") paths of dpkg -L zoriva is left, nothing else changed"
step "all checks passed on $(cat "$root/etc/debian_version") ($(date -u +%F))"
