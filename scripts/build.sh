#!/usr/bin/env bash
# Configures once and builds everything into build/ (Release with assertions kept).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/deps.sh"
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORIVA_WERROR=${ZORIVA_WERROR:-OFF} >/dev/null
fi
cmake --build build -j"$(nproc)"
