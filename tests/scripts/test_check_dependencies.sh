#!/usr/bin/env bash
# tools/check-dependencies.sh on a PATH made of symlinks to this machine's
# tools, with some taken away, and with stand-ins for id and every package
# tool (sudo and apt-get among them) that write down every call: what it
# reports missing, how it installs (as root, through sudo with or without a
# password, for a user sudo refuses, without sudo or apt-get), and that nothing
# is called when nothing is missing. No case can reach a real package tool.
# Argument: the source directory.
source "$(dirname "$0")/lib.sh" "${1:-}" check tmux c++ bash
CHECK="$SOURCE/tools/check-dependencies.sh"
REAL_TMUX=$(command -v tmux)
REAL_BASH=$(command -v bash)

# $WORK/case/bin: a symlink to every command on the PATH but the named ones,
# id and the package tools (PACKAGE_TOOLS, tests/scripts/lib.sh): none of the
# real ones is ever on a case's PATH. $WORK/case/fake comes first on the PATH: the
# stand-ins, each appending "name arguments" to $WORK/case/calls, and an id
# that answers as root (as_user makes it answer as an ordinary user).
make_path_without() {
    local case_dir=$1
    shift
    rm -rf "$case_dir"
    mkdir -p "$case_dir/bin" "$case_dir/fake"
    : >"$case_dir/calls"
    local dir entry name entries=()
    local -A taken=([id]=1)
    for name in "$@" "${PACKAGE_TOOLS[@]}"; do taken[$name]=1; done
    local IFS=:
    for dir in $PATH; do
        [ -d "$dir" ] || continue
        for entry in "$dir"/*; do
            name=${entry##*/}
            [ -z "${taken[$name]:-}" ] && [ -x "$entry" ] || continue
            taken[$name]=1
            entries+=("$entry")
        done
    done
    unset IFS
    ln -s "${entries[@]}" "$case_dir/bin/"
    for name in "${PACKAGE_TOOLS[@]}"; do fake "$case_dir" "$name" 'exit 1'; done
    fake_sudo "$case_dir" ready
    printf '#!%s\necho 0\n' "$REAL_BASH" >"$case_dir/fake/id"
    chmod +x "$case_dir/fake/id"
}

# Writes a stand-in command $2 into case $1 that records its call, then runs the shell text $3.
fake() {
    local case_dir=$1 name=$2 body=$3
    printf '#!%s\necho "%s $*" >>"%s/calls"\n%s\n' "$REAL_BASH" "$name" "$case_dir" "$body" \
        >"$case_dir/fake/$name"
    chmod +x "$case_dir/fake/$name"
}

# Takes a tool away from case $1: the system has no $2.
take_away() { rm -f "$1/fake/$2" "$1/bin/$2"; }

# apt-get that "installs" tmux by linking it into the case's bin.
fake_apt_get() {
    fake "$1" apt-get "case \" \$* \" in *' install '*tmux*) ln -sf '$REAL_TMUX' '$1/bin/tmux' ;; esac"
}
# id is no package tool: its stand-in is not written down.
as_user() {
    printf '#!%s\necho 1000\n' "$REAL_BASH" >"$1/fake/id"
    chmod +x "$1/fake/id"
}
# sudo as it answers a user who needs no password (ready), one who must type
# it (password: -v asks and succeeds), or one not in the sudoers file (refused).
fake_sudo() {
    local run='[ "$1" = -n ] && shift; exec env "$@"'
    case $2 in
        ready) fake "$1" sudo "$run" ;;
        password) fake "$1" sudo "case \$1 in -n) echo 'sudo: a password is required' >&2; exit 1 ;;
            -v) exit 0 ;; esac; $run" ;;
        refused) fake "$1" sudo 'echo "Sorry, user tester may not run sudo on this host." >&2; exit 1' ;;
    esac
}

# Fails the case, and runs nothing, when a real package tool could be reached from its PATH.
only_stand_ins_reachable() {
    local case_dir=$1 name found
    for name in "${PACKAGE_TOOLS[@]}"; do
        found=$(PATH="$case_dir/fake:$case_dir/bin" command -v "$name") || continue
        [ "$found" = "$case_dir/fake/$name" ] && continue
        fail "${case_dir##*/}: a real $name could be reached: $found"
        return 1
    done
}

# Runs the check in case $1 with groups $2...; sets STATUS, OUT, ERR, CALLS.
# With ON_TERMINAL=1 its standard input is a terminal (script's pseudo-terminal).
run_check() {
    local case_dir=$1
    shift
    STATUS=99 OUT='' ERR='' CALLS=''
    only_stand_ins_reachable "$case_dir" || return
    local run=(env PATH="$case_dir/fake:$case_dir/bin" "$REAL_BASH" "$CHECK" "$@")
    if [ "${ON_TERMINAL:-0}" = 1 ]; then
        script -qec "$(printf '%q ' "${run[@]}") >'$case_dir/out' 2>'$case_dir/err'; echo \$? >'$case_dir/status'" \
            /dev/null </dev/null >/dev/null
        STATUS=$(cat "$case_dir/status")
    else
        "${run[@]}" >"$case_dir/out" 2>"$case_dir/err" </dev/null
        STATUS=$?
    fi
    OUT=$(cat "$case_dir/out")
    ERR=$(cat "$case_dir/err")
    CALLS=$(cat "$case_dir/calls")
}

expect_status() { [ "$STATUS" = "$2" ] || fail "$1: status $STATUS, expected $2 (out: $OUT; err: $ERR)"; }
expect_text() {
    local what=$1 text=$2 wanted=$3
    grep -qF -- "$wanted" <<<"$text" || fail "$what: '$wanted' not in: $text"
}
expect_no_calls() { [ -z "$CALLS" ] || fail "$1: package tools were called: $CALLS"; }
expect_lines() {
    local what=$1 text=$2 count=$3
    [ "$(grep -c . <<<"$text")" = "$count" ] || fail "$what: not $count line(s): $text"
}

echo "-- nothing missing: silent, and no package tool is called, as root or not"
c="$WORK/complete"
make_path_without "$c"
fake_apt_get "$c"
run_check "$c" run test fuzz
expect_status "nothing missing" 0
[ -z "$OUT$ERR" ] || fail "nothing missing: it printed: $OUT $ERR"
expect_no_calls "nothing missing"
as_user "$c"
run_check "$c" run test
expect_status "nothing missing, not root" 0
expect_no_calls "nothing missing, not root"

echo "-- tmux missing, as root: apt-get installs exactly tmux, then the check passes"
c="$WORK/root"
make_path_without "$c" tmux
fake_apt_get "$c"
run_check "$c" run test
expect_status "as root" 0
expect_text "as root" "$OUT" "installing: tmux"
expect_text "as root" "$CALLS" "apt-get update"
expect_text "as root" "$CALLS" "apt-get install -y --no-install-recommends tmux"
grep -q '^sudo' <<<"$CALLS" && fail "as root: sudo was called: $CALLS"
[ "$(grep -c 'install' <<<"$CALLS")" = 1 ] || fail "as root: not one install call: $CALLS"

echo "-- tmux missing, only the run group asked: nothing is called"
c="$WORK/run-only"
make_path_without "$c" tmux
fake_apt_get "$c"
as_user "$c"
run_check "$c" run
expect_status "run only" 0
expect_no_calls "run only"

echo "-- tmux missing, not root, sudo without a password: the command is printed, then run through sudo -n"
c="$WORK/sudo"
make_path_without "$c" tmux
fake_apt_get "$c"
as_user "$c"
run_check "$c" test
expect_status "through sudo" 0
expect_text "through sudo" "$OUT" "sudo -n DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux"
expect_text "through sudo" "$CALLS" "sudo -n -v"
expect_text "through sudo" "$CALLS" "sudo -n DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux"
expect_text "through sudo" "$CALLS" "apt-get install -y --no-install-recommends tmux"
grep -qx 'sudo -v' <<<"$CALLS" && fail "through sudo: sudo was asked to prompt: $CALLS"

echo "-- tmux missing, sudo needs a password, a terminal: one line says so, then sudo asks"
c="$WORK/sudo-password"
make_path_without "$c" tmux
fake_apt_get "$c"
fake_sudo "$c" password
as_user "$c"
ON_TERMINAL=1 run_check "$c" test
expect_status "sudo with a password" 0
expect_text "sudo with a password" "$OUT" "install-dependencies: sudo asks for your password to install tmux"
[ "$(head -n 1 <<<"$OUT")" = "install-dependencies: sudo asks for your password to install tmux" ] ||
    fail "sudo with a password: the first line is not the notice: $OUT"
[ "$(grep -m 1 -n -x 'sudo -v' <<<"$CALLS" | cut -d: -f1)" = 2 ] ||
    fail "sudo with a password: sudo -v is not the call after sudo -n -v: $CALLS"
expect_text "sudo with a password" "$CALLS" "apt-get install -y --no-install-recommends tmux"

echo "-- tmux missing, sudo needs a password, no terminal: the one line for root, nothing installed"
c="$WORK/sudo-password-no-terminal"
make_path_without "$c" tmux
fake_apt_get "$c"
fake_sudo "$c" password
as_user "$c"
run_check "$c" test
expect_status "sudo with a password, no terminal" 1
expect_lines "sudo with a password, no terminal" "$OUT"$'\n'"$ERR" 1
expect_text "sudo with a password, no terminal" "$ERR" \
    "needs root to install tmux; as root run: apt-get update && apt-get install -y tmux"
[ "$CALLS" = "sudo -n -v" ] || fail "sudo with a password, no terminal: calls beyond sudo -n -v: $CALLS"

echo "-- tmux missing, no sudo, or a user sudo refuses: the same one line with the command for root"
for refusal in no-sudo refused refused-on-terminal; do
    c="$WORK/$refusal"
    make_path_without "$c" tmux
    fake_apt_get "$c"
    as_user "$c"
    case $refusal in
        no-sudo) take_away "$c" sudo; ON_TERMINAL=0 ;;
        refused) fake_sudo "$c" refused; ON_TERMINAL=0 ;;
        refused-on-terminal) fake_sudo "$c" refused; ON_TERMINAL=1 ;;
    esac
    ON_TERMINAL=$ON_TERMINAL run_check "$c" run test
    expect_status "$refusal" 1
    expect_lines "$refusal" "$OUT"$'\n'"$ERR" 1
    expect_text "$refusal" "$ERR" "install-dependencies: needs root to install tmux; as root run: apt-get update && apt-get install -y tmux"
    grep -v -x 'sudo -n -v' <<<"$CALLS" | grep -q . && fail "$refusal: called more than sudo -n -v: $CALLS"
done

echo "-- tmux and python3 missing, no apt-get: one line naming the tools"
c="$WORK/no-apt"
make_path_without "$c" tmux python3
take_away "$c" apt-get
run_check "$c" test
expect_status "no apt-get" 1
expect_lines "no apt-get" "$OUT"$'\n'"$ERR" 1
expect_text "no apt-get" "$ERR" "install with its package manager: tmux, python3"
expect_no_calls "no apt-get"

echo "-- no C++ compiler: the compiler, the ncurses files and GoogleTest are reported; still missing after installing"
c="$WORK/no-compiler"
make_path_without "$c" c++ g++ clang++
fake_apt_get "$c"
run_check "$c" run test fuzz
expect_status "no compiler" 1
expect_text "no compiler" "$OUT" "installing: g++ libncurses-dev libgtest-dev clang libclang-rt-dev"
expect_text "no compiler" "$CALLS" \
    "apt-get install -y --no-install-recommends g++ libncurses-dev libgtest-dev clang libclang-rt-dev"
expect_text "no compiler" "$ERR" "still missing after installing: g++ libncurses-dev libgtest-dev clang libclang-rt-dev"

echo "-- the windows group with its cross compilers and wine taken away: its packages are installed"
c="$WORK/windows"
make_path_without "$c" x86_64-w64-mingw32-g++-posix wine wine64
fake_apt_get "$c"
run_check "$c" windows
# The 64-bit loader is found where the package puts it, which a PATH cannot hide.
windows_missing="g++-mingw-w64-x86-64-posix wine"
[ -x /usr/lib/wine/wine64 ] || windows_missing="$windows_missing wine64"
expect_status "windows" 1
expect_text "windows" "$OUT" "installing: $windows_missing"
expect_text "windows" "$CALLS" "apt-get install -y --no-install-recommends $windows_missing"
expect_text "windows" "$ERR" "still missing after installing: $windows_missing"

echo "-- no group, or one it does not know: a usage error, nothing called"
c="$WORK/usage"
make_path_without "$c"
fake_apt_get "$c"
run_check "$c"
expect_status "no group" 2
run_check "$c" run tests
expect_status "unknown group" 2
expect_text "unknown group" "$ERR" "'tests' is neither a group"
expect_no_calls "usage"

script_test_result
