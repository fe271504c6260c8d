#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb on a free display number and the openbox
# window manager, both ended (with anything they started) when the command ends or the
# script is interrupted. Usage: xsession.sh COMMAND [ARGS...]; the command's exit code is ours.
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "xsession: $tool is missing (scripts/deps.sh installs it)" >&2
    exit 2
  fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/zoriva-xsession.XXXXXX")
xvfb_pid=""
wm_pid=""
cmd_pid=""
cleanup() {
  # Each process is ended by its own id: the command, the window manager, then the server.
  for pid in $cmd_pid $wm_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
      kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
  done
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Xvfb picks a free display number and writes it to the descriptor given.
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 250); do
  [ -s "$workdir/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.02
done
if [ ! -s "$workdir/display" ]; then
  echo "xsession: Xvfb did not start" >&2
  cat "$workdir/xvfb.log" >&2
  exit 2
fi
export DISPLAY=":$(head -n1 "$workdir/display")"
unset WAYLAND_DISPLAY

# The window manager must run before the program maps a window, or that window keeps the
# manager's decorations.
HOME="$workdir" openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 250); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.02
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "xsession: openbox did not start" >&2
  cat "$workdir/openbox.log" >&2
  exit 2
fi

# The command runs in the background so that a signal to this script is handled at once
# (bash defers traps while a foreground command runs).
"$@" &
cmd_pid=$!
wait "$cmd_pid"
rc=$?
cmd_pid=""
exit "$rc"
