#!/usr/bin/env bash
# Prints what install-deps.sh would install on a minimal Debian machine: one that holds the
# packages of priority required and important and what they depend on. apt works it out from
# this machine's package lists against a made-up record of installed packages, so nothing is
# installed or downloaded, and the packages of this machine take no part.
# Usage: first-run-cost.sh [GROUP...]   (the groups of install-deps.sh; none: the test command)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t wanted < <(bash scripts/install-deps.sh --print "$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/archives/partial"
: > "$work/status-empty"

# Every package as apt would install it, one record each.
apt-cache dumpavail > "$work/available"
# apt on its own: its record says what is installed, no lock is taken, no download is kept.
apt_on() {
  apt-get -o "Dir::State::status=$1" -o Dir::Cache::archives="$work/archives/" -o Debug::NoLocking=1 \
    --no-install-recommends "${@:2}"
}

# The minimal system: the required and important packages with everything they depend on.
mapfile -t base < <(awk 'BEGIN { RS = "" } /\nPriority: (required|important)\n/ {
  sub(/^Package: /, ""); sub(/\n.*/, ""); print }' "$work/available")
apt_on "$work/status-empty" install -s "${base[@]}" | sed -n 's/^Inst \([^ :]*\).*/\1/p' > "$work/base"
awk 'NR == FNR { base[$0] = 1; next }
  { name = $0; sub(/^Package: /, "", name); sub(/\n.*/, "", name) }
  name in base { sub(/\n/, "\nStatus: install ok installed\n"); print $0 "\n" }' \
  "$work/base" RS="" "$work/available" > "$work/status-minimal"
echo "A minimal system of $(wc -l < "$work/base") packages; for: ${wanted[*]}"
apt_on "$work/status-minimal" install --assume-no "${wanted[@]}" 2>&1 |
  grep -E '^[0-9]+ upgraded|^Need to get|^After this operation'
