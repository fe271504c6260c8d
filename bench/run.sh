#!/usr/bin/env bash
# Every benchmark of the project in one run, from a clean clone: installs the measuring tools,
# builds its own RelWithDebInfo tree (build-bench/) and prints one report with all figures
# side by side, together with the machine and its load. It measures and asserts nothing: CI
# runs it quick on the tests' build only to print the figures and keep the script working.
#   bench/run.sh           the full run (256 MiB random file, more runs; 10-30 minutes by load)
#   bench/run.sh --quick   smaller file and fewer runs, to try the script (2-3 minutes)
#   bench/run.sh --build DIR   use the configured tree DIR (e.g. the tests' build/) as it is
#                              instead of build-bench/; CI does this with --quick
# The report goes to standard output and to build-bench/bench-report.md (or DIR/); the raw output of
# every tool stays in build-bench/bench-run/.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
raw="$build/bench-run"

quick=0
reuse=0
while [ $# -gt 0 ]; do
  arg="$1"
  shift
  case "$arg" in
    --quick) quick=1 ;;
    --build)
      [ $# -gt 0 ] && [ -f "$1/CMakeCache.txt" ] \
        || { echo "run.sh: --build needs a configured build folder" >&2; exit 2; }
      build="$(cd "$1" && pwd)"
      raw="$build/bench-run"
      reuse=1
      shift ;;
    -h|--help)
      sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
      exit 0 ;;
    *) echo "run.sh: unknown option '$arg' (--quick, --build DIR or nothing)" >&2; exit 2 ;;
  esac
done

if [ "$quick" -eq 1 ]; then
  mode="quick"
  dump_mib=16          # size of the random file for the hex dump tools
  fast_runs=3          # zoriva-list and xxd
  slow_runs=2          # od and hexdump, about 40 times slower than zoriva-list
  gbench_min_time=0.05 # seconds per Google Benchmark measurement
  screen_runs=3
  browse_small_mib=16  # real-screen Browse: the file of every run, and the large one
  browse_large_mib=64
  browse_runs=2
else
  mode="full"
  dump_mib=256
  fast_runs=5
  slow_runs=2
  gbench_min_time=0.5
  screen_runs=9
  browse_small_mib=100
  browse_large_mib=1024
  browse_runs=3
fi

log() { echo "run.sh: $*" >&2; }
loadavg() { cut -d' ' -f1-3 /proc/loadavg; }

# --- Tools and build -------------------------------------------------------------------
# The build's own packages plus the measuring tools; all Debian 12 packages.
"$root/scripts/deps.sh" hyperfine xxd bsdextrautils coreutils strace time
for tool in hyperfine xxd od hexdump strace /usr/bin/time Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing after installing" >&2; exit 1; }
done

load_start=$(loadavg)
date_start=$(date -u '+%Y-%m-%d %H:%M UTC')

log "building in $build"
# A tree given with --build keeps its own configuration (other settings would rebuild
# everything in it); it is only configured again, for targets added since.
if [ "$reuse" -eq 1 ]; then
  cmake "$build" >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
else
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >"$build.configure.log" 2>&1 \
    || { cat "$build.configure.log" >&2; exit 1; }
  mv "$build.configure.log" "$build/configure.log"
fi
cmake --build "$build" -j2 --target zoriva-list zoriva zoriva-screen-demo \
  bench_browse bench_listbox bench_main_window >"$build/build.log" 2>&1 \
  || { tail -n 40 "$build/build.log" >&2; exit 1; }

rm -rf "$raw"
mkdir -p "$raw"
work=$(mktemp -d "${TMPDIR:-/tmp}/zoriva-benchall.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- Helpers ---------------------------------------------------------------------------
# bm FILE NAME KEY: a number from a Google Benchmark JSON report (one key per line, as the
# library writes it), or empty when the benchmark or key is missing.
bm() {
  awk -v want="$2" -v key="\"$3\":" '
    $1 == "\"name\":" { gsub(/[",]/, "", $2); cur = $2 }
    cur == want && $1 == key { v = $2; gsub(/[",]/, "", v); print v; exit }' "$1"
}
# calc EXPRESSION [PRINTF-FORMAT]: floating point arithmetic; empty operands give "n/a".
calc() {
  awk "BEGIN { x = $1; printf \"${2:-%.1f}\", x }" 2>/dev/null || printf 'n/a'
}
# gbench BINARY OUT.json ARGS...: runs a Google Benchmark binary with a JSON report.
gbench() {
  local binary=$1 out=$2
  shift 2
  "$binary" --benchmark_out="$out" --benchmark_out_format=json "$@" >"${out%.json}.txt" 2>&1 \
    || log "$(basename "$binary") failed; see ${out%.json}.txt"
}
# hf_field CSV COMMAND-PREFIX COLUMN: a column of the hyperfine CSV row whose command starts
# so (2 mean, 3 standard deviation, 5 user and 6 system processor time; seconds).
hf_field() {
  awk -F, -v want="$2" -v col="$3" 'NR > 1 && index($1, want) == 1 { print $col; exit }' "$1"
}

# --- 1. zoriva-list against xxd, od and hexdump ----------------------------------------
log "1/5 hex dumps of a ${dump_mib} MiB random file"
load_dump=$(loadavg)
random_file="$work/random.bin"
head -c $((dump_mib << 20)) /dev/urandom >"$random_file"
zl="$build/tools/zoriva-list"
hyperfine --warmup 1 --runs "$fast_runs" -N --output=null --export-csv "$raw/dump_fast.csv" \
  "$zl --raw --hex $random_file" \
  "xxd $random_file" >"$raw/dump_fast.txt" 2>&1 || log "hyperfine failed; see $raw/dump_fast.txt"
hyperfine --warmup 1 --runs "$slow_runs" -N --output=null --export-csv "$raw/dump_slow.csv" \
  "od -A x -t x1z $random_file" \
  "hexdump -C $random_file" >"$raw/dump_slow.txt" 2>&1 || log "hyperfine failed; see $raw/dump_slow.txt"
# Output bytes per input byte of each tool, from its dump of the file's first 4 MiB.
sample_file="$work/sample.bin"
head -c $((4 << 20)) "$random_file" >"$sample_file"
out_ratio() { "$@" "$sample_file" | wc -c; }
zl_mean=$(hf_field "$raw/dump_fast.csv" "$zl" 2)
zl_cpu=$(calc "$(hf_field "$raw/dump_fast.csv" "$zl" 5) + $(hf_field "$raw/dump_fast.csv" "$zl" 6)" "%.6f")
# short_time SECONDS [REFERENCE]: whole milliseconds when the reference (by default the
# figure itself) is below ten seconds, else seconds to a tenth.
short_time() {
  awk "BEGIN { x = $1; r = ${2:-$1}; if (r < 10) printf \"%.0f ms\", x * 1000; else printf \"%.1f s\", x }"
}
dump_row() {
  local label=$1 csv=$2 prefix=$3
  local mean sd cpu bytes
  mean=$(hf_field "$csv" "$prefix" 2)
  sd=$(hf_field "$csv" "$prefix" 3)
  cpu=$(calc "$(hf_field "$csv" "$prefix" 5) + $(hf_field "$csv" "$prefix" 6)" "%.6f")
  bytes=$(out_ratio $prefix)
  printf '| `%s` | %s ± %s | %s | %s MB/s | %s | %s | %s |\n' "$label" "$(short_time "$mean")" \
    "$(short_time "$sd" "$mean")" "$(short_time "$cpu")" "$(calc "$((dump_mib << 20)) / $mean / 1e6" "%.1f")" \
    "$(calc "$bytes / $((4 << 20))" "%.2f")" "$(calc "$mean / $zl_mean" "%.1f")" "$(calc "$cpu / $zl_cpu" "%.1f")"
}
dump_table=$(
  echo "| Command | Mean wall time ± σ | CPU (user + sys) | Input rate | Output bytes per input byte | Wall ÷ zoriva-list | CPU ÷ zoriva-list |"
  echo "|---|---|---|---|---|---|---|"
  dump_row "zoriva-list --raw --hex" "$raw/dump_fast.csv" "$zl --raw --hex"
  dump_row "xxd" "$raw/dump_fast.csv" "xxd"
  dump_row "od -A x -t x1z" "$raw/dump_slow.csv" "od -A x -t x1z"
  dump_row "hexdump -C" "$raw/dump_slow.csv" "hexdump -C"
)
rm -f "$random_file" "$sample_file"

# --- 2. Browse of a 100 MiB file -------------------------------------------------------
log "2/5 Browse of a 100 MiB file into the list box"
load_browse=$(loadavg)
/usr/bin/time -v -o "$raw/browse_time.txt" \
  "$build/bench/bench_browse" --benchmark_filter='^BM_BrowseRecordHex100MiB' \
  --benchmark_out="$raw/browse.json" --benchmark_out_format=json \
  >"$raw/browse.txt" 2>&1 || log "bench_browse failed; see $raw/browse.txt"
gbench "$build/bench/bench_listbox" "$raw/insert.json" --benchmark_filter='^BM_ListBoxInsert/0/'
b=BM_BrowseRecordHex100MiB/iterations:3/manual_time
browse_wall=$(bm "$raw/browse.json" "$b" real_time)
browse_cpu=$(bm "$raw/browse.json" "$b" browse_cpu_ms)
browse_first=$(bm "$raw/browse.json" "$b" first_ms)
browse_entries=$(bm "$raw/browse.json" "$b" entries)
browse_idle=$(bm "$raw/browse.json" "$b" idle_rss_MiB)
browse_text=$(bm "$raw/browse.json" "$b" text_MiB)
browse_peak=$(bm "$raw/browse.json" "$b" peak_rss_MiB)
time_peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$raw/browse_time.txt")
ins=BM_ListBoxInsert/0/iterations:3
browse_table=$(
  echo "| Figure | Value |"
  echo "|---|---|"
  echo "| wall time from the Browse click to the full list (mean of 3 runs) | $(calc "$browse_wall" "%.0f") ms |"
  echo "| the first of the 3 runs (fresh pages, as on the screen, where each run is a fresh viewer) | $(calc "$browse_first" "%.0f") ms |"
  echo "| processor time of the same stretch (user + system, mean) | $(calc "$browse_cpu" "%.0f") ms |"
  echo "| entries | $(calc "$browse_entries / 1e6" "%.2f") M |"
  echo "| listing text (the list box's live text bytes) | $(calc "$browse_text" "%.1f") MiB |"
  echo "| resident memory before the click | $(calc "$browse_idle" "%.1f") MiB |"
  echo "| peak resident memory (\`/usr/bin/time -v\`; the bench's own counter) | $(calc "$time_peak_kb / 1024" "%.1f") MiB; $(calc "$browse_peak" "%.1f") MiB |"
  echo "| peak over the text | $(calc "$browse_peak / $browse_text" "%.3f") |"
  echo "| peak resident memory per entry, whole process; growth from before the click per entry | $(calc "$time_peak_kb * 1024 / $browse_entries" "%.1f") B; $(calc "($browse_peak - $browse_idle) * 1048576 / $browse_entries" "%.1f") B |"
  echo "| list box alone, 4.6 M entries of 74 B: resident growth per entry | $(calc "$(bm "$raw/insert.json" "$ins" "rss_B/entry")" "%.1f") B |"
  echo "| list box alone: store overhead per entry beyond the text | $(calc "$(bm "$raw/insert.json" "$ins" "overhead_B/entry")" "%.1f") B |"
  echo "| list box alone: LM_INSERTITEM rate, first (cold) / best iteration | $(calc "$(bm "$raw/insert.json" "$ins" "first_Mentries/s")") / $(calc "$(bm "$raw/insert.json" "$ins" "best_Mentries/s")") M entries/s |"
)

# --- 3. List box paint and keys, 1,000 against 10,000,000 entries ----------------------
log "3/5 list box paint and keys"
load_listbox=$(loadavg)
gbench "$build/bench/bench_listbox" "$raw/listbox.json" --benchmark_filter='BM_ListBoxPaint|BM_ListBoxKey' \
  --benchmark_min_time="$gbench_min_time"
lb_row() {
  local label=$1 name=$2 small big
  small=$(bm "$raw/listbox.json" "$name/1000" cpu_time)
  big=$(bm "$raw/listbox.json" "$name/10000000" cpu_time)
  printf '| %s | %s µs (%s µs wall) | %s µs (%s µs wall) | %s |\n' "$label" "$(calc "$small" "%.0f")" \
    "$(calc "$(bm "$raw/listbox.json" "$name/1000" real_time)" "%.0f")" "$(calc "$big" "%.0f")" \
    "$(calc "$(bm "$raw/listbox.json" "$name/10000000" real_time)" "%.0f")" "$(calc "$big / $small" "%.2f")"
}
listbox_table=$(
  echo "| Benchmark (CPU time) | 1,000 entries | 10,000,000 entries | 10 M ÷ 1,000 |"
  echo "|---|---|---|---|"
  lb_row "repaint" BM_ListBoxPaint
  lb_row "PageDown + repaint" BM_ListBoxKey/PageDown
  lb_row "End + repaint" BM_ListBoxKey/End
)
rows_painted=$(calc "$(bm "$raw/listbox.json" BM_ListBoxPaint/10000000 rows_painted)" "%.0f")

# --- 4. Full repaint of the main window ------------------------------------------------
log "4/5 main window repaint"
load_main=$(loadavg)
gbench "$build/bench/bench_main_window" "$raw/main_window.json" --benchmark_min_time="$gbench_min_time"
mw_row() {
  local label=$1 name=$2
  printf '| %s | %s µs | %s µs | %s | %s |\n' "$label" \
    "$(calc "$(bm "$raw/main_window.json" "$name" cpu_time)" "%.0f")" \
    "$(calc "$(bm "$raw/main_window.json" "$name" real_time)" "%.0f")" \
    "$(calc "$(bm "$raw/main_window.json" "$name" entries)" "%.0f")" \
    "$(calc "$(bm "$raw/main_window.json" "$name" rows_painted)" "%.0f")"
}
main_table=$(
  echo "| Main window ($(calc "$(bm "$raw/main_window.json" BM_MainWindowRepaint/0 frame_cx)" "%.0f") × $(calc "$(bm "$raw/main_window.json" BM_MainWindowRepaint/0 frame_cy)" "%.0f"), one present a repaint) | CPU | Wall | Entries | Rows painted |"
  echo "|---|---|---|---|---|"
  mw_row "start file named, list empty" BM_MainWindowRepaint/0
  mw_row "after Hex + Browse of 64 KiB" BM_MainWindowRepaint/1
  mw_row "resized by a pixel, list empty" BM_MainWindowResize/0
  mw_row "resized by a pixel, list filled" BM_MainWindowResize/1
  mw_row "list moved by 1 pixel (repainted whole)" BM_MainWindowMoveList/1
  mw_row "list moved by 2 pixels (its pixels kept)" BM_MainWindowMoveList/2
)

# --- 2b. Browse on the real screen ------------------------------------------------------
# The user's path: the key press to the filled list on the screen under Xvfb and openbox, a
# fresh viewer for every run (bench/screen_browse.sh), on random bytes in record mode and on
# a log-like text in text mode, all with Hex.
log "2b/5 Browse on the real screen (${browse_small_mib} and ${browse_large_mib} MiB)"
load_screen_browse=$(loadavg)
small_file="$work/browse-small.bin"
large_file="$work/browse-large.bin"
text_file="$work/browse-large.log"
head -c $((browse_small_mib << 20)) /dev/urandom >"$small_file"
head -c $((browse_large_mib << 20)) /dev/urandom >"$large_file"
# yes ends on the broken pipe once head has its bytes: that is not a failure here.
{ yes '2026-12-17 07:55:01.123 INFO  worker[4242]: GET /api/v1/items?page=17 served 200 in 12 ms' || true; } \
  | head -c $((browse_large_mib << 20)) >"$text_file"
sb() { "$root/tests/e2e/xsession.sh" "$root/bench/screen_browse.sh" "$build/shell/zoriva" "$@" 2>&1; }
sb "$small_file" "$browse_runs" record >"$raw/screen_browse_small.txt" || true
sb "$large_file" 1 record >"$raw/screen_browse_large.txt" || true
sb "$text_file" 1 text >"$raw/screen_browse_text.txt" || true
rm -f "$small_file" "$large_file" "$text_file"
sb_rows() {
  local label=$1 file=$2
  awk -v label="$label" '/^run / {
      match($0, /screen [0-9]+ ms/); t = substr($0, RSTART + 7, RLENGTH - 10)
      match($0, /user [0-9.]+ s, system [0-9.]+ s, [0-9]+ minor faults, [0-9]+ frames shown during it, [0-9]+ ms between slices/); c = substr($0, RSTART, RLENGTH)
      match($0, /peak RSS [0-9.]+ MiB = [0-9.]+ x the file/); m = substr($0, RSTART + 9, RLENGTH - 9)
      printf "| %s, run %s | %s ms | %s | %s |\n", label, $2, t, c, m; n++ }
    END { if (n == 0) printf "| %s | failed | | |\n", label }' "$file"
}
screen_browse_table=$(
  echo "| File (Hex on) | Key press → filled list on screen | Processor time, page faults, frames shown and time spent between slices during the Browse | Peak resident memory |"
  echo "|---|---|---|---|"
  sb_rows "${browse_small_mib} MiB random, record mode" "$raw/screen_browse_small.txt"
  sb_rows "${browse_large_mib} MiB random, record mode" "$raw/screen_browse_large.txt"
  sb_rows "${browse_large_mib} MiB log-like text, CR/LF mode" "$raw/screen_browse_text.txt"
)

# --- 5. Start to first frame and idle under Xvfb ---------------------------------------
log "5/5 start to first frame and idle under Xvfb"
load_screen=$(loadavg)
"$root/tests/e2e/xsession.sh" "$root/bench/screen_start.sh" "$build/tests/zoriva-screen-demo" "$screen_runs" \
  >"$raw/screen_demo.txt" 2>&1 || true
"$root/tests/e2e/xsession.sh" "$root/bench/screen_start.sh" "$build/shell/zoriva" "$screen_runs" \
  "$root/docs/sample.txt" >"$raw/screen_viewer.txt" 2>&1 || true
screen_row() {
  local label=$1 file=$2
  local runs stats idle
  runs=$(awk '/^run / {printf "%s%s", sep, ($3 == "first" ? $6 : "none"); sep=", "}' "$file")
  stats=$(awk '/first frame after/ {v[n++] = $6}
    END {
      if (n == 0) { print "no frame | no frame"; exit }
      for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      med = n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
      printf "%.0f ms | %.0f ms", med, v[0] }' "$file")
  idle=$(awk -v hz="$(getconf CLK_TCK)" '/^idle:/ {printf "%d ticks (%.1f %%)", $2, $2 * 100 / (10 * hz)}' "$file")
  printf '| %s | %s | %s | %s |\n' "$label" "$stats" "${runs:-none}" "${idle:-not measured}"
}
screen_table=$(
  echo "| Program | Median | Best | Runs (ms) | Idle CPU over 10 s |"
  echo "|---|---|---|---|---|"
  screen_row "demo (frame + main dialog)" "$raw/screen_demo.txt"
  screen_row "\`zoriva docs/sample.txt\`" "$raw/screen_viewer.txt"
)

load_end=$(loadavg)

# --- 6. The machine and the report -----------------------------------------------------
cpu_model=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
mem_total=$(awk '/^MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
compiler_version=$("${compiler:-c++}" --version | head -n1)

{
  echo "### Report: $mode run, $date_start"
  echo
  echo "Machine: $cpu_model, $(nproc) cores, $mem_total memory, Linux $(uname -r), $compiler_version;"
  echo "$(hyperfine --version), Google Benchmark $(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo '?')."
  echo "Load average (1, 5, 15 min): $load_start at the start, $load_end at the end"
  echo "(at each part: dumps $load_dump, Browse $load_browse, Browse on screen $load_screen_browse, list box $load_listbox, main window $load_main, screen $load_screen)."
  echo
  echo "#### 1. Hex dumps of one ${dump_mib} MiB random file (hyperfine, output to /dev/null, warm-up 1, $fast_runs runs for zoriva-list and xxd, $slow_runs for od and hexdump)"
  echo
  echo "$dump_table"
  echo
  echo "#### 2. Browse of a 100 MiB random file into the list box (bench_browse, whole program, headless)"
  echo
  echo "$browse_table"
  echo
  echo "#### 2b. Browse on the real screen (Xvfb + openbox, bench/screen_browse.sh, a fresh viewer a run)"
  echo
  echo "$screen_browse_table"
  echo
  echo "#### 3. List box with 1,000 and 10,000,000 entries (bench_listbox, 810 × 340, \"8.Courier\", $rows_painted rows in view)"
  echo
  echo "$listbox_table"
  echo
  echo "#### 4. Full repaint of the main window (bench_main_window: frame, main dialog, every control; headless)"
  echo
  echo "$main_table"
  echo
  echo "#### 5. Start to first frame under Xvfb (strace, execve to first shmat), $screen_runs runs each, and idle"
  echo
  echo "$screen_table"
} | tee "$build/bench-report.md"
