#!/usr/bin/env bash
# Builds velmoran_<version>_amd64.deb in Release with CPack, lists what it holds, checks that
# against the files a desktop install needs, and runs lintian over it.
# Usage: scripts/package.sh [output folder]   (default: build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
build=build/package
out=$(realpath -m "${1:-$build}")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAN_TESTS=OFF -DVELMORAN_BENCHMARKS=OFF \
  -DVELMORAN_DEBIAN_PACKAGE=ON >/dev/null
cmake --build "$build" -j 2
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$out/velmoran_${version}_amd64.deb
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }

id=io.github.velmoran.Velmoran
echo "== $deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\|Recommends\|Section\|Maintainer\):/&/p'
echo "== contents"
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort)
echo "$contents"
expected=$(sort <<LIST
/usr/bin/velmoran
/usr/bin/velmoran-cli
/usr/share/applications/$id.desktop
/usr/share/doc/velmoran/changelog.gz
/usr/share/doc/velmoran/copyright
/usr/share/icons/hicolor/128x128/apps/$id.png
/usr/share/icons/hicolor/16x16/apps/$id.png
/usr/share/icons/hicolor/24x24/apps/$id.png
/usr/share/icons/hicolor/256x256/apps/$id.png
/usr/share/icons/hicolor/32x32/apps/$id.png
/usr/share/icons/hicolor/48x48/apps/$id.png
/usr/share/icons/hicolor/64x64/apps/$id.png
/usr/share/icons/hicolor/scalable/apps/$id.svg
/usr/share/bash-completion/completions/velmoran-cli
/usr/share/man/man1/velmoran-cli.1.gz
/usr/share/man/man1/velmoran.1.gz
/usr/share/metainfo/$id.metainfo.xml
LIST
)
if [ "$contents" != "$expected" ]; then
  echo "the package holds other files than expected:" >&2
  diff <(echo "$expected") <(echo "$contents") >&2 || true
  exit 1
fi
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || { echo "no computed library dependencies" >&2; exit 1; }
echo "== lintian"
# Errors fail the build; warnings are printed and allowed.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package ok: $deb"
