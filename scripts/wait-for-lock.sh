#!/usr/bin/env bash
# Waits until no process holds a lock on FILE, for at most SECONDS; exits 1 if it is still held
# then. apt and dpkg lock their files with fcntl, which takes no part in flock(1)'s locks, so
# the kernel's table of locks (/proc/locks, by device and inode) is asked instead. Needs no
# rights on FILE itself.
# Usage: wait-for-lock.sh SECONDS FILE
set -euo pipefail
seconds=$1
file=$2
[ -e "$file" ] || exit 0

# /proc/locks names a file as MAJOR:MINOR:INODE, the device numbers in hexadecimal.
device=$((16#$(stat -c %D "$file")))
major=$(((device >> 8) & 0xfff))
minor=$(((device & 0xff) | ((device >> 12) & 0xfff00)))
id=$(printf '%02x:%02x:%s' "$major" "$minor" "$(stat -c %i "$file")")

# The process holding the lock, or nothing while it is free. A waiting process is listed with
# "->" and holds nothing.
holder() {
  awk -v id="$id" '$2 != "->" && $6 == id { print $5; exit }' /proc/locks
}

pid=$(holder)
[ -n "$pid" ] || exit 0
name=$(cat "/proc/$pid/comm" 2>/dev/null || echo "?")
echo "Waiting for $file, held by process $pid ($name), at most $seconds s..." >&2
deadline=$((SECONDS + seconds))
while [ -n "$(holder)" ]; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "$file is still held after $seconds s; giving up" >&2
    exit 1
  fi
  sleep 1
done
