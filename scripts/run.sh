#!/usr/bin/env bash
# Installs what is missing, builds Velmoran (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAN_TESTS=OFF -DVELMORAN_BENCHMARKS=OFF
cmake --build build/release --target velmoran
exec build/release/src/app/velmoran "$@"
