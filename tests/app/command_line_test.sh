#!/usr/bin/env bash
# The program's command line as a user meets it: --version, --help and a wrong command line
# answer without opening a window, and the first two without a display. Usage: command_line_test.sh <velmoran binary>
set -euo pipefail
binary=$1
fail() { echo "$*" >&2; exit 1; }

version=$("$binary" --version)
[[ $version =~ ^Velmoran\ [0-9]+\.[0-9]+ ]] || fail "--version printed: $version"

help=$("$binary" --help)
[[ $help == *"[PICTURE]"* ]] || fail "--help does not name the picture argument: $help"
[[ $help == *"--version"* ]] || fail "--help does not list --version: $help"

# A terminal without any display (over ssh, in a script) gets the same answers.
for option in --version -v --help -h; do
  shown=$("$binary" "$option")
  headless=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$option" 2>&1) ||
    fail "$option without a display ended with status $?: $headless"
  [[ $headless == "$shown" ]] || fail "$option without a display printed: $headless"
done

# Read once: an unknown option is refused whatever follows it, and Qt's own options are taken.
if errors=$("$binary" --bogus --help 2>&1); then
  fail "an unknown option was accepted: $errors"
fi
[[ $errors == *"Unknown option 'bogus'"* ]] || fail "no reason given for an unknown option: $errors"
[[ $("$binary" -platform offscreen --version) == "$version" ]] || fail "-platform was not passed over"

if errors=$("$binary" one.png two.png 2>&1); then
  fail "two picture names were accepted"
fi
[[ $errors == *"only one picture"* ]] || fail "no reason given for two names: $errors"
echo "command line ok"
