#!/usr/bin/env bash
# Start-up and idle cost of the SDL screen, run inside tests/e2e/xsession.sh:
#   tests/e2e/xsession.sh bench/screen_start.sh build/tests/zoriva-screen-demo [RUNS [ARGS...]]
# ARGS are handed to the program (the viewer's start file, say: build/shell/zoriva 5 FILE).
# Start-up: milliseconds from the program's execve to its first frame (SDL maps the shared
# memory of a window surface when the first pixels are presented), from an strace log, so
# the probe costs the program nothing but strace's own overhead. Idle: processor time the
# program used over 10 s with nothing to do. Needs strace.
set -uo pipefail
demo=$1
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d "${TMPDIR:-/tmp}/zoriva-bench.XXXXXX")
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$work"' EXIT

for i in $(seq "$runs"); do
  # The demo runs until it is stopped; two seconds are plenty for its first frame.
  SDL_AUDIODRIVER=dummy timeout -s INT 2 strace -f -ttt -e trace=execve,shmat -o "$work/trace" "$demo" "$@" \
      >/dev/null 2>&1
  awk '/execve/ && !t0 {t0=$2} /shmat/ && !t1 {t1=$2}
       END {if (t1) printf "run %d: first frame after %.0f ms\n", n, (t1-t0)*1000; else printf "run %d: no frame\n", n}' \
      n="$i" "$work/trace"
done

SDL_AUDIODRIVER=dummy "$demo" "$@" >/dev/null 2>&1 &
app=$!
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(ticks "$app")
sleep 10
after=$(ticks "$app")
echo "idle: $((after - before)) clock ticks of processor time in 10 s ($(getconf CLK_TCK) a second)"
