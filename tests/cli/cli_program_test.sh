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

printf 'tea at five' | "$cli" hide "$work/noise.bmp" "$work/hidden.png" --naive 2> "$work/report" > "$work/out" ||
    fail "hide"
grep -q '^Message occupies .*% of an image\.$' "$work/report" || fail "hide reports the percentage on standard error"
[ -s "$work/out" ] && fail "hide writes nothing on standard output"
[ "$("$cli" find "$work/hidden.png")" = 'tea at five' ] || fail "find gives the hidden message"
grep -q '^Standard analysis .*: \(hard to tell\|likely noticed\)' "$work/report" ||
    fail "hide reports the estimate on standard error"
"$cli" analyse "$work/hidden.png" - < "$work/noise.bmp" > "$work/analysis" || fail "analyse"
[ "$(grep -c '^==> ' "$work/analysis")" -eq 2 ] && [ "$(grep -c '^  all three ' "$work/analysis")" -eq 2 ] ||
    fail "analyse gives a table under each name"

"$cli" find "$work/missing.png" 2> "$work/err"; status=$?
[ $status -eq 3 ] || fail "find of a missing picture exits 3, not $status"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "one line on standard error"

"$cli" frobnicate 2> /dev/null; status=$?
[ $status -eq 2 ] || fail "an unknown command exits 2, not $status"

printf '[PasswordState]\r\nCommonPhrase=shared\r\n' > "$work/state.txt"
chmod 644 "$work/state.txt"
"$cli" password --state "$work/state.txt" 2>&1 > /dev/null | grep -q 'can be read by other users' ||
    fail "a state readable by others is warned about"

# The picture is hide's result: a full standard output fails nothing.
printf 'full' | "$cli" hide "$work/noise.bmp" "$work/full.png" > /dev/full 2> /dev/null; status=$?
[ $status -eq 0 ] && [ -f "$work/full.png" ] || fail "hide > /dev/full exits 0 with the picture written, not $status"

# Names are bytes.
latin1=$'\xe9'
"$cli" clear "$work/noise.bmp" "$work/out$latin1.png" || fail "clear into a name that is not UTF-8"
[ -f "$work/out$latin1.png" ] || fail "a name that is not UTF-8 is written as given"
cp "$work/hidden.png" "$work/in$latin1.png"
[ "$("$cli" find "$work/in$latin1.png")" = 'tea at five' ] || fail "a picture whose name is not UTF-8 is read"
"$cli" find "$work/gone$latin1.png" 2>&1 | grep -qF 'gone\xE9.png: ' || fail "a name that is not UTF-8 is shown readably"
rm -f "$work"/*"$latin1"*

# Waits until process $1 blocks reading a pipe or terminal, at most 20 seconds.
wait_until_reading() {
    for _ in $(seq 400); do
        grep -qE 'pipe|tty|wait_woken' "/proc/$1/wchan" 2> /dev/null && return 0
        sleep 0.05
    done
    return 1
}

# No other process of the user reads the memory of velmoran-cli: the kernel gives its /proc
# files to root. Run as nobody where the test is root, so that the owner tells.
mkfifo "$work/phrase"
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as_user[@]}" "$cli" password --ask-phrase < "$work/phrase" > /dev/null 2>&1 &
pid=$!
exec 3> "$work/phrase"
if wait_until_reading $pid; then
    [ "$(stat -c %u /proc/$pid/mem)" -eq 0 ] && [ "$(awk '/^Uid:/ { print $2 }' /proc/$pid/status)" -ne 0 ] ||
        fail "velmoran-cli is not dumpable"
else
    fail "velmoran-cli did not wait for the phrase"
fi
exec 3>&-
wait $pid

# Ctrl-C at the prompt gives the terminal its echo back, whatever the shell does.
cat > "$work/prompt.sh" <<PROMPT
sh -c 'echo \$\$ > "$work/prompt.pid"; exec "$cli" password --ask-phrase' 2> /dev/null
echo \$? > "$work/prompt.status"
stty -a > "$work/prompt.stty"
PROMPT
exec 3<> "$work/phrase" # a terminal input that neither ends nor types
# Job control, so that the background job does not start with Ctrl-C ignored.
set -m
timeout -s KILL 60 script -qec "sh $work/prompt.sh" /dev/null < "$work/phrase" > /dev/null 2>&1 &
script=$!
set +m
for _ in $(seq 400); do [ -s "$work/prompt.pid" ] && break; sleep 0.05; done
pid=$(cat "$work/prompt.pid" 2> /dev/null)
if [ -n "$pid" ] && wait_until_reading "$pid"; then
    kill -INT "$pid"
    wait $script
    [ "$(cat "$work/prompt.status")" = 130 ] || fail "Ctrl-C at the prompt exits 130, not $(cat "$work/prompt.status")"
    grep -qw -- '-echo' "$work/prompt.stty" && fail "Ctrl-C at the prompt leaves the echo off"
    grep -qw -- 'echo' "$work/prompt.stty" || fail "no terminal settings after Ctrl-C at the prompt"
else
    fail "velmoran-cli did not ask for the phrase on the terminal"
    kill $script
fi
exec 3>&-

# SIGTERM while the picture is being written: no temporary file stays behind. A 3000 x 3000 BMP
# of noise, 27 MB, takes long enough to write for the file to be caught open.
{
    printf 'BM\x36\xfc\x9b\x01\x00\x00\x00\x00\x36\x00\x00\x00'
    printf '\x28\x00\x00\x00\xb8\x0b\x00\x00\xb8\x0b\x00\x00\x01\x00\x18\x00'
    printf '\x00\x00\x00\x00\x00\xfc\x9b\x01\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    head -c 27000000 /dev/urandom
} > "$work/big.bmp"
mkdir "$work/saving"
"$cli" clear "$work/big.bmp" "$work/saving/out.bmp" &
pid=$!
caught=no
while kill -0 $pid 2> /dev/null; do
    if ls -l "/proc/$pid/fd" 2> /dev/null | grep -q "$work/saving/"; then
        kill -TERM $pid
        caught=yes
        break
    fi
done
wait $pid; status=$?
if [ $caught = yes ]; then
    [ $status -eq 143 ] || fail "SIGTERM during a save exits 143, not $status"
    [ -z "$(ls -A "$work/saving")" ] || fail "SIGTERM during a save leaves $(ls -A "$work/saving")"
else
    fail "the save of a 27 MB picture ended before it could be interrupted"
fi

[ -z "$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 > /dev/null)" ] || fail "the manual page has warnings"

complete_line() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _velmoran_cli; echo "${COMPREPLY[*]}"' \
        completion "$completion" "$@"
}
[ "$(complete_line velmoran-cli hi)" = hide ] || fail "completion of a command"
[ "$(complete_line velmoran-cli decrypt --method t)" = twofish ] || fail "completion of a method"
[ "$(complete_line velmoran-cli planes --gr)" = "--green --grey" ] || fail "completion of an option"
[ "$(complete_line velmoran-cli find --pa)" = --partial-state ] || fail "completion of --partial-state"
[ "$(complete_line velmoran-cli hide in.png out.png --pl)" = --plus-minus-one ] || fail "completion of --plus-minus-one"
[ "$(complete_line velmoran-cli an)" = analyse ] || fail "completion of analyse"
[ "$(complete_line velmoran-cli analyse --j)" = --json ] || fail "completion of analyse --json"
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
evil_name="$work/"$'\e]0;owned\a'".bmp"
cp "$work/noise.bmp" "$evil_name"
script -qec "\"$cli\" clear \"$evil_name\" \"$work/from-evil.png\"" /dev/null > "$work/tty" < /dev/null
grep -qF 'reading '"$work"'/\x1B]0;owned\x07.bmp' "$work/tty" || fail "progress shows a file name's control characters escaped"
! grep -q $'\e\\]0;owned' "$work/tty" || fail "progress writes a file name's escape sequence to a terminal"
# A progress line longer than the terminal is wide would wrap, and each redraw, which goes back
# to the start of the last row only, would leave the rows above behind.
long_name="$work/a picture whose name is longer than a narrow terminal is wide.bmp"
cp "$work/noise.bmp" "$long_name"
script -qec "stty cols 30; \"$cli\" clear \"$long_name\" \"$work/from-long.png\"" /dev/null > "$work/tty" < /dev/null
tr '\r' '\n' < "$work/tty" | grep -q '^velmoran-cli.*[0-9]%' || fail "progress on a narrow terminal"
! tr '\r' '\n' < "$work/tty" | grep -q '.\{30\}' || fail "progress fits a narrow terminal"
"$cli" clear "$work/noise.bmp" "$work/quiet.png" 2> "$work/err"
[ ! -s "$work/err" ] || fail "no progress when standard error is no terminal"

# "-" for pictures: through pipes from one command to the next.
[ "$(printf 'piped' | "$cli" hide "$work/noise.bmp" - --naive 2> /dev/null | "$cli" clear - - | "$cli" find - 2>&1)" = \
    "velmoran-cli: standard input: Image does not contain any message or a password is required." ] ||
    fail "pictures through pipes"

# A full standard output stops the work and is the one failure reported: never "inserted".
for command in "hide --naive" "clear" "planes"; do
    set -- $command
    echo m | "$cli" "$1" "$work/noise.bmp" - ${2:-} > /dev/full 2> "$work/err" && fail "$1 into a full disk succeeds"
    [ "$(cat "$work/err")" = "velmoran-cli: cannot write standard output" ] || fail "$1 into a full disk: $(cat "$work/err")"
done

exit $((failures > 0))
