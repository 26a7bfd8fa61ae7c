#!/usr/bin/env bash
# Starts the real program on a virtual X display and checks that its window opens at its
# designed client size. Usage: window_smoke_test.sh <velmoran binary> <main-window-id.sh>
set -euo pipefail
# A real X window, whatever platform the other tests run on.
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 1 150); do
    id=$(bash "$1")
    if [ -n "$id" ]; then
      info=$(xwininfo -id "$id")
      width=$(sed -n "s/^ *Width: //p" <<<"$info")
      height=$(sed -n "s/^ *Height: //p" <<<"$info")
      echo "window: ${width}x${height}"
      [ "$width" = 600 ] && [ "$height" = 514 ] && exit 0
      echo "expected 600x514" >&2; exit 1
    fi
    kill -0 $pid 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
    sleep 0.2
  done
  echo "no window after 30 seconds" >&2; exit 1
' "$1" "$2"
