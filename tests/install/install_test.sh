#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under an unusual prefix, checks that exactly the
# expected files land there, and runs the desktop validators over them.
# Usage: install_test.sh <build dir> <app id> <version> <release date>
set -euo pipefail
build=$1
id=$2
version=$3
release_date=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/opt/velmoran-test

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(cat <<LIST | sort
bin/velmoran
bin/velmoran-cli
share/applications/$id.desktop
share/doc/velmoran/copyright
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/bash-completion/completions/velmoran-cli
share/man/man1/velmoran-cli.1.gz
share/man/man1/velmoran.1.gz
share/metainfo/$id.metainfo.xml
LIST
)
actual=$(cd "$root$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from the expected list:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
stray=$(cd "$root" && find . -type f | grep -v "^\.$prefix/" || true)
[ -z "$stray" ] || { echo "files outside the prefix: $stray" >&2; exit 1; }

share=$root$prefix/share
for size in 16 24 32 48 64 128 256; do
  info=$(file -b "$share/icons/hicolor/${size}x${size}/apps/$id.png")
  [[ $info == "PNG image data, $size x $size,"* ]] || { echo "icon $size: $info" >&2; exit 1; }
done

# Hints too: they name categories that the menu specification does not expect together.
validation=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) || { echo "$validation" >&2; exit 1; }
[ -z "$validation" ] || { echo "desktop entry: $validation" >&2; exit 1; }
grep -qx "Exec=velmoran %f" "$share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml"
for page in velmoran velmoran-cli; do
  warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "manual page $page warnings: $warnings" >&2; exit 1; }
  # Both pages carry the release's date and version, as the AppStream metadata does.
  title=$(zcat "$share/man/man1/$page.1.gz" | sed -n '/^\.TH /{p;q}')
  expected_title=".TH ${page^^} 1 \"$release_date\" \"Velmoran $version\" \"User Commands\""
  [ "$title" = "$expected_title" ] || { echo "manual page $page: $title, expected $expected_title" >&2; exit 1; }
done
echo "install ok"
