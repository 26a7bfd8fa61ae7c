#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; every figure is printed beside the reference
# it is compared with, measured in the same run. Pass a benchmark name to run just that one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh bench
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAN_TESTS=OFF -DVELMORAN_BENCHMARKS=ON
cmake --build build/bench
# nettle's AES would otherwise use AES-NI, no fair reference for a table-driven cipher.
export NETTLE_FAT_OVERRIDE=none
for b in build/bench/bench/*/*_bench; do
  if [ $# -eq 0 ] || [[ " $* " == *" $(basename "$b") "* ]]; then
    echo "== $(basename "$b")"; "$b"
  fi
done
