#!/bin/bash
# The program as a Unix tool: its arguments, a standard input that is not a
# terminal, and SIGTERM, SIGHUP, SIGINT and SIGQUIT while a screen waits for a
# key. Each signal must give the terminal back as it was (modes, full-screen
# mode and mouse reports off), end the program by that signal and leave the
# squadron directory untouched: no core file either, even where core files
# are allowed. A crash signal gives the terminal back first too.
# Arguments: the vordalin program and the demo squadron generator.
set -u
PROGRAM=$(realpath "$1")
MAKE_DEMO=$(realpath "$2")
source "$(dirname "$0")/name_line.sh"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vordalin-signals-XXXXXX")
SOCKET="vordalin-signals-$$"
cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- Arguments: answered without the terminal or any file ----------------------
mkdir "$WORK/empty"
cd "$WORK/empty" || exit 1
"$PROGRAM" --help > "$WORK/out" 2> "$WORK/err" < /dev/null || fail "--help exits non-zero"
grep -q '^usage: vordalin' "$WORK/out" || fail "--help shows no usage line"
[ -s "$WORK/err" ] && fail "--help writes to standard error"
"$PROGRAM" --version > "$WORK/out" 2> "$WORK/err" < /dev/null || fail "--version exits non-zero"
[ "$(cat "$WORK/out")" = "$NAME_LINE" ] || fail "--version does not show the program's name line"
"$PROGRAM" $'--frob\e[2Jnicate' > "$WORK/out" 2> "$WORK/err" < /dev/null
[ $? -eq 2 ] || fail "an unknown argument does not exit with status 2"
[ "$(wc -l < "$WORK/err")" -eq 1 ] || fail "an unknown argument gives not exactly one line on standard error"
[ -s "$WORK/out" ] && fail "an unknown argument writes to standard output"
grep -q $'\e' "$WORK/err" && fail "an unknown argument's control bytes reach the terminal"

# --- Not a terminal: one line on standard error, non-zero, nothing touched -----
"$PROGRAM" < /dev/null > "$WORK/out" 2> "$WORK/err"
[ $? -ne 0 ] || fail "standard input that is not a terminal exits with status 0"
[ "$(wc -l < "$WORK/err")" -eq 1 ] || fail "not a terminal: not exactly one line on standard error"
[ -z "$(ls -A "$WORK/empty")" ] || fail "not a terminal: a file was written"

# --- Signals while a screen waits for a key ------------------------------------
command -v tmux > /dev/null || fail "tmux is not installed; the signal checks need it"

# The squadron chooser is the first screen that waits for a key. It reads only
# byte 0 of each squadron file and the name file, so a bare set will do when
# the demo generator makes nothing.
mkdir "$WORK/squadrons"
"$MAKE_DEMO" "$WORK/squadrons" > /dev/null || fail "the demo squadrons cannot be made"
cd "$WORK/squadrons" || exit 1
if [ ! -f sqdnames.stm ]; then
    printf '\000' > squad0.sqm
    for n in 1 2 3 4 5; do printf '\377' > "squad$n.sqm"; done
    printf '\002\000RED EAGLES\000' > sqdnames.stm
fi
fingerprint() { (cd "$WORK/squadrons" && ls -lA --time-style=+%s.%N . && md5sum ./* 2>/dev/null); }
fingerprint > "$WORK/files-before"

cat > "$WORK/run.sh" <<'RUNNER'
#!/bin/bash
out=$1 program=$2 core_limit=$3
ulimit -c "$core_limit"
# The address checker of the test build turns core files off on its own.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}disable_coredump=0
stty -g > "$out/modes-before"
bash -c 'echo $$ > "$1"; exec "$2"' _ "$out/pid" "$program"
echo $? > "$out/status"
stty -g > "$out/modes-after"
echo RUNNER-DONE
RUNNER

tmux -L "$SOCKET" new-session -d -x 80 -y 25 -c "$WORK/squadrons" "bash --norc --noprofile" || fail "tmux does not start"
tmux -L "$SOCKET" set-option -g remain-on-exit on > /dev/null

wait_for_screen() {  # text, tenths of a second
    for _ in $(seq "$2"); do
        tmux -L "$SOCKET" capture-pane -p | grep -qF "$1" && return 0
        sleep 0.1
    done
    return 1
}

for signal in TERM HUP INT QUIT SEGV ABRT; do
    rm -f "$WORK/pid" "$WORK/status" "$WORK/modes-before" "$WORK/modes-after"
    # A crash may leave a core file, as its default action does; the
    # signals that end the program never do.
    case $signal in SEGV | ABRT) core_limit=0 ;; *) core_limit=unlimited ;; esac
    tmux -L "$SOCKET" send-keys "clear; bash '$WORK/run.sh' '$WORK' '$PROGRAM' $core_limit" Enter
    if ! wait_for_screen "CHOOSE A SQUADRON TO LOAD:" 50; then
        if wait_for_screen "RUNNER-DONE" 10; then
            fail "the program ends without waiting for a key"
        fi
        fail "the squadron chooser does not appear"
    fi
    [ "$(tmux -L "$SOCKET" display -p '#{alternate_on}')" = 1 ] || fail "the program does not use the full-screen mode"
    kill -s "$signal" "$(cat "$WORK/pid")"
    wait_for_screen "RUNNER-DONE" 50 || fail "SIG$signal does not end the program"
    expected=$((128 + $(kill -l "$signal")))
    case $signal in
    SEGV | ABRT)  # the address checker of the test build reports the crash and exits with 1
        [ "$(cat "$WORK/status")" != 0 ] || fail "SIG$signal: exit status 0" ;;
    *)
        [ "$(cat "$WORK/status")" = "$expected" ] || fail "SIG$signal: exit status $(cat "$WORK/status"), not $expected" ;;
    esac
    [ "$(tmux -L "$SOCKET" display -p '#{mouse_standard_flag}#{mouse_sgr_flag}')" = 00 ] ||
        fail "SIG$signal leaves mouse reporting on"
    cmp -s "$WORK/modes-before" "$WORK/modes-after" || fail "SIG$signal leaves the terminal modes changed"
    [ "$(tmux -L "$SOCKET" display -p '#{alternate_on}')" = 0 ] || fail "SIG$signal leaves the full-screen mode on"
    fingerprint > "$WORK/files-after"
    cmp -s "$WORK/files-before" "$WORK/files-after" || fail "SIG$signal changed the squadron directory"
done
echo "PASS"
