#!/usr/bin/env bash
# Prints the X window id of Velmoran's main window, or nothing while it is not shown yet.
# Qt also gives its 1x1 client-leader window the program's title, so a window only counts when it
# is mapped and larger than that.
set -euo pipefail
xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Velmoran": .*/\1/p' |
  while read -r id; do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    width=$(sed -n 's/^ *Width: //p' <<<"$info")
    height=$(sed -n 's/^ *Height: //p' <<<"$info")
    if [ "$width" -gt 1 ] && [ "$height" -gt 1 ]; then
      echo "$id"
      break
    fi
  done
