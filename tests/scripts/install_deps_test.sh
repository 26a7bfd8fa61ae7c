#!/usr/bin/env bash
# What install-deps.sh would install for each job (--print installs nothing): the test command
# gets none of the packages that only the benchmarks, the package check, the screenshot, the
# second compiler (with the fuzz targets' runtime) or the German run need, and each of those
# jobs gets its own.
# Usage: install_deps_test.sh <install-deps.sh>
set -u
script=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# arguments | packages that must be listed | packages that must not be
cases=(
  "|cmake qt6-base-dev libgtest-dev nettle-dev|lintian imagemagick libbenchmark-dev clang libclang-rt-14-dev locales-all"
  "bench|cmake libbenchmark-dev|lintian imagemagick clang"
  "package|cmake lintian|imagemagick libbenchmark-dev"
  "screenshot|cmake imagemagick|lintian"
  "clang bench locales|cmake clang libclang-rt-14-dev libbenchmark-dev locales-all|lintian imagemagick"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args listed absent <<<"$case"
  # shellcheck disable=SC2086 # the groups are words
  if ! out=$(bash "$script" --print $args 2>&1); then
    fail "install-deps.sh --print $args failed: $out"
    continue
  fi
  for p in $listed; do grep -qx "$p" <<<"$out" || fail "\"$args\" does not install $p"; done
  for p in $absent; do grep -qx "$p" <<<"$out" && fail "\"$args\" installs $p"; done
done

out=$(bash "$script" --print lintian 2>&1); status=$?
[ $status -eq 2 ] || fail "an unknown group exits 2, not $status"
grep -q 'unknown group "lintian"' <<<"$out" || fail "an unknown group is named: $out"

[ $failures -eq 0 ] && echo "install-deps ok"
exit $((failures > 0))
