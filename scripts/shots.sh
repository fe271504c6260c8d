#!/usr/bin/env bash
# Makes the screenshots in docs/ with the viewer's own headless renderer:
# builds zoriva-shots (ccache, two jobs) and runs it on docs/sample.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORIVA_WERROR=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" -j2 --target zoriva-shots
"$build/tools/zoriva-shots" "$root/docs"
