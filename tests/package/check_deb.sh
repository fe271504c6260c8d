#!/usr/bin/env bash
# Builds the Debian package from the build folder with CPack into a scratch folder and
# checks it without installing it (no root needed): every installed file in its place under
# /usr, the links into the program folder, and dependencies found by dpkg-shlibdeps.
# Usage: check_deb.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! (cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1); then
  cat "$work/cpack.log" >&2
  exit 1
fi
deb=$(ls "$work"/zoriva_*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  echo "no package was made" >&2
  exit 1
fi
status=0
contents=$(dpkg-deb -c "$deb")
for path in ./usr/lib/zoriva/zoriva ./usr/lib/zoriva/zoriva-list ./usr/lib/zoriva/ZORIVA.HLP \
            ./usr/lib/zoriva/MIRDO.ICO ./usr/share/applications/zoriva.desktop \
            ./usr/share/icons/hicolor/64x64/apps/zoriva.png ./usr/share/man/man1/zoriva.1 \
            ./usr/share/man/man1/zoriva-list.1 ./usr/share/metainfo/org.zoriva.Zoriva.metainfo.xml \
            "./usr/bin/zoriva -> ../lib/zoriva/zoriva" "./usr/bin/zoriva-list -> ../lib/zoriva/zoriva-list"; do
  if ! grep -qF " $path" <<<"$contents"; then
    echo "missing from the package: $path" >&2
    status=1
  fi
done
# Nothing outside /usr, and nothing of the build (tests, benchmarks, libraries) inside it.
if grep -vE ' \./usr/|\./$' <<<"$contents" | grep -q .; then
  echo "files outside /usr:" >&2
  grep -vE ' \./usr/|\./$' <<<"$contents" >&2
  status=1
fi
if grep -E 'test_|bench|\.a$|\.h$' <<<"$contents"; then
  echo "build files in the package" >&2
  status=1
fi
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for library in libc6 libstdc++6 libsdl2-2.0-0 libx11-6 libfreetype6 libfontconfig1 libpng16-16; do
  if ! grep -qxF "$library" <<<"$names"; then
    echo "Depends lacks $library: $depends" >&2
    status=1
  fi
done
# The viewer draws no readable text without one of the fonts it asks Fontconfig for.
if ! grep -qE '(^|, )fonts-liberation2 \| fonts-dejavu-core(,|$)' <<<"$depends"; then
  echo "Depends lacks the fonts (fonts-liberation2 | fonts-dejavu-core): $depends" >&2
  status=1
fi
[ "$(dpkg-deb -f "$deb" Package)" = zoriva ] || { echo "wrong package name" >&2; status=1; }
[ $status -eq 0 ] && echo "package $(basename "$deb"): contents and dependencies as expected"
exit $status
