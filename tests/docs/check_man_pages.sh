#!/usr/bin/env bash
# Checks the hand-written manual pages: each one formats with groff's man macros and
# every warning on (-ww), with no diagnostic at all. Formatting for a terminal, not just
# parsing (-z), is what reaches the escape and font warnings.
# Usage: check_man_pages.sh PAGE...
set -u
if ! command -v groff >/dev/null; then
  echo "groff is not installed (scripts/deps.sh installs groff-base)" >&2
  exit 1
fi
status=0
for page in "$@"; do
  for device in utf8 ascii; do
    diagnostics=$(LC_ALL=C.UTF-8 groff -ww -man -T"$device" "$page" 2>&1 >/dev/null)
    rc=$?
    if [ $rc -ne 0 ] || [ -n "$diagnostics" ]; then
      echo "$page (-T$device): exit $rc" >&2
      echo "$diagnostics" >&2
      status=1
    fi
  done
  # The page names itself in its NAME section as "name \- summary".
  if ! grep -q '^\.SH NAME$' "$page"; then
    echo "$page: no NAME section" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "manual pages: $# formatted without warnings"
exit $status
