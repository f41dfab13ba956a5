#!/usr/bin/env bash
# tools/check-dependencies.sh on a PATH made of symlinks to this machine's
# tools, with some taken away, and with stand-ins for apt-get, sudo and id that
# write down every call: what it reports missing, how it installs (as root,
# through sudo, neither, no apt-get), and that nothing is called when nothing
# is missing.
# Argument: the source directory.
source "$(dirname "$0")/lib.sh" "${1:-}" check tmux c++ bash
CHECK="$SOURCE/tools/check-dependencies.sh"
REAL_TMUX=$(command -v tmux)
REAL_BASH=$(command -v bash)

# $WORK/case/bin: a symlink to every command on the PATH but the named ones.
# $WORK/case/fake comes first on the PATH: stand-ins for the package tools,
# each appending "name arguments" to $WORK/case/calls.
make_path_without() {
    local case_dir=$1
    shift
    rm -rf "$case_dir"
    mkdir -p "$case_dir/bin" "$case_dir/fake"
    : >"$case_dir/calls"
    local dir entry name entries=()
    local -A taken=()
    for name in "$@"; do taken[$name]=1; done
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
    # The stand-ins of every package tool: called, they are written down.
    for name in dpkg dpkg-query apt yum dnf pacman zypper apk; do
        [ -e "$case_dir/bin/$name" ] || continue
        fake "$case_dir" "$name" ''
    done
}

# Writes a stand-in command $2 into case $1 that records its call, then runs the shell text $3.
fake() {
    local case_dir=$1 name=$2 body=$3
    printf '#!%s\necho "%s $*" >>"%s/calls"\n%s\n' "$REAL_BASH" "$name" "$case_dir" "$body" \
        >"$case_dir/fake/$name"
    chmod +x "$case_dir/fake/$name"
}

# apt-get that "installs" tmux by linking it into the case's bin.
fake_apt_get() {
    fake "$1" apt-get "case \" \$* \" in *' install '*tmux*) ln -sf '$REAL_TMUX' '$1/bin/tmux' ;; esac"
}
# id is no package tool: its stand-in is not written down.
fake_non_root() {
    printf '#!%s\necho 1000\n' "$REAL_BASH" >"$1/fake/id"
    chmod +x "$1/fake/id"
}
fake_sudo() {
    fake "$1" sudo '[ "$1" = -n ] && shift; exec env "$@"'
}

# Runs the check in case $1 with groups $2...; sets STATUS, OUT, ERR, CALLS.
run_check() {
    local case_dir=$1
    shift
    PATH="$case_dir/fake:$case_dir/bin" "$REAL_BASH" "$CHECK" "$@" \
        >"$case_dir/out" 2>"$case_dir/err" </dev/null
    STATUS=$?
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

echo "-- nothing missing: silent, and no package tool is called"
c="$WORK/complete"
make_path_without "$c"
fake_apt_get "$c"
fake_sudo "$c"
run_check "$c" run test fuzz
expect_status "nothing missing" 0
[ -z "$OUT$ERR" ] || fail "nothing missing: it printed: $OUT $ERR"
expect_no_calls "nothing missing"
fake_non_root "$c"
run_check "$c" run test
expect_status "nothing missing, not root" 0
expect_no_calls "nothing missing, not root"

echo "-- tmux missing, as root: apt-get installs exactly tmux, then the check passes"
c="$WORK/root"
make_path_without "$c" tmux
fake_apt_get "$c"
fake_sudo "$c"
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
run_check "$c" run
expect_status "run only" 0
expect_no_calls "run only"

echo "-- tmux missing, not root, sudo there: the command is printed, then run through sudo"
c="$WORK/sudo"
make_path_without "$c" tmux sudo
fake_apt_get "$c"
fake_sudo "$c"
fake_non_root "$c"
run_check "$c" test
expect_status "through sudo" 0
expect_text "through sudo" "$OUT" "sudo -n DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux"
expect_text "through sudo" "$CALLS" "sudo -n DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux"
expect_text "through sudo" "$CALLS" "apt-get install -y --no-install-recommends tmux"

echo "-- tmux missing, not root, no sudo: one line with the command for root, nothing called"
c="$WORK/no-sudo"
make_path_without "$c" tmux sudo
fake_apt_get "$c"
fake_non_root "$c"
run_check "$c" run test
expect_status "no sudo" 1
expect_lines "no sudo" "$OUT"$'\n'"$ERR" 1
expect_text "no sudo" "$ERR" "needs root to install tmux; as root run: apt-get update && apt-get install -y tmux"
expect_no_calls "no sudo"

echo "-- tmux and python3 missing, no apt-get: one line naming the tools"
c="$WORK/no-apt"
make_path_without "$c" tmux python3 apt-get
fake_sudo "$c"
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
