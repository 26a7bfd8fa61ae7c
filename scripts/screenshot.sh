#!/usr/bin/env bash
# Takes the README's screenshot of the main window on a virtual X display.
# Usage: scripts/screenshot.sh [output.png]   (default docs/main-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/main-window.png}
bash scripts/install-deps.sh screenshot
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAN_TESTS=OFF -DVELMORAN_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target velmoran
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/release/src/app/velmoran & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  id=
  for _ in $(seq 1 150); do
    id=$(bash scripts/main-window-id.sh)
    [ -n "$id" ] && break
    kill -0 $pid 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
    sleep 0.2
  done
  # import with an empty id would wait for a mouse click for ever.
  [ -n "$id" ] || { echo "no window after 30 seconds; no screenshot taken" >&2; exit 1; }
  sleep 1
  import -window "$id" "$0"
' "$out"
echo "wrote $out"
