#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one.
#   scripts/fuzz.sh [SECONDS]   each target for SECONDS (default 20) on fuzz/corpus/<target>
# New inputs go to build-fuzz/corpus/<target>; the committed seeds stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh clang libclang-rt-14-dev
seconds="${1:-20}"
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORIVA_FUZZ=ON >/dev/null
fi
targets=(listing layout dos_path png draw ico help_library msgbox_text find_pattern goto_number)
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "fuzz: $t for ${seconds}s" >&2
  rc=0
  "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"build-fuzz/fuzz_$t.log" 2>&1 || rc=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' "build-fuzz/fuzz_$t.log" >&2 || true
  if [ "$rc" -ne 0 ]; then
    tail -40 "build-fuzz/fuzz_$t.log" >&2
    echo "fuzz: $t found a fault (crash input in the working directory)" >&2
    exit 1
  fi
done
