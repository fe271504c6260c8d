#!/usr/bin/env bash
# Prints the include graph between the window system's floors (core < paint < controls <
# frame < dialogs) and exits non-zero on any include that points up; see check_floors.py.
set -euo pipefail
exec python3 "$(dirname "$0")/check_floors.py" "$@"
