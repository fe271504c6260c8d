#!/usr/bin/env bash
# The main dialog in a titled frame on a real screen (run inside xsession.sh): find its host
# window, click Browse, drag the title bar and check that the window moved, check a pixel of
# a screenshot, press Esc; the program must report the click and end with exit code 0.
# Usage: dialog_e2e.sh DEMO_EXECUTABLE
set -uo pipefail
demo=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zoriva-e2e.XXXXXX")
app=""
cleanup() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
fail() { echo "e2e: $*" >&2; echo "--- program output:" >&2; cat "$work/out" "$work/err" >&2; exit 1; }

SDL_AUDIODRIVER=dummy ZORIVA_DISPLAY= "$demo" >"$work/out" 2>"$work/err" &
app=$!

wid=""
for _ in $(seq 250); do
  wid=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1)
  [ -n "$wid" ] && break
  kill -0 "$app" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.02
done
[ -n "$wid" ] || fail "no window appeared within 5 s"
for _ in $(seq 100); do grep -q '^start ' "$work/out" && break; sleep 0.02; done
read -r _ bx by < <(grep '^browse ' "$work/out")
read -r _ tx ty < <(grep '^title ' "$work/out")

geometry() { xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
eval "$(geometry "$wid")"
x0=$X; y0=$Y; w=$WIDTH; h=$HEIGHT
echo "e2e: window $wid at $x0,$y0 size ${w}x$h; Browse at $bx,$by; title bar at $tx,$ty"
sleep 0.2  # Let the first frame and the window manager's placement settle.

# Browse: a click on a button must reach the program.
xdotool mousemove --window "$wid" "$bx" "$by" click 1
for _ in $(seq 100); do grep -q '^browse pressed' "$work/out" && break; sleep 0.02; done
grep -q '^browse pressed' "$work/out" || fail "the click on Browse did not reach the program"

# Drag the title bar by 120, 80 in small steps, as a hand would.
eval "$(geometry "$wid")"
x0=$X; y0=$Y
xdotool mousemove --window "$wid" "$tx" "$ty"
sleep 0.1
xdotool mousedown 1
sleep 0.1
for _ in 1 2 3 4 5 6; do
  xdotool mousemove_relative 20 13
  sleep 0.03
done
xdotool mousemove_relative 0 2
sleep 0.1
xdotool mouseup 1
sleep 0.3
eval "$(geometry "$wid")"
echo "e2e: after the drag the window is at $X,$Y"
[ "$X" -ne "$x0" ] || [ "$Y" -ne "$y0" ] || fail "dragging the title bar did not move the window"

# A pixel of the dialog's face, just inside the left border below the title bar, must be
# painted, not the black of a window never shown.
import -window "$wid" "$work/shot.png" 2>/dev/null || fail "no screenshot"
[ -z "${ZORIVA_E2E_SHOT:-}" ] || cp "$work/shot.png" "$ZORIVA_E2E_SHOT"
pixel=$(/usr/bin/convert "$work/shot.png" -format "%[hex:p{6,$((h / 2))}]" info: 2>/dev/null)
echo "e2e: pixel at 6,$((h / 2)) is $pixel"
case "$pixel" in
  000000*|"") fail "the window shows no pixels" ;;
esac
# The title bar, left of its text, shows the active colour (dark blue): the frame the host
# focused is the window system's active window.
title=$(/usr/bin/convert "$work/shot.png" -format "%[hex:p{$((tx / 2)),$ty}]" info: 2>/dev/null)
echo "e2e: title bar pixel at $((tx / 2)),$ty is $title"
[ "${title:0:6}" = "000080" ] || fail "the title bar does not show the active colour"

# Esc ends the dialog.
xdotool key Escape
for _ in $(seq 250); do kill -0 "$app" 2>/dev/null || break; sleep 0.02; done
wait "$app"
code=$?
app=""
cat "$work/out"
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
grep -q "^end .* cancelled 1$" "$work/out" || fail "Esc did not reach the dialog"
start=$(grep '^start ' "$work/out" | cut -d' ' -f2-)
end=$(grep '^end ' "$work/out" | cut -d' ' -f2,3)
[ "$start" != "$end" ] || fail "the window system did not follow the host window's move"
echo "e2e: passed"
