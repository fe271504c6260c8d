#!/usr/bin/env bash
# The X server goes away under a running program: it must end within seconds with exit
# code 1 and one line on standard error, not hang or spin at exit.
# Usage: display_lost_e2e.sh DEMO_EXECUTABLE (starts its own Xvfb; needs no window manager)
set -uo pipefail
demo=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zoriva-lost.XXXXXX")
xvfb_pid=""
app=""
cleanup() {
  for pid in $app $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null; sleep 0.2; kill -9 "$pid" 2>/dev/null; fi
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
fail() { echo "display-lost: $*" >&2; cat "$work/err" >&2 2>/dev/null; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 250); do [ -s "$work/display" ] && break; sleep 0.02; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

SDL_AUDIODRIVER=dummy ZORIVA_DISPLAY= "$demo" >/dev/null 2>"$work/err" &
app=$!
for _ in $(seq 250); do
  xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1 && break
  kill -0 "$app" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.02
done

kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
for _ in $(seq 250); do kill -0 "$app" 2>/dev/null || break; sleep 0.02; done
kill -0 "$app" 2>/dev/null && fail "the program still runs 5 s after its display went away"
wait "$app"
code=$?
app=""
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on standard error"
grep -q '^zoriva: the connection to the display was lost$' "$work/err" || fail "unexpected message"
echo "display-lost: passed"
