#!/bin/bash
# The installed form of velmoran-cli: links no Qt Widgets, runs without a display, keeps its exit
# statuses through a real process, its manual page reads without warnings and its bash
# completion offers commands, methods and options.
set -u
cli=$1
manual=$2
completion=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ldd "$cli" | grep -q 'libQt6Widgets'; then fail "velmoran-cli links Qt Widgets"; fi

# A 16 x 16 BMP of noise, 24 bits per pixel.
{
    printf 'BM\x36\x03\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
    printf '\x28\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00\x01\x00\x18\x00'
    printf '\x00\x00\x00\x00\x00\x03\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    head -c 768 /dev/urandom
} > "$work/noise.bmp"

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$cli" --version | grep -q '^velmoran-cli ' || fail "--version"

printf 'tea at five' | "$cli" hide "$work/noise.bmp" "$work/hidden.png" --naive > "$work/report" || fail "hide"
grep -q '^Message occupies .*% of an image\.$' "$work/report" || fail "hide prints the percentage line"
[ "$("$cli" find "$work/hidden.png")" = 'tea at five' ] || fail "find gives the hidden message"

"$cli" find "$work/missing.png" 2> "$work/err"; status=$?
[ $status -eq 3 ] || fail "find of a missing picture exits 3, not $status"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "one line on standard error"

"$cli" frobnicate 2> /dev/null; status=$?
[ $status -eq 2 ] || fail "an unknown command exits 2, not $status"

printf '[PasswordState]\r\nCommonPhrase=shared\r\n' > "$work/state.txt"
chmod 644 "$work/state.txt"
"$cli" password --state "$work/state.txt" 2>&1 > /dev/null | grep -q 'can be read by other users' ||
    fail "a state readable by others is warned about"

[ -z "$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 > /dev/null)" ] || fail "the manual page has warnings"

complete_line() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _velmoran_cli; echo "${COMPREPLY[*]}"' \
        completion "$completion" "$@"
}
[ "$(complete_line velmoran-cli hi)" = hide ] || fail "completion of a command"
[ "$(complete_line velmoran-cli decrypt --method t)" = twofish ] || fail "completion of a method"
[ "$(complete_line velmoran-cli planes --gr)" = "--green --grey" ] || fail "completion of an option"
[ "$(complete_line velmoran-cli find --pa)" = --partial-state ] || fail "completion of --partial-state"
touch "$work/my photo.png"
complete_count() {
    (cd "$work" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _velmoran_cli; echo "${#COMPREPLY[@]}:${COMPREPLY[0]}"' \
        completion "$completion" "$@")
}
[ "$(complete_count velmoran-cli find my)" = "1:my photo.png" ] || fail "a name with a blank completes as one word"

# On a terminal: progress on standard error while a picture is worked on, and a hidden message
# shown, not obeyed.
printf 'evil\e]0;owned\a\e[2J end' | "$cli" hide "$work/noise.bmp" "$work/evil.png" --naive > /dev/null || fail "hide evil"
script -qec "\"$cli\" find \"$work/evil.png\"" /dev/null > "$work/tty" < /dev/null
grep -qF 'evil\x1b]0;owned\x07\x1b[2J end' "$work/tty" || fail "find escapes control characters on a terminal"
! grep -q $'\e\\]0;owned' "$work/tty" || fail "find writes an escape sequence to a terminal"
[ "$("$cli" find "$work/evil.png" | od -An -c | tr -d ' \n')" = 'evil033]0;owned\a033[2Jend' ] || fail "find writes raw bytes to a pipe"
for command in "clear" "planes"; do
    script -qec "\"$cli\" $command \"$work/noise.bmp\" \"$work/$command.png\"" /dev/null > "$work/tty" < /dev/null
    grep -q "velmoran-cli: $command: reading $work/noise.bmp" "$work/tty" || fail "$command shows progress on a terminal"
done
script -qec "echo m | \"$cli\" hide \"$work/noise.bmp\" \"$work/progress.png\" --naive" /dev/null > "$work/tty" < /dev/null
grep -q "velmoran-cli: hide: reading" "$work/tty" || fail "hide shows progress on a terminal"
"$cli" clear "$work/noise.bmp" "$work/quiet.png" 2> "$work/err"
[ ! -s "$work/err" ] || fail "no progress when standard error is no terminal"

# "-" for pictures: through pipes from one command to the next.
[ "$(printf 'piped' | "$cli" hide "$work/noise.bmp" - --naive 2> /dev/null | "$cli" clear - - | "$cli" find - 2>&1)" = \
    "velmoran-cli: standard input: Image does not contain any message or a password is required." ] ||
    fail "pictures through pipes"

exit $((failures > 0))
