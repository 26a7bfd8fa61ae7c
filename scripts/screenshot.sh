#!/usr/bin/env bash
# Takes the README's screenshot of the main window on a virtual X display.
# Usage: scripts/screenshot.sh [output.png]   (default docs/main-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/main-window.png}
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAN_TESTS=OFF -DVELMORAN_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target velmoran
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/release/src/app/velmoran & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 1 100); do
    id=$(xwininfo -name Velmoran 2>/dev/null | sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p") && [ -n "$id" ] && break
    sleep 0.2
  done
  sleep 1
  import -window "$id" "$0"
' "$out"
echo "wrote $out"
