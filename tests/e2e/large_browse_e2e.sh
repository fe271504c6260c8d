#!/usr/bin/env bash
# A large file on the real screen (run inside xsession.sh): Browse with Hex of a 256 MiB random
# file goes on in slices while the window keeps painting, fills the list with every line
# (Ctrl+End shows the last one) within the memory bound; a second Browse is cancelled by Esc
# and the box says how much the list holds. Keys go through XTEST to the focused window.
# Usage: large_browse_e2e.sh VIEWER WORK_DIR
set -uo pipefail
viewer=$1
work=$2
app=""
cleanup() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
fail() {
  echo "e2e: FAILED: $*" >&2
  cat "$work/err" >&2 2>/dev/null
  exit 1
}
step() { echo "e2e: $*"; }

rm -rf "$work"
mkdir -p "$work/shots"
file="$work/big.bin"
# Large enough that a machine several times quicker than ours still needs slices.
size=$((256 << 20))
head -c "$size" /dev/urandom >"$file" || fail "no large file"
: >"$work/trace"
SDL_AUDIODRIVER=dummy ZORIVA_DISPLAY= ZORIVA_E2E_LAYOUT="$work/layout.txt" ZORIVA_TRACE="$work/trace" \
  "$viewer" "$file" >"$work/out" 2>"$work/err" &
app=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "the main window did not appear within 10 s"
for _ in $(seq 100); do [ -s "$work/layout.txt" ] && break; sleep 0.05; done
[ -s "$work/layout.txt" ] || fail "the program wrote no layout report"
eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^WIDTH=')"
scale=$((WIDTH / $(awk '$1 == "frame" {print $2}' "$work/layout.txt")))
click() {
  local rx ry rw rh
  read -r _ rx ry rw rh <<<"$(grep "^$1 " "$work/layout.txt")"
  xdotool mousemove --window "$wid" $(((rx + rw / 2) * scale)) $(((ry + rh / 2) * scale)) click 1
}
key() { xdotool windowfocus --sync "$wid" 2>/dev/null; xdotool key "$@"; }
shot() { import -window "$wid" "$work/shots/$1.png" 2>/dev/null || fail "no screenshot $1"; }
mark() { awk -v e="$1" '$1 == e {n++} END {print n + 0}' "$work/trace"; }
wait_mark() {
  for _ in $(seq "$2"); do [ "$(mark "$1")" -ge "${3:-1}" ] && return 0; sleep 0.05; done
  return 1
}
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended during: $*"; }

sleep 0.3
timeout 5 xdotool windowactivate --sync "$wid" 2>/dev/null
click hex
sleep 0.3

# Browse: the first part runs inside the command, the rest in slices from the message loop,
# with frames shown between them; the progress stands on the information line meanwhile.
before=$(awk '$1 == "present" {n++} END {print n + 0}' "$work/trace")
key alt+b
wait_mark slice 200 || fail "the Browse did not go on in slices"
shot 01-browsing
wait_mark browse-done 1200 || fail "the Browse did not end within 60 s"
alive "the Browse"
frames=$(awk -v b="$(awk '$1 == "browse-done" {print $2; exit}' "$work/trace")" \
  '$1 == "present" && $2 <= b {n++} END {print n + 0}' "$work/trace")
[ "$frames" -gt "$((before + 1))" ] || fail "no frame was shown while the Browse ran"
step "Browse of $((size >> 20)) MiB went on in $(mark slice) slices with $((frames - before)) frames shown meanwhile"
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")
[ "$((hwm * 1024))" -lt "$((size * 16 / 10))" ] || fail "peak memory $hwm KiB is over 1.6 times the file"
step "peak memory $((hwm / 1024)) MiB for a $((size >> 20)) MiB file"

# The whole file is listed: Ctrl+End shows the last line, whose number a screenshot keeps.
click list
key ctrl+End
sleep 0.5
shot 02-last-line
alive "Ctrl+End"

# A second Browse cancelled by Esc: the box says how many entries the list holds.
: >"$work/trace"
click browse
wait_mark slice 200 || fail "the second Browse did not go on in slices"
key Escape
box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name "Listing incomplete" 2>/dev/null | head -n1)
  [ -n "$box" ] && break
  sleep 0.05
done
[ -n "$box" ] || fail "Esc during the Browse showed no box"
import -window "$box" "$work/shots/03-cancelled.png" 2>/dev/null
step "Esc cancelled the second Browse and the box says so"
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
for _ in $(seq 100); do
  [ -z "$(xdotool search --onlyvisible --name "Listing incomplete" 2>/dev/null)" ] && break
  sleep 0.05
done
alive "closing the box"

# Esc then Enter ends the program.
key Escape
sleep 0.5
key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "Esc and Enter did not end the program"
wait "$app"
code=$?
app=""
[ "$code" -eq 0 ] || fail "the program ended with code $code"
rm -f "$file"
step "passed"
