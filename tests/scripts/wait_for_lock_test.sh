#!/usr/bin/env bash
# wait-for-lock.sh returns at once for a free or missing file, waits while another process holds
# the file locked and returns once it lets go, and gives up after its time naming the holder.
# Usage: wait_for_lock_test.sh <wait-for-lock.sh>
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

lock=$work/lock
: > "$lock"
mkfifo "$work/locked" "$work/release"
# Locks the file until a line is written to the fifo "release"; returns once the lock is held.
hold() {
  flock -x "$lock" -c "echo > '$work/locked'; read -r _ < '$work/release'" &
  holder=$!
  read -r _ < "$work/locked"
}
release() {
  echo > "$work/release"
  wait "$holder"
}

bash "$script" 5 "$work/missing" > "$work/out" 2>&1 || fail "a missing file is waited for"
bash "$script" 5 "$lock" > "$work/out" 2>&1 || fail "a free file is waited for"
[ -s "$work/out" ] && fail "a free file gives output: $(cat "$work/out")"

hold
bash "$script" 1 "$lock" 2> "$work/err"; status=$?
[ $status -eq 1 ] || fail "a file held past the time exits 1, not $status"
grep -q "$lock, held by process $holder (flock)" "$work/err" || fail "the holder is named: $(cat "$work/err")"
grep -q "still held after 1 s" "$work/err" || fail "giving up is said: $(cat "$work/err")"
release

hold
bash "$script" 60 "$lock" 2> /dev/null &
waiter=$!
sleep 1
kill -0 "$waiter" 2> /dev/null || fail "the waiter returned while the file was held"
release
wait "$waiter" || fail "the waiter failed after the file was let go"

[ $failures -eq 0 ] && echo "wait-for-lock ok"
exit $((failures > 0))
