#!/usr/bin/env bash
# Prints the include graph between the window system's floors (core < paint < controls <
# frame < dialogs) and between the folders of the platform and the program, and exits non-zero
# on any include against those arrows (platform/README.md section 1); see check_floors.py.
set -euo pipefail
exec python3 "$(dirname "$0")/check_floors.py" "$@"
