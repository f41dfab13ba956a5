#!/usr/bin/env bash
# tests/summary.sh on logs of real ctest runs of a two-test project: with
# both tests passing it counts them with the fuzz targets and closes on the
# plain "N passed, 0 failed" line; with one test skipped it fails and names
# the test, unless the test is labelled needs-root and the user is not root
# (then it names the test as not run, because it needs root, and does not
# count it as passed); without its logs it fails. The user is a stand-in id.
# Argument: the source directory.
source "$(dirname "$0")/lib.sh" "${1:-}" summary cmake ctest
SUMMARY="$SOURCE/tests/summary.sh"

# Project $WORK/$1, whose second test exits with $2 (77 is its skip code) and
# carries the labels $3: built in $WORK/$1/build, its ctest log goes there as $4.
ctest_log() {
    local project="$WORK/$1" status=$2 labels=$3 log="$WORK/$1/build/$4"
    mkdir -p "$project"
    cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(summary_probe NONE)
enable_testing()
add_test(NAME first COMMAND true)
add_test(NAME second COMMAND sh -c "exit $status")
set_tests_properties(second PROPERTIES SKIP_RETURN_CODE 77 LABELS "$labels")
CMAKE
    cmake -S "$project" -B "$project/build" >/dev/null || { fail "cannot configure the probe project"; return; }
    (cd "$project/build" && ctest -O "$log" >/dev/null 2>&1)
}

fuzz_log() {
    printf 'fuzzing in /somewhere\n'
    printf '  %-18s %9s runs in 5s, %7s executions per second\n' load 100 20 keys 50 10
}

# Stand-ins for id: $WORK/user/id answers as an ordinary user, $WORK/root/id as root.
mkdir -p "$WORK/user" "$WORK/root"
for uid in 1000 0; do
    bin="$WORK/$([ $uid = 0 ] && echo root || echo user)"
    printf '#!/bin/sh\necho %s\n' "$uid" >"$bin/id"
    chmod +x "$bin/id"
done

# Case $1: the summary of a unit pass that passed and of an end-to-end pass
# whose second test exits with $2 and has the labels $3, run as $4 (user or
# root): sets dir, out and status.
summarise() {
    dir="$WORK/$1/build"
    ctest_log "$1" "$2" "$3" e2e.log
    ctest_log "$1-unit" 0 unit unit.log
    mv "$WORK/$1-unit/build/unit.log" "$dir/unit.log"
    fuzz_log >"$dir/fuzz.log"
    out=$(PATH="$WORK/$4:$PATH" bash "$SUMMARY" "$dir" 2>&1)
    status=$?
}

echo "-- every test ran: counted, closing on the plain line"
summarise passed 0 e2e user
[ "$status" = 0 ] || fail "all passed: status $status: $out"
grep -qx 'tests: 6 passed, 0 failed' <<<"$out" || fail "all passed: no closing line of 6 passed: $out"
grep -qF '2 unit and script tests, 2 end-to-end tests, 2 fuzz targets' <<<"$out" ||
    fail "all passed: counts not named: $out"

echo "-- a skipped end-to-end test: a failure that names it"
summarise skipped 77 e2e user
[ "$status" != 0 ] || fail "skipped: passed: $out"
grep -q 'did not run' <<<"$out" || fail "skipped: not said: $out"
grep -q 'second' <<<"$out" || fail "skipped: the test is not named: $out"
grep -q 'passed, 0 failed' <<<"$out" && fail "skipped: printed a passing line: $out"

echo "-- a test that needs root, skipped for a user: named as not run, not counted as passed"
summarise needs-root-user 77 "e2e;needs-root" user
[ "$status" = 0 ] || fail "needs root, as a user: status $status: $out"
grep -qx 'not run: second needs root (make test as root runs it)' <<<"$out" ||
    fail "needs root, as a user: the test is not named as not run: $out"
grep -qx 'tests: 5 passed, 0 failed, 1 not run (need root)' <<<"$out" ||
    fail "needs root, as a user: not the closing line of 5 passed and 1 not run: $out"
grep -qF '2 unit and script tests, 1 end-to-end tests' <<<"$out" || fail "needs root, as a user: counted as passed: $out"

echo "-- a test that needs root, skipped as root: a failure that names it"
summarise needs-root-root 77 "e2e;needs-root" root
[ "$status" != 0 ] || fail "needs root, as root: passed: $out"
grep -q 'did not run: second' <<<"$out" || fail "needs root, as root: the test is not named: $out"

echo "-- no fuzz log: a failure"
rm "$WORK/passed/build/fuzz.log"
out=$(bash "$SUMMARY" "$WORK/passed/build" 2>&1)
[ $? != 0 ] || fail "no fuzz log: passed: $out"

script_test_result
