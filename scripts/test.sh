#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests with warnings fatal and the address
# and undefined-behaviour sanitizers on, and runs every test through ctest (offscreen, no
# display). The benchmarks are left to scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORAN_WERROR=ON -DVELMORAN_SANITIZE=ON -DVELMORAN_BENCHMARKS=OFF
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep process-lifetime caches that LeakSanitizer would report as leaks.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --timeout 600
