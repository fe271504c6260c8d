#!/usr/bin/env bash
# Browse on the real screen, run inside tests/e2e/xsession.sh:
#   tests/e2e/xsession.sh bench/screen_browse.sh ZORIVA FILE [RUNS [MODE]]
# MODE is "record" (CR/LF off) or "text" (CR/LF on); Hex is always on. For every run a fresh
# viewer starts on FILE, Hex (and CR/LF) are switched on by their mnemonics, and Alt+B is sent
# through XTEST to the focused window. The viewer appends to ZORIVA_TRACE a line "present T"
# for every frame the SDL screen shows and "browse-done T" when Browse has put the last entry
# into the list (T in microseconds of the real-time clock); the figure is the time from just
# before the key press to the first frame presented after the Browse ended: the key press to
# the filled list on the screen. From /proc: the viewer's peak resident memory, its user and
# system processor time and its minor page faults over the Browse.
set -uo pipefail
app=$1
file=$2
runs=${3:-3}
mode=${4:-record}
work=$(mktemp -d "${TMPDIR:-/tmp}/zoriva-screen-browse.XXXXXX")
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A field of /proc/$1/stat; "$pid/task/$pid" names the window thread alone (the first thread).
stat_field() { awk -v f="$2" '{print $f}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
size=$(stat -c %s "$file")

for run in $(seq "$runs"); do
  : >"$work/trace"
  rm -f "$work/layout"
  ZORIVA_E2E_LAYOUT="$work/layout" ZORIVA_TRACE="$work/trace" SDL_AUDIODRIVER=dummy "$app" "$file" >/dev/null 2>&1 &
  pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
  if [ -z "$wid" ]; then echo "run $run: no window"; exit 1; fi
  timeout 5 xdotool windowactivate --sync "$wid" >/dev/null 2>&1
  xdotool windowfocus --sync "$wid" 2>/dev/null
  # Hex by a click on its box (Alt+H opens the Help menu), CR/LF by its mnemonic.
  for _ in $(seq 250); do [ -s "$work/layout" ] && break; sleep 0.02; done
  eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^WIDTH=')"
  scale=$((WIDTH / $(awk '$1 == "frame" {print $2}' "$work/layout")))
  read -r _ hx hy hw hh <<<"$(grep '^hex ' "$work/layout")"
  xdotool mousemove --window "$wid" $(((hx + hw / 2) * scale)) $(((hy + hh / 2) * scale)) click 1
  [ "$mode" = text ] && xdotool key alt+c
  sleep 0.5
  rss0=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  flt0=$(stat_field "$pid" 10); ut0=$(stat_field "$pid" 14); st0=$(stat_field "$pid" 15)
  wt0=$(($(stat_field "$pid/task/$pid" 14) + $(stat_field "$pid/task/$pid" 15)))
  # Nanoseconds the window thread waited for a processor while it could run (schedstat).
  rq0=$(awk '{print $2}' "/proc/$pid/task/$pid/schedstat")
  t0=$(date +%s%6N)
  xdotool key alt+b
  # Wait for the end of the Browse and the first frame after it (60 s at most). The shell
  # reads the time line as tail follows it (tail wakes on each write), so that the wait takes
  # next to no processor time from the viewer; a loop starting a process every few
  # milliseconds would. (awk would wait for a full buffer of the pipe.)
  done_at=""; shown_at=""
  while read -r mark at _; do
    [ -z "$done_at" ] && [ "$mark" = browse-done ] && done_at=$at
    if [ -n "$done_at" ] && [ "$mark" = present ] && [ "$at" -ge "$done_at" ]; then shown_at=$at; break; fi
  done < <(timeout 60 tail --pid="$pid" -n +1 -f "$work/trace")
  if [ -z "$shown_at" ]; then echo "run $run: no filled list within 60 s"; exit 1; fi
  flt1=$(stat_field "$pid" 10); ut1=$(stat_field "$pid" 14); st1=$(stat_field "$pid" 15)
  wt1=$(($(stat_field "$pid/task/$pid" 14) + $(stat_field "$pid/task/$pid" 15)))
  rq1=$(awk '{print $2}' "/proc/$pid/task/$pid/schedstat")
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  started_at=$(awk '$1 == "browse-start" {print $2; exit}' "$work/trace")
  # Time the window thread spent outside the slices (paint, input, the screen) once the
  # Browse went on from the message loop.
  between=$(awk -v b="$done_at" '$1 == "slice-end" {e = $2} $1 == "slice" && e > 0 && $2 <= b {t += $2 - e} END {printf "%.0f", t / 1000}' "$work/trace")
  frames=$(awk -v a="$t0" -v b="$done_at" '$1 == "present" && $2 >= a && $2 <= b {n++} END {print n + 0}' "$work/trace")
  awk -v run="$run" -v t0="$t0" -v d="$done_at" -v s="$shown_at" -v b0="${started_at:-0}" -v hwm="$hwm" -v rss0="$rss0" \
      -v size="$size" -v ut=$((ut1 - ut0)) -v st=$((st1 - st0)) -v hz="$hz" -v flt=$((flt1 - flt0)) -v wt=$((wt1 - wt0)) -v rq=$((rq1 - rq0)) -v mode="$mode" -v frames="$frames" -v between="$between" 'BEGIN {
    printf "run %d (%s + hex): key press to filled list on screen %.0f ms (Browse started after %.0f ms, ended after %.0f ms); ", run, mode, (s - t0) / 1000, (b0 - t0) / 1000, (d - t0) / 1000
    printf "user %.2f s, system %.2f s (window thread %.2f s, and %.0f ms ready but waiting for a processor), %d minor faults, %d frames shown during it, %d ms between slices; ", ut / hz, st / hz, wt / hz, rq / 1e6, flt, frames, between
    printf "peak RSS %.1f MiB = %.2f x the file (%.1f MiB before Browse)\n", hwm / 1024, hwm * 1024 / size, rss0 / 1024
  }'
  # SCREEN_BROWSE_TRACE=PREFIX keeps each run's time line as PREFIX.N for a closer look.
  [ -n "${SCREEN_BROWSE_TRACE:-}" ] && cp "$work/trace" "$SCREEN_BROWSE_TRACE.$run"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
done
