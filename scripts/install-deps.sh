#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmoran need, and on request
# those that only one other job needs, so that a first run fetches no more than its job must.
# Usage: install-deps.sh [--print] [GROUP...]
#   GROUP: bench (the benchmarks), clang (the second compiler and the fuzz targets), locales (the
#   suite under another language), package (scripts/package.sh), screenshot (scripts/screenshot.sh).
#   --print lists the packages of the groups asked for and installs nothing.
# Safe to run again: packages already present are skipped, and apt is not touched at all
# when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins libgl-dev
  libgtest-dev libgmock-dev
  nettle-dev libssl-dev libdeflate-dev libspng-dev libpng-dev zlib1g-dev
  xvfb xauth x11-utils fonts-dejavu-core
  librsvg2-bin desktop-file-utils appstream man-db file
)
declare -A groups=(
  [bench]=libbenchmark-dev
  # clang's runtimes for libFuzzer and the sanitizers, which it only recommends.
  [clang]="clang libclang-rt-14-dev"
  [locales]=locales-all
  # lintian alone brings in more than a hundred packages.
  [package]=lintian
  [screenshot]=imagemagick
)

print=false
for arg in "$@"; do
  if [ "$arg" = --print ]; then
    print=true
  elif [ -n "${groups[$arg]+set}" ]; then
    read -ra more <<<"${groups[$arg]}"
    packages+=("${more[@]}")
  else
    echo "install-deps.sh: unknown group \"$arg\" (known: ${!groups[*]})" >&2
    exit 2
  fi
done
if $print; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# A fresh machine often runs its automatic updates at first boot. apt waits for dpkg's locks
# when told to, but not for the lock of the package lists (apt-get update) nor for that of the
# download cache, which the daily update and download runs hold on their own: those are
# waited for here.
lock_wait_seconds=900
wait_for_lock=$(dirname "$0")/wait-for-lock.sh
echo "Installing: ${missing[*]}"
bash "$wait_for_lock" "$lock_wait_seconds" /var/lib/apt/lists/lock
"${sudo_cmd[@]}" apt-get update -qq
bash "$wait_for_lock" "$lock_wait_seconds" /var/cache/apt/archives/lock
# sudo resets the environment, so the setting goes through it as an argument.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait_seconds" \
  install -y -qq --no-install-recommends "${missing[@]}"
