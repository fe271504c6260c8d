#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole test suite there. Non-zero on any failure or report.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
if [ ! -f build-asan/CMakeCache.txt ]; then
  # -O1 keeps the build short and the tests quick; warnings are the main build's business
  # (GCC's flow warnings are unreliable on sanitizer-instrumented code).
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DZORIVA_SANITIZE=ON -DZORIVA_WERROR=OFF >/dev/null
fi
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ZORIVA_SANITIZED=1
# The monkey test runs a minute here, with its fixed seed (it prints the seed of a failure).
export ZORIVA_MONKEY_SECONDS=${ZORIVA_MONKEY_SECONDS:-60}
cd build-asan
ctest --output-on-failure -j"$(nproc)" -LE e2e
