#!/usr/bin/env bash
# Checks the AppStream metainfo: appstreamcli finds no error or warning offline, the
# desktop entry it launches is the one installed, and every screenshot it names is one of
# the pictures in docs/ (the published addresses are placeholders over those files).
# Usage: check_metainfo.sh METAINFO DESKTOP_DIR DOCS_DIR
set -u
metainfo=$1 desktop_dir=$2 docs_dir=$3
if ! command -v appstreamcli >/dev/null; then
  echo "appstreamcli is not installed (scripts/deps.sh installs appstream)" >&2
  exit 1
fi
status=0
appstreamcli validate --no-net --explain "$metainfo" || status=1

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
if [ -z "$launchable" ] || [ ! -f "$desktop_dir/$launchable" ]; then
  echo "launchable '$launchable' is not a desktop entry in $desktop_dir" >&2
  status=1
fi
shots=$(sed -n 's:.*<image>.*/\([^/]*\.png\)</image>.*:\1:p' "$metainfo")
if [ -z "$shots" ]; then
  echo "no screenshots" >&2
  status=1
fi
for shot in $shots; do
  if [ ! -f "$docs_dir/$shot" ]; then
    echo "screenshot $shot is not in $docs_dir" >&2
    status=1
  fi
done
if [ "$(grep -c '<caption>' "$metainfo")" -ne "$(grep -c '<image>' "$metainfo")" ]; then
  echo "every screenshot needs a caption" >&2
  status=1
fi
exit $status
